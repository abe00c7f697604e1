#pragma once
// The library's one way to the operating system and the application stores: store pages (to rate
// this application, to show another one or the maker's list), other installed applications, and a
// few device queries. NativePluginFactory hands out the implementation for the running platform.

#include <string>
#include <vector>

namespace QuillfernLib::NativePlugins {

class INativePlugin {
  public:
    virtual ~INativePlugin() = default;

    virtual void Vibrate(long milliseconds) = 0;
    // This application's page in the store of the current build.
    virtual void RateThisApp() = 0;
    virtual void OpenAppPage() = 0;
    // Starts another installed application and closes this one.
    virtual void RunOtherApp(const std::string& appId) = 0;
    // Another application's page in the store of the current build.
    virtual void ShowOtherApp(const std::string& appId) = 0;
    // The maker's page with all its applications.
    virtual void ShowPublisherApps() = 0;
    virtual void ShowPublisherApps(const std::string& publisherName) = 0;
    virtual unsigned int CountInstalledApps(const std::vector<std::string>& appIds) = 0;
    virtual bool IsAppInstalled(const std::string& appId) = 0;
    // Empty when the platform cannot tell.
    virtual std::string Country() = 0;
    virtual std::string Language() = 0;
    // Free storage in megabytes.
    virtual int FreeSpace() = 0;
};

}  // namespace QuillfernLib::NativePlugins
