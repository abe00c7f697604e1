#pragma once
// The platform bridge on a desktop: store pages and the maker's page open as web links through the
// engine's link opener (which passes only well-formed links of the allowed schemes, and logs them).
// Other applications cannot be started or counted here.

#include "QuillfernLib/NativePlugins/INativePlugin.h"

namespace QuillfernLib::NativePlugins {

class DesktopNativePlugin : public INativePlugin {
  public:
    // The maker's name as the stores list it.
    std::string PublisherName = "Quillfern";

    void Vibrate(long) override {}
    void RateThisApp() override;
    void OpenAppPage() override;
    // Does nothing but log: a desktop cannot start a phone application.
    void RunOtherApp(const std::string& appId) override;
    void ShowOtherApp(const std::string& appId) override;
    void ShowPublisherApps() override;
    void ShowPublisherApps(const std::string& publisherName) override;
    unsigned int CountInstalledApps(const std::vector<std::string>&) override { return 0; }
    bool IsAppInstalled(const std::string&) override { return false; }
    std::string Country() override { return "US"; }
    std::string Language() override { return "en"; }
    // Free megabytes where the game keeps its files; 0 when the system cannot tell.
    int FreeSpace() override;

  private:
    void ShowStorePage(const std::string& appId);
};

}  // namespace QuillfernLib::NativePlugins
