#pragma once
// One news item, built from a JSON object {"id", "type", "data": {...}}. Whether the user asked not to
// see it again is kept per item in the options store.

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"

namespace QuillfernLib::LocalStorage {
class OptionsProviderBase;
}
namespace QuillfernLib::Pages {
class NavigationControl;
}

namespace QuillfernLib::Popup {

class NotificationBase {
  public:
    static constexpr const char* NotificationPrefix = "notification_";
    // The options store; the game's entry point sets it at creation.
    static LocalStorage::OptionsProviderBase* Options;

    explicit NotificationBase(const nlohmann::json& item);
    virtual ~NotificationBase() = default;

    const std::string& Type() const { return _type; }
    const std::string& Id() const { return _id; }

    engine::Event<NotificationBase> PopUpClosed;

    virtual void OnPopUpClosed() { PopUpClosed.Invoke(); }
    // Opens the item's pop-up on the page; false when it could open none (then PopUpClosed never
    // comes, and the queue must not wait for it).
    virtual bool Show(Pages::NavigationControl& page) = 0;

    // True unless DoNotShowLater was called for this item (in any earlier run).
    bool NeedShowLater() const;
    void DoNotShowLater();

    // A TextNotification for "type" "text", an ImageNotification for "image"; null (logged) otherwise.
    static std::shared_ptr<NotificationBase> FromJson(const nlohmann::json& item);

  protected:
    // The item's "data" object, or an empty one.
    static const nlohmann::json& Data(const nlohmann::json& item);
    // A string member of object, or empty.
    static std::string Text(const nlohmann::json& object, const char* key);

  private:
    std::string _type;
    std::string _id;

  protected:
    // What this item listens to on the pop-ups it shows.
    engine::Subscriptions _popUpSubscriptions;
};

}  // namespace QuillfernLib::Popup
