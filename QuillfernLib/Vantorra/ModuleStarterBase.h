#pragma once
// Start-up hook for a host product that runs this application as one of its exercises. Nothing in
// a standalone game calls it.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"

namespace QuillfernLib::Application {
class EntryPointBase;
}

namespace QuillfernLib::Vantorra {

class ModuleStarterBase : public engine::Asset {
  public:
    ~ModuleStarterBase() override = default;

    // Does nothing here.
    virtual void StartModule(const std::string& appName, const std::string& exerciseName,
                             const nlohmann::json& parameters);
    // Names of the asset bundles the exercise needs; nothing when it needs no list.
    virtual std::optional<std::vector<std::string>> GetModuleAssetBundles(
        const std::string& appName, const std::string& exerciseName, const nlohmann::json& parameters) = 0;
    // Switches off the entry point's start-up screens: the host has shown its own.
    virtual void PrepareApp(Application::EntryPointBase& entryPointBase);
};

}  // namespace QuillfernLib::Vantorra
