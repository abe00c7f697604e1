/*
 * Typed accessors over the base class's Get and Save. Each getter and its setter spell the same
 * key string separately, so both must change together, and a renamed key no longer matches a value
 * saved earlier.
 */
#pragma once
// The game's options: rewards earned, the toy hint, the music switch.

#include "QuillfernLib/LocalStorage/OptionsProviderBase.h"

namespace game {

class OptionsProvider : public QuillfernLib::LocalStorage::OptionsProviderBase {
  public:
    int RewardsCount() const { return Get<int>("RewardsCount", 0); }
    void SetRewardsCount(int value) { Save("RewardsCount", value); }
    bool NeedShowToyHint() const { return Get<bool>("NeedShowToyHint", true); }
    void SetNeedShowToyHint(bool value) { Save("NeedShowToyHint", value); }
    bool PlayBackgroundSound() const { return Get<bool>("PlayBackgroundSound", true); }
    void SetPlayBackgroundSound(bool value) { Save("PlayBackgroundSound", value); }
};

}  // namespace game
