/*
 * Opens store and publisher pages as web links and measures free disk space. RateThisApp and
 * OpenAppPage look up this application's identifier, ShowOtherApp passes on the caller's, and all
 * three meet in ShowStorePage, which picks the store by build name. The publisher page is chosen
 * by a separate test in StoreLinks. The entry point is read again on each of these calls.
 */
#include "QuillfernLib/NativePlugins/DesktopNativePlugin.h"

#include <filesystem>
#include <limits>

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/MoreGames/Catalogue/AppData.h"
#include "QuillfernLib/NativePlugins/StoreLinks.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace QuillfernLib::NativePlugins {

namespace {
// Searching backwards from position 0 can match only at the start, so "amazonFree" passes and
// "googlePlayFree" does not. Without an entry point the answer is false, which leads to the Google
// Play page.
bool IsAmazonBuild() {
    const auto* entry = Application::EntryPointContext::Current;
    return entry && entry->BuildName.rfind("amazon", 0) == 0;
}
}  // namespace

void DesktopNativePlugin::ShowStorePage(const std::string& appId) {
    if (appId.empty()) {
        engine::Log::Warning("DesktopNativePlugin: no store identifier for this build; nothing opened.");
        return;
    }
    const std::string link =
        IsAmazonBuild() ? StoreLinks::AmazonWebAppPage(appId) : StoreLinks::GooglePlayWebAppPage(appId);
    engine::Log::Info("DesktopNativePlugin: showing the store page. URL=" + link);
    engine::Application::OpenURL(link);
}

void DesktopNativePlugin::RateThisApp() {
    ShowStorePage(MoreGames::AppData::GetId());
}
void DesktopNativePlugin::OpenAppPage() {
    ShowStorePage(MoreGames::AppData::GetId());
}
void DesktopNativePlugin::ShowOtherApp(const std::string& appId) {
    ShowStorePage(appId);
}

void DesktopNativePlugin::RunOtherApp(const std::string& appId) {
    engine::Log::Info("DesktopNativePlugin: cannot start " + appId + " on this platform.");
}

void DesktopNativePlugin::ShowPublisherApps() {
    ShowPublisherApps(PublisherName);
}

void DesktopNativePlugin::ShowPublisherApps(const std::string& publisherName) {
    const auto* entry = Application::EntryPointContext::Current;
    const bool amazon = entry && StoreLinks::UsesAmazonPublisherPage(entry->BuildName);
    const std::string link = amazon ? StoreLinks::AmazonWebPublisherLink(MoreGames::AppData::GetId())
                                    : StoreLinks::GooglePlayWebPublisherLink(publisherName);
    engine::Log::Info("Showing MoreGames. URL=" + link);
    engine::Application::OpenURL(link);
}

int DesktopNativePlugin::FreeSpace() {
    std::error_code error;
    // This overload reports a file system failure through error instead of throwing, which the
    // next line turns into 0.
    const auto space = std::filesystem::space(engine::Application::PersistentDataPath(), error);
    if (error) return 0;
    // Whole megabytes, rounded down: 5,000,000,000 bytes give 4768. The comparison is made in the
    // wide unsigned type before the cast, so a huge disk answers the largest int and not a wrapped
    // value.
    const auto megabytes = space.available / (1u << 20);
    return megabytes > static_cast<std::uintmax_t>(std::numeric_limits<int>::max())
               ? std::numeric_limits<int>::max()
               : static_cast<int>(megabytes);
}

}  // namespace QuillfernLib::NativePlugins
