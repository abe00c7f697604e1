/*
 * Answers each asset bundle request with std::nullopt rather than an empty list, whatever the
 * three arguments hold.
 */
#include "game/TasksManagers/ModuleStarter.h"

namespace game {

std::optional<std::vector<std::string>> ModuleStarter::GetModuleAssetBundles(const std::string&,
                                                                             const std::string&,
                                                                             const nlohmann::json&) {
    return std::nullopt;
}

}  // namespace game
