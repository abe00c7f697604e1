#pragma once
// The platform bridge in the editor: every action only logs its name; queries give fixed answers.

#include "QuillfernLib/NativePlugins/INativePlugin.h"

namespace QuillfernLib::NativePlugins {

class EditorNativePlugin : public INativePlugin {
  public:
    void Vibrate(long milliseconds) override;
    void RateThisApp() override;
    void OpenAppPage() override;
    void RunOtherApp(const std::string& appId) override;
    void ShowOtherApp(const std::string& appId) override;
    void ShowPublisherApps() override;
    void ShowPublisherApps(const std::string& publisherName) override;
    // 0
    unsigned int CountInstalledApps(const std::vector<std::string>& appIds) override;
    // false
    bool IsAppInstalled(const std::string& appId) override;
    // "US"
    std::string Country() override;
    // "en"
    std::string Language() override;
    // 1000
    int FreeSpace() override;

    // The publisher name the no-argument ShowPublisherApps logs.
    std::string PublisherName = "Quillfern";
};

}  // namespace QuillfernLib::NativePlugins
