#pragma once
// The game's start-up hook for a host product: the game needs no asset bundles of its own.

#include "QuillfernLib/Vantorra/ModuleStarterBase.h"

namespace game {

class ModuleStarter : public QuillfernLib::Vantorra::ModuleStarterBase {
  public:
    // Nothing: no list.
    std::optional<std::vector<std::string>> GetModuleAssetBundles(const std::string& appName,
                                                                  const std::string& exerciseName,
                                                                  const nlohmann::json& parameters) override;
};

}  // namespace game
