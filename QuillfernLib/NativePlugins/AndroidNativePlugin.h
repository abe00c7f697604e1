#pragma once
// The platform bridge on Android: calls methods of the application's own main activity by name.
// Without an activity (the platform did not give one) every action does nothing and every query
// answers its empty value.

#include <map>
#include <memory>
#include <string>

#include "QuillfernLib/NativePlugins/AndroidRuntime.h"
#include "QuillfernLib/NativePlugins/INativePlugin.h"

namespace QuillfernLib::NativePlugins {

class AndroidNativePlugin : public INativePlugin {
  public:
    // The platform player class whose static field "currentActivity" holds the main activity.
    static constexpr const char* PlayerClassName = "org.quillfern.engine.PlayerActivity";

    // Takes the activity from IAndroidRuntime::Current().
    AndroidNativePlugin();
    explicit AndroidNativePlugin(std::shared_ptr<IAndroidRuntime> runtime);

    // The maker's name as the stores list it.
    std::string PublisherName = "Quillfern";

    void Vibrate(long milliseconds) override;
    void RateThisApp() override;
    void OpenAppPage() override;
    void RunOtherApp(const std::string& appId) override;
    void ShowOtherApp(const std::string& appId) override;
    void ShowPublisherApps() override;
    void ShowPublisherApps(const std::string& publisherName) override;
    unsigned int CountInstalledApps(const std::vector<std::string>& appIds) override;
    bool IsAppInstalled(const std::string& appId) override;
    std::string Country() override;
    std::string Language() override;
    int FreeSpace() override;

    // Opens appId through the store method of storeName's build (the entry point's BuildName when
    // empty). Throws std::out_of_range for a build name the store map does not know (the interface's
    // store-page operations log that and open nothing).
    void ShowAppForCurrentStore(const std::string& appId, const std::string& storeName);

    bool HasActivity() const { return static_cast<bool>(_currentActivity); }

  private:
    // Runs call when there is an activity; a platform error or a lookup error is logged and gives empty.
    template <class T, class F>
    T Guarded(const char* operation, T empty, F&& call);
    template <class F>
    void Run(const char* operation, F&& call);

    std::shared_ptr<IAndroidRuntime> _runtime;
    std::shared_ptr<IAndroidObject> _currentActivity;
    const std::map<std::string, std::string> _buildStoreMap;
};

}  // namespace QuillfernLib::NativePlugins
