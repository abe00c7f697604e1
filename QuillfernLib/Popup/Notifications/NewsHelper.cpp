/*
 * Keeps one news item and the flags that decide whether it is offered. A finished image request
 * stores the picture and sets IsFetched, which lets NeedShowPopUp answer true; ShowPopUp then
 * hands the item to the active page. When the item's pop-up closes, the event is passed on to this
 * helper's own listeners.
 */
#include "QuillfernLib/Popup/Notifications/NewsHelper.h"

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/Pages/NavigationControl.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Popup/Notifications/ImageNotification.h"
#include "QuillfernLib/Popup/Notifications/NotificationBase.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace QuillfernLib::Popup {

std::shared_ptr<NewsHelper> NewsHelper::SharedInstance() {
    // The constructor is private, so std::make_shared could not call it. The static is initialised
    // once, on first use.
    static const std::shared_ptr<NewsHelper> instance(new NewsHelper());
    return instance;
}

NewsHelper& NewsHelper::Instance() {
    return *SharedInstance();
}

// Clears the state but keeps the object, so pointers handed out by SharedInstance stay valid.
void NewsHelper::Reset() {
    IsShowed = false;
    IsFetched = false;
    Notification.reset();
    DropPopUpClosedListeners();
}

bool NewsHelper::NeedShowPopUp() const {
    return IsFetched && !IsShowed && Notification;
}

bool NewsHelper::ShowPopUp() {
    auto* navigation = Application::EntryPointContext::NavigationController;
    // Without a controller or an active page ShowPopUp returns false and IsShowed is untouched, so
    // the item can be offered again.
    Pages::NavigationControl* page = navigation ? navigation->ActivPage() : nullptr;
    return page && ShowNotification(*page);
}

bool NewsHelper::ShowNotification(Pages::NavigationControl& page) {
    if (!Notification) return false;
    // Set before the attempt, so an item counts as offered whatever Show returns. With a null
    // Background, Show returns false and NeedShowPopUp still answers false until the flag is
    // cleared.
    IsShowed = true;
    if (!Notification->Show(page)) return false;
    _notificationClosed = Notification->PopUpClosed.Subscribe([this] { OnPopUpClosedEvent(); });
    return true;
}

engine::Coroutine NewsHelper::FetchNotification(std::string /*url*/,
                                                Application::EntryPointContext& /*applicationBase*/) {
    // The game shows no news: nothing is downloaded, and IsFetched stays false.
    co_await engine::WaitForNextFrame{};
}

void NewsHelper::FetchBackgroundImage(const std::shared_ptr<ImageNotification>& notification,
                                      Application::EntryPointContext& applicationBase) {
    if (!notification) return;
    engine::Log::Info("News: Starting fetching background image...");
    // The callback holds the item weakly, so a pending download does not keep it alive. If it is
    // gone by then, the result is ignored and IsFetched does not change.
    std::weak_ptr<ImageNotification> item = notification;
    applicationBase.BackgroundLoadImage(notification->BackgroundUrl,
                                        [this, item](std::shared_ptr<engine::Texture2D> picture) {
                                            if (auto alive = item.lock())
                                                OnBackgroundFetched(*alive, picture);
                                        });
}

void NewsHelper::OnBackgroundFetched(ImageNotification& notification,
                                     const std::shared_ptr<engine::Texture2D>& picture) {
    // Stays empty for a failed download; a picture named "news" of 512 by 256 is logged as "news
    // 512x256".
    std::string description;
    if (picture)
        description = picture->Name() + " " + std::to_string(picture->Width()) + "x" +
                      std::to_string(picture->Height());
    engine::Log::Info("News: Background is fetched. Image = " + description);
    // A failed download leaves any earlier Background in place, and IsFetched is set all the same.
    if (picture) notification.Background = picture;
    IsFetched = true;
}

}  // namespace QuillfernLib::Popup
