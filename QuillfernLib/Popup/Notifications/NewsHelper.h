#pragma once
// The news notifier: one news item from the maker's server, offered once when it is complete. This
// program fetches nothing: FetchNotification waits one frame and ends, so the news is never ready.

#include <memory>
#include <string>

#include "QuillfernLib/Popup/Notifications/NotifyHelperBase.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"

namespace engine {
class Texture2D;
}
namespace QuillfernLib::Application {
class EntryPointContext;
}
namespace QuillfernLib::Pages {
class NavigationControl;
}

namespace QuillfernLib::Popup {

class ImageNotification;
class NotificationBase;

class NewsHelper : public NotifyHelperBase {
  public:
    static NewsHelper& Instance();
    // The same instance, for a queue to hold.
    static std::shared_ptr<NewsHelper> SharedInstance();

    // The news pop-up has been opened.
    bool IsShowed = false;
    // The news is complete and ready to show.
    bool IsFetched = false;
    std::shared_ptr<NotificationBase> Notification;

    void Init() override {}
    bool NeedShowPopUp() const override;
    bool ShowPopUp() override;
    void UnloadResoursesIfNotShowed() override {}

    engine::Coroutine FetchNotification(std::string url, Application::EntryPointContext& applicationBase);
    void FetchBackgroundImage(const std::shared_ptr<ImageNotification>& notification,
                              Application::EntryPointContext& applicationBase);
    // What the download reports: the picture, or null when it failed. The item is complete either way.
    void OnBackgroundFetched(ImageNotification& notification,
                             const std::shared_ptr<engine::Texture2D>& picture);
    bool ShowNotification(Pages::NavigationControl& page);

    // Back to the state of a fresh start (tests, a new run in the same process).
    void Reset();

  private:
    NewsHelper() = default;
    engine::Subscription _notificationClosed;
};

}  // namespace QuillfernLib::Popup
