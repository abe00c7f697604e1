/*
 * Covers the choice of platform bridge by the factory and the behaviour of the editor, default and
 * desktop bridges. The platform, the editor flag and the build are global settings, so a test sets
 * them before it creates the factory or plugin that reads them. Links go to an opener that stores
 * them, and log lines are captured to check what a bridge reported. The Android bridge appears
 * here only as a type the factory must pick.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "../MoreGames/CatalogueFixture.h"
#include "QuillfernLib/NativePlugins/AndroidNativePlugin.h"
#include "QuillfernLib/NativePlugins/DefaultNativePlugin.h"
#include "QuillfernLib/NativePlugins/DesktopNativePlugin.h"
#include "QuillfernLib/NativePlugins/EditorNativePlugin.h"
#include "QuillfernLib/NativePlugins/NativePluginFactory.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

using namespace QuillfernLib::NativePlugins;

namespace {

// The opener captures this and is held by Application, so the destructor resets Application before
// the fixture's memory goes away.
class NativePluginsTest : public cataloguetest::CatalogueTest {
  protected:
    NativePluginsTest() {
        engine::Application::ResetForTests();
        engine::Application::SetUrlOpener([this](const std::vector<std::string>& argv) {
            // Element 0 is the program to start, element 1 the link. Only the link is kept, and
            // at() throws if the vector is shorter than that.
            opened.push_back(argv.at(1));
            return true;
        });
        Use("AppsData.json");
    }
    ~NativePluginsTest() override { engine::Application::ResetForTests(); }

    std::vector<std::string> opened;
};

}  // namespace

TEST_F(NativePluginsTest, TheFactoryPicksTheBridgeOfTheRunningPlatformAndKeepsIt) {
    struct Case {
        engine::RuntimePlatform platform;
        bool editor;
        bool (*is)(INativePlugin&);
    };
    // The last row has the same platform as the first but with the editor flag set, which shows
    // that the flag wins over the platform. The lambdas capture nothing, which lets them convert
    // to the plain function pointer in Case.
    const Case cases[] = {
        {engine::RuntimePlatform::Android, false,
         [](INativePlugin& p) { return dynamic_cast<AndroidNativePlugin*>(&p) != nullptr; }},
        {engine::RuntimePlatform::Linux, false,
         [](INativePlugin& p) { return dynamic_cast<DesktopNativePlugin*>(&p) != nullptr; }},
        {engine::RuntimePlatform::WindowsPlayer, false,
         [](INativePlugin& p) { return dynamic_cast<DesktopNativePlugin*>(&p) != nullptr; }},
        {engine::RuntimePlatform::IPhonePlayer, false,
         [](INativePlugin& p) { return dynamic_cast<DefaultNativePlugin*>(&p) != nullptr; }},
        {engine::RuntimePlatform::Android, true,
         [](INativePlugin& p) { return dynamic_cast<EditorNativePlugin*>(&p) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::RuntimePlatformName(c.platform));
        engine::Application::SetPlatform(c.platform);
        engine::Application::SetIsEditor(c.editor);
        // A new factory for each row is needed because a factory keeps its first bridge; a shared
        // one would go on returning the Android bridge.
        NativePluginFactory factory;
        INativePlugin& plugin = factory.GetNativePlugin();
        EXPECT_TRUE(c.is(plugin));
        EXPECT_EQ(&factory.GetNativePlugin(), &plugin);
        NativePluginFactory other;
        // Both factories are alive here, so different addresses do mean different bridges: the
        // kept bridge belongs to one factory and is not global.
        EXPECT_NE(&other.GetNativePlugin(), &plugin);
    }
}

TEST_F(NativePluginsTest, TheEditorBridgeLogsEveryActionAndGivesFixedAnswers) {
    EditorNativePlugin plugin;
    engine::LogCapture log;
    plugin.Vibrate(30);
    plugin.RateThisApp();
    plugin.OpenAppPage();
    plugin.RunOtherApp("a.b");
    plugin.ShowOtherApp("c.d");
    plugin.ShowPublisherApps("Maker");
    EXPECT_EQ(plugin.CountInstalledApps({"x"}), 0u);
    EXPECT_FALSE(plugin.IsAppInstalled("x"));
    EXPECT_EQ(plugin.Country(), "US");
    EXPECT_EQ(plugin.Language(), "en");
    EXPECT_EQ(plugin.FreeSpace(), 1000);
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) lines.push_back(line.text);
    // Comparing the whole list fixes the number and order of the lines as well as their text. The
    // free space line has no class name in front, and the count is logged under
    // GetCountInstalledApps, so both must stay as written.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "EditorNativePlugin.Vibrate(30)", "EditorNativePlugin.RateThisApp",
                  "EditorNativePlugin.OpenAppPage", "EditorNativePlugin.RunOtherApp(a.b)",
                  "EditorNativePlugin.ShowOtherApp(c.d)", "EditorNativePlugin.ShowPublisherApps(Maker)",
                  "EditorNativePlugin.GetCountInstalledApps", "EditorNativePlugin.IsAppInstalled",
                  "EditorNativePlugin.Country", "EditorNativePlugin.Language", "FreeSpace"}));
    EXPECT_TRUE(opened.empty());
}

TEST_F(NativePluginsTest, TheDefaultBridgeDoesNothingAndCannotTellFreeSpace) {
    DefaultNativePlugin plugin;
    plugin.RateThisApp();
    plugin.ShowPublisherApps();
    EXPECT_EQ(plugin.Country(), "US");
    EXPECT_EQ(plugin.Language(), "en");
    EXPECT_EQ(plugin.CountInstalledApps({"x"}), 0u);
    EXPECT_FALSE(plugin.IsAppInstalled("x"));
    // The other queries have a harmless fixed answer, but here a number would be made up, so the
    // bridge throws.
    EXPECT_THROW(plugin.FreeSpace(), std::logic_error);
    EXPECT_TRUE(opened.empty());
}

TEST_F(NativePluginsTest, TheDesktopBridgeOpensStorePagesAsWebLinks) {
    struct Case {
        const char* build;
        const char* rate;
        const char* publisher;
    };
    // For Google Play the publisher link searches by name. For Amazon it is the application's own
    // link with showAll=1 added, so the two links of that row differ only in the ending.
    const Case cases[] = {
        {"googlePlayFree", "https://play.google.com/store/apps/details?id=com.quillfern.shapes.free",
         "https://play.google.com/store/search?q=pub:Quillfern&c=apps"},
        {"amazonFree", "https://www.amazon.com/gp/mas/dl/android?p=com.quillfern.shapes.amazon.free",
         "https://www.amazon.com/gp/mas/dl/android?p=com.quillfern.shapes.amazon.free&showAll=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        SetBuild("shapes", c.build);
        // Emptied for each build, since the comparison below expects exactly the rating link
        // followed by the publisher link.
        opened.clear();
        DesktopNativePlugin plugin;
        engine::LogCapture log;
        plugin.RateThisApp();
        plugin.ShowPublisherApps();
        EXPECT_EQ(opened, (std::vector<std::string>{c.rate, c.publisher}));
        EXPECT_TRUE(log.Contains(std::string("Showing MoreGames. URL=") + c.publisher));
    }
}

TEST_F(NativePluginsTest, TheDesktopBridgeOpensNothingWithoutAStoreIdentifier) {
    // This build has no store identifier, so there is nothing RateThisApp could link to.
    // ShowOtherApp is given an empty identifier for the same effect.
    SetBuild("shapes", "linux");
    DesktopNativePlugin plugin;
    engine::LogCapture log;
    plugin.RateThisApp();
    plugin.ShowOtherApp("");
    plugin.RunOtherApp("com.quillfern.colors");
    EXPECT_TRUE(opened.empty());
    // Three calls are made but the message is expected twice. RunOtherApp got a usable identifier
    // and still opens nothing.
    EXPECT_EQ(log.Count("DesktopNativePlugin: no store identifier for this build; nothing opened."), 2);
}

TEST_F(NativePluginsTest, LinksWithUnsafeCharactersArePercentEncoded) {
    DesktopNativePlugin plugin;
    // Each special character becomes its hexadecimal code: space %20, quote %22, semicolon %3B,
    // dollar %24 and the brackets %28 and %29. Letters stay as they are.
    plugin.ShowOtherApp("a b\"c;$(x)");
    // The ampersand in the name must become %26, or it would end the q parameter early. The one
    // before c=apps is part of the link itself and stays plain.
    plugin.ShowPublisherApps("Quill & Fern");
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], "https://play.google.com/store/apps/details?id=a%20b%22c%3B%24%28x%29");
    EXPECT_EQ(opened[1], "https://play.google.com/store/search?q=pub:Quill%20%26%20Fern&c=apps");
}
