/*
 * Copies the texts and the link out of a news item, then fills a two-button text pop-up with them
 * when shown. Cancel only navigates back, so the item may be offered again, while OK also records
 * that it is done and opens the link. The close event of the pop-up is passed on as the item's
 * own, which tells whoever waits that the next item may come.
 */
#include "QuillfernLib/Popup/Notifications/TextNotification.h"

#include <nlohmann/json.hpp>

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/ChildLock/UIButtonLockableBase.h"
#include "QuillfernLib/Pages/NavigationControl.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Popup/TextPopUpBase.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"

namespace QuillfernLib::Popup {

namespace {
// Expects object to be a JSON object, which Data guarantees. An absent button gives the empty
// object, so its text and action both become empty strings.
const nlohmann::json& Member(const nlohmann::json& object, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    const auto it = object.find(key);
    return it != object.end() && it->is_object() ? *it : empty;
}

void GoBack() {
    if (auto* navigation = Application::EntryPointContext::NavigationController) navigation->GoBack();
}
}  // namespace

TextNotification::TextNotification(const nlohmann::json& item) : NotificationBase(item) {
    const nlohmann::json& data = Data(item);
    // The qualifier is needed: this class has its own Text() without parameters, which hides the
    // inherited static one.
    _title = NotificationBase::Text(data, "title");
    _text = NotificationBase::Text(data, "text");
    _okText = NotificationBase::Text(Member(data, "ok_button"), "text");
    _okAction = NotificationBase::Text(Member(data, "ok_button"), "action");
    _cancelText = NotificationBase::Text(Member(data, "cancel_button"), "text");
}

bool TextNotification::Show(Pages::NavigationControl& page) {
    auto* entry = Application::EntryPointContext::Current;
    TextPopUpBase* popUp = entry ? page.CreatePopUp() : nullptr;
    if (!popUp) return false;
    // Subscribed only once a pop-up exists; after a false return no close event may be expected.
    _popUpSubscriptions += popUp->ClosedEvent.Subscribe([this] { OnPopUpClosed(); });
    popUp->SetTitle(_title);
    popUp->SetMessage(_text);
    popUp->SetButtonsCount(2, false);
    popUp->SetCancelButtonLable(_cancelText);
    popUp->SetOkButtonLable(_okText);
    if (engine::SceneObject* cancel = popUp->CancelButton.Get()) {
        if (auto* button = entry->CreateUiButtonSimple(*cancel)) {
            // This handler uses nothing of the item, so it can stay for the life of the button.
            // The OK handler below uses the item and is therefore kept in its subscriptions.
            button->Click.Subscribe([](Pages::UIButtonSimpleBase&) { GoBack(); }).Forever();
        }
    }
    if (engine::SceneObject* ok = popUp->OkButton.Get()) {
        if (auto* button = entry->CreateUiButtonLockable(*ok)) {
            button->UseChildLock = true;
            button->ShowBanner = true;
            _popUpSubscriptions += button->Click.Subscribe([this](Pages::UIButtonSimpleBase&) {
                const std::string link = _okAction;  // going back may end this item's pop-up
                // Recorded before going back, while the item is still certain to exist.
                DoNotShowLater();
                GoBack();
                engine::Application::OpenURL(link);
            });
        }
    }
    return true;
}

}  // namespace QuillfernLib::Popup
