#pragma once
// The game selection: one button per activity and one to the rewards room. It stays below an
// activity in the back history, so going back from an activity returns here; the activity pages and
// the rewards room recognise it by its class when they trim the back stack.

#include "QuillfernLib/Pages/PageBase.h"
#include "engine/core/Handle.h"

namespace game {

class MediaPlayer;
class OptionsProvider;

class SelectGamePage : public QuillfernLib::Pages::PageBase {
  public:
    // The button to the rewards room; shown on every visit.
    engine::Handle<engine::SceneObject> RewardsButton;

    void OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) override;
    // Brings the music back up to 0.4, then lets the promotion queue show what it has.
    void OnNavigatedToCompleted() override;

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;

  private:
    game::MediaPlayer* _mediaPlayer = nullptr;
    game::OptionsProvider* _optionsProvider = nullptr;
};

}  // namespace game
