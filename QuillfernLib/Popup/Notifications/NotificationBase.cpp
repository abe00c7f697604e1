/*
 * Reads one news item from JSON and picks the class that shows it by the item's "type". Members
 * that are missing or of another type become empty strings or an empty object, so a half-filled
 * item still gives an object with blank texts. The wish not to see an item again is kept in the
 * shared options store under a key built from the item's id.
 */
#include "QuillfernLib/Popup/Notifications/NotificationBase.h"

#include <nlohmann/json.hpp>

#include "QuillfernLib/LocalStorage/OptionsProviderBase.h"
#include "QuillfernLib/Popup/Notifications/ImageNotification.h"
#include "QuillfernLib/Popup/Notifications/TextNotification.h"
#include "engine/core/Log.h"

namespace QuillfernLib::Popup {

LocalStorage::OptionsProviderBase* NotificationBase::Options = nullptr;

NotificationBase::NotificationBase(const nlohmann::json& item)
    : _type(Text(item, "type")), _id(Text(item, "id")) {}

const nlohmann::json& NotificationBase::Data(const nlohmann::json& item) {
    static const nlohmann::json empty = nlohmann::json::object();
    if (!item.is_object()) return empty;
    const auto it = item.find("data");
    // The reference points into item or at the static empty object, so it must not outlive item.
    return it != item.end() && it->is_object() ? *it : empty;
}

std::string NotificationBase::Text(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool NotificationBase::NeedShowLater() const {
    // With no store set, there is no record of a refusal and the item is offered again.
    return !Options || Options->IsShowNotificationLater(NotificationPrefix + _id);
}

void NotificationBase::DoNotShowLater() {
    if (Options) Options->ShowNotificationLater(NotificationPrefix + _id, false);
}

std::shared_ptr<NotificationBase> NotificationBase::FromJson(const nlohmann::json& item) {
    const std::string type = Text(item, "type");
    if (type == "text") return std::make_shared<TextNotification>(item);
    if (type == "image") return std::make_shared<ImageNotification>(item);
    engine::Log::Warning("News: unknown notification type '" + type + "'.");
    return nullptr;
}

}  // namespace QuillfernLib::Popup
