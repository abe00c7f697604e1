#pragma once
// The platform bridge where the platform offers none of it: actions do nothing.

#include "QuillfernLib/NativePlugins/INativePlugin.h"

namespace QuillfernLib::NativePlugins {

class DefaultNativePlugin : public INativePlugin {
  public:
    void Vibrate(long) override {}
    void RateThisApp() override {}
    void OpenAppPage() override {}
    void RunOtherApp(const std::string&) override {}
    void ShowOtherApp(const std::string&) override {}
    void ShowPublisherApps() override {}
    void ShowPublisherApps(const std::string&) override {}
    unsigned int CountInstalledApps(const std::vector<std::string>&) override { return 0; }
    bool IsAppInstalled(const std::string&) override { return false; }
    std::string Country() override { return "US"; }
    std::string Language() override { return "en"; }
    // Throws std::logic_error: there is no way to tell here.
    int FreeSpace() override;
};

}  // namespace QuillfernLib::NativePlugins
