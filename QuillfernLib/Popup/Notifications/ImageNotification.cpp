/*
 * Turns a JSON news item into a picture pop-up with one main button. The constructor only reads
 * texts; Background has to be filled in from outside before Show can open anything. Both buttons
 * close the pop-up by asking the navigation controller to go back, and Yes then carries on to the
 * store page.
 */
#include "QuillfernLib/Popup/Notifications/ImageNotification.h"

#include <nlohmann/json.hpp>

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/ChildLock/UIButtonLockableBase.h"
#include "QuillfernLib/Pages/NavigationControl.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Popup/ImagePopUpBase.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace QuillfernLib::Popup {

namespace {
void GoBack() {
    if (auto* navigation = Application::EntryPointContext::NavigationController) navigation->GoBack();
}
}  // namespace

ImageNotification::ImageNotification(const nlohmann::json& item) : NotificationBase(item) {
    engine::Log::Info("News: Creating image notification id = " + Id());
    const nlohmann::json& data = Data(item);
    Prefix = Text(data, "prefix");
    // An item with id "42" and no prefix gets the Prefix "42".
    if (Prefix.empty()) Prefix = Id();
    FreePackage = Text(data, "free_package");
    PaidPackage = Text(data, "paid_package");
    BackgroundUrl = Text(data, "background_x");
}

bool ImageNotification::Show(Pages::NavigationControl& page) {
    engine::Log::Info("News: Is showing");
    auto* entry = Application::EntryPointContext::Current;
    // Checked before the pop-up is created, so a false result here leaves nothing open on the
    // page.
    if (!Background || !entry) return false;
    ImagePopUpBase* popUp = page.CreateImagePopUp();
    if (!popUp) return false;
    // The handler captures this, so its subscription is kept in a member of the notification
    // rather than made to last forever.
    _popUpSubscriptions += popUp->ClosedEvent.Subscribe([this] { OnPopUpClosed(); });
    popUp->MarginPercent = 5;
    // Asks for one button, where the one-argument Init would ask for three.
    popUp->Init(Background, 1);
    popUp->ShowCloseButton = true;
    if (engine::SceneObject* close = popUp->CloseButton.Get()) {
        if (auto* button = entry->CreateUiButtonSimple(*close)) {
            // This handler captures nothing from the notification, so it can stay subscribed for
            // as long as the button exists.
            button->Click
                .Subscribe([](Pages::UIButtonSimpleBase&) {
                    engine::Log::Info(" click on CloseButton");
                    GoBack();
                })
                .Forever();
        }
    }
    if (engine::SceneObject* yes = popUp->YesButton.Get()) {
        if (auto* button = entry->CreateUiButtonLockable(*yes)) {
            button->UseChildLock = true;
            button->ShowBanner = true;
            // The pop-up is told to close and the item is marked as not to be shown later before
            // the store page is opened, so both requests are made before the player is sent to
            // another application.
            _popUpSubscriptions += button->Click.Subscribe([this](Pages::UIButtonSimpleBase&) {
                GoBack();
                DoNotShowLater();
                _nativePlugins.GetNativePlugin().ShowOtherApp(FreePackage);
            });
        }
    }
    return true;
}

}  // namespace QuillfernLib::Popup
