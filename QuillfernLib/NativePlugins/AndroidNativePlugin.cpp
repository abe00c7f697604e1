/*
 * Turns store and device requests into calls by name on the main activity, which the constructor
 * obtains once. Store pages, application queries and vibration go through Run or Guarded, which
 * skip the call without an activity and turn platform failures into a log line and an empty
 * answer. Store pages pick their method by build name. The publisher page opens as a link through
 * the engine and FreeSpace asks the runtime directly, so neither needs the activity.
 */
#include "QuillfernLib/NativePlugins/AndroidNativePlugin.h"

#include <stdexcept>

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/MoreGames/Catalogue/AppData.h"
#include "QuillfernLib/NativePlugins/StoreLinks.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace QuillfernLib::NativePlugins {

namespace {

std::string CurrentBuildName() {
    const auto* entry = Application::EntryPointContext::Current;
    return entry ? entry->BuildName : std::string();
}

// Accepts only the exact alternative that the value holds: an int is not widened to long long, and
// an answer without a result fails too. The exception is of the type that Guarded and FreeSpace
// catch.
template <class T>
T As(const AndroidValue& value, const char* method) {
    if (const T* typed = std::get_if<T>(&value)) return *typed;
    throw AndroidPlatformError(std::string(method) + " answered with an unexpected type");
}

// Keys are the entry point's build names, and editions sold in the same store share a method. A
// build name without an entry here opens no store page.
std::map<std::string, std::string> StoreMap() {
    return {
        {"googlePlayFull", "openAppInGooglePlay"},
        {"googlePlayFree", "openAppInGooglePlay"},
        {"nookFull", "openAppInNookStore"},
        {"nookFree", "openAppInNookStore"},
        {"amazonFull", "openAppInAmazonStore"},
        {"amazonFree", "openAppInAmazonStore"},
        {"amazonUnderground", "openAppInAmazonStore"},
        {"samsungFull", "openAppInSamsungStore"},
        {"fuhuFull", "openAppInFuhuStore"},
        {"fuhuFree", "openAppInFuhuStore"},
    };
}

}  // namespace

AndroidNativePlugin::AndroidNativePlugin() : AndroidNativePlugin(IAndroidRuntime::Current()) {}

AndroidNativePlugin::AndroidNativePlugin(std::shared_ptr<IAndroidRuntime> runtime)
    : _runtime(std::move(runtime)), _buildStoreMap(StoreMap()) {
    if (!_runtime) return;
    try {
        _currentActivity = _runtime->GetStaticObject(PlayerClassName, "currentActivity");
    } catch (const AndroidPlatformError& e) {
        // The failure ends here: the plugin is still built, and the null activity is what Guarded
        // tests for.
        engine::Log::Warning(std::string("AndroidNativePlugin: no current activity: ") + e.what());
        _currentActivity.reset();
    }
}

void AndroidNativePlugin::ShowAppForCurrentStore(const std::string& appId, const std::string& storeName) {
    const std::string build = storeName.empty() ? CurrentBuildName() : storeName;
    const auto method = _buildStoreMap.find(build);
    // The lookup comes before the activity check, so an unknown build throws even without an
    // activity. With no storeName and no entry point the build is empty, which the map does not
    // hold either.
    if (method == _buildStoreMap.end())
        throw std::out_of_range("AndroidNativePlugin: no store for the build \"" + build + "\"");
    if (_currentActivity) _currentActivity->Call(method->second, {appId});
}

// The check on the first line is what lets the callers' lambdas use _currentActivity without
// testing it. Exceptions other than the two types caught below pass on to the caller.
template <class T, class F>
T AndroidNativePlugin::Guarded(const char* operation, T empty, F&& call) {
    if (!_currentActivity) return empty;
    // A call that fails on the platform side, or a build without a store, costs the user one tap
    // that opens nothing; it must not end the game.
    try {
        return call();
    } catch (const AndroidPlatformError& e) {
        engine::Log::Error(std::string("AndroidNativePlugin.") + operation + ": " + e.what());
    } catch (const std::out_of_range& e) {
        engine::Log::Error(std::string("AndroidNativePlugin.") + operation + ": " + e.what());
    }
    return empty;
}

template <class F>
void AndroidNativePlugin::Run(const char* operation, F&& call) {
    // Guarded must return a value, so a 0 that nobody reads fills in for the missing result.
    Guarded(operation, 0, [&] {
        call();
        return 0;
    });
}

