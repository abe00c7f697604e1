#pragma once
// The request to rate this application in the store, offered from the fourth launch on until it is
// answered with Yes or Cancel (Later asks again after the next start). Yes is behind the child lock.

#include "QuillfernLib/NativePlugins/NativePluginFactory.h"
#include "QuillfernLib/Popup/Notifications/NotifyHelperBase.h"

#include "engine/core/Event.h"

namespace QuillfernLib::LocalStorage {
class OptionsProviderBase;
}

namespace QuillfernLib::Popup {

class RateThisAppHelper : public NotifyHelperBase {
  public:
    // Takes the entry point's options store.
    RateThisAppHelper();

    void Init() override;
    // Opens the entry point's RateUsTemplate on the active page; false when there is no page or no
    // template (nothing to wait for then).
    bool ShowPopUp() override;
    // "MBRateWasShowed" is false and this is the fourth launch or a later one.
    bool NeedShowPopUp() const override;
    // Lets go of the pop-up's template and of what only it used.
    void UnloadResoursesIfNotShowed() override;

  private:
    LocalStorage::OptionsProviderBase* _options;
    NativePlugins::NativePluginFactory _factory;
    NativePlugins::INativePlugin* _nativePlugin = nullptr;
    engine::Subscriptions _popUpSubscriptions;
};

}  // namespace QuillfernLib::Popup
