#pragma once
// A news item that is a picture advertising another application: its Yes button (behind the child
// lock) opens that application's store page; the close button only closes.

#include <memory>

#include "QuillfernLib/NativePlugins/NativePluginFactory.h"
#include "QuillfernLib/Popup/Notifications/NotificationBase.h"

namespace engine {
class Texture;
}

namespace QuillfernLib::Popup {

class ImageNotification : public NotificationBase {
  public:
    explicit ImageNotification(const nlohmann::json& item);

    // Store identifier of the advertised application.
    std::string FreePackage;
    // Its paid edition (kept, not used).
    std::string PaidPackage;
    // The item's short name; its id when the item has none.
    std::string Prefix;
    std::string BackgroundUrl;
    // The downloaded picture; without one Show opens nothing.
    std::shared_ptr<engine::Texture> Background;

    bool Show(Pages::NavigationControl& page) override;

  private:
    NativePlugins::NativePluginFactory _nativePlugins;
};

}  // namespace QuillfernLib::Popup