void AndroidNativePlugin::RateThisApp() {
    Run("RateThisApp", [&] { ShowAppForCurrentStore(MoreGames::AppData::GetId(), {}); });
}

void AndroidNativePlugin::OpenAppPage() {
    Run("OpenAppPage", [&] { ShowAppForCurrentStore(MoreGames::AppData::GetId(), {}); });
}

void AndroidNativePlugin::ShowOtherApp(const std::string& appId) {
    Run("ShowOtherApp", [&] { ShowAppForCurrentStore(appId, {}); });
}

void AndroidNativePlugin::RunOtherApp(const std::string& appId) {
    Run("RunOtherApp", [&] { _currentActivity->Call("startAnotherAppAndFinishCurrent", {appId}); });
}

void AndroidNativePlugin::ShowPublisherApps() {
    ShowPublisherApps(PublisherName);
}

void AndroidNativePlugin::ShowPublisherApps(const std::string& publisherName) {
    // The Amazon link is built from this application's identifier and leaves publisherName unused.
    const std::string link = StoreLinks::UsesAmazonPublisherPage(CurrentBuildName())
                                 ? StoreLinks::AmazonPublisherLink(MoreGames::AppData::GetId())
                                 : StoreLinks::GooglePlayPublisherLink(publisherName);
    engine::Log::Info("Showing MoreGames. URL=" + link);
    engine::Application::OpenURL(link);
}

unsigned int AndroidNativePlugin::CountInstalledApps(const std::vector<std::string>& appIds) {
    return Guarded("CountInstalledApps", 0u, [&] {
        // The whole list travels as one string array argument. A negative count becomes 0, since a
        // plain cast would turn -1 into 4294967295.
        const int count =
            As<int>(_currentActivity->Call("getNumberOfInstalledApps", {appIds}), "getNumberOfInstalledApps");
        return count > 0 ? static_cast<unsigned int>(count) : 0u;
    });
}

bool AndroidNativePlugin::IsAppInstalled(const std::string& appId) {
    return Guarded("IsAppInstalled", false,
                   [&] { return As<bool>(_currentActivity->Call("isInstalled", {appId}), "isInstalled"); });
}

std::string AndroidNativePlugin::Country() {
    return Guarded("Country", std::string(),
                   [&] { return As<std::string>(_currentActivity->Call("getCountry", {}), "getCountry"); });
}

std::string AndroidNativePlugin::Language() {
    return Guarded("Language", std::string(),
                   [&] { return As<std::string>(_currentActivity->Call("getLanguage", {}), "getLanguage"); });
}

void AndroidNativePlugin::Vibrate(long milliseconds) {
    // AndroidValue has no alternative for long, so the duration is passed as its 64-bit one.
    Run("Vibrate", [&] { _currentActivity->Call("vibrate", {static_cast<long long>(milliseconds)}); });
}

int AndroidNativePlugin::FreeSpace() {
    if (!_runtime) return 0;
    try {
        const int sdk = As<int>(_runtime->GetStatic("android.os.Build$VERSION", "SDK_INT"), "SDK_INT");
        const auto stat =
            _runtime->NewObject("android.os.StatFs", {engine::Application::PersistentDataPath()});
        if (!stat) return 0;
        long long bytes = 0;
        // StatFs has the Long methods from API level 18 on. Below that both factors are ints, and
        // the cast widens the first before multiplying: 1,000,000 blocks of 4096 bytes make
        // 4,096,000,000, too much for an int, and come out as 3906 megabytes.
        if (sdk < 18) {
            bytes =
                static_cast<long long>(As<int>(stat->Call("getAvailableBlocks", {}), "getAvailableBlocks")) *
                As<int>(stat->Call("getBlockSize", {}), "getBlockSize");
        } else {
            bytes = As<long long>(stat->Call("getAvailableBlocksLong", {}), "getAvailableBlocksLong") *
                    As<long long>(stat->Call("getBlockSizeLong", {}), "getBlockSizeLong");
        }
        return static_cast<int>(bytes / (1LL << 20));
    } catch (const AndroidPlatformError& e) {
        engine::Log::Warning(std::string("AndroidNativePlugin.FreeSpace: ") + e.what());
        return 0;
    }
}

}  // namespace QuillfernLib::NativePlugins
