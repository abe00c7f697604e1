/*
 * Runs the Android bridge against a fake runtime and checks which platform methods it calls, with
 * which arguments, and what it answers when the platform fails. Store pages and queries go through
 * the fake activity, publisher pages through the application's URL opener, and free space through
 * a fake StatFs object. A test sets the build and the fake's tables first, then constructs the
 * plugin, calls it and reads the recorded calls. Tests that loop over cases share one runtime, so
 * they clear its records between rounds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../MoreGames/CatalogueFixture.h"
#include "FakeAndroidRuntime.h"
#include "QuillfernLib/NativePlugins/AndroidNativePlugin.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

using nativetest::FakeAndroidRuntime;
using QuillfernLib::NativePlugins::AndroidNativePlugin;
using QuillfernLib::NativePlugins::AndroidValue;

namespace {

// Holds the fake runtime and the list of opened links. The opener captures this, so the destructor
// resets Application; otherwise the process-wide opener would keep pointing at a fixture that is
// gone. Application is also reset before the opener is set, because a reset afterwards would drop
// it.
class AndroidNativePluginTest : public cataloguetest::CatalogueTest {
  protected:
    AndroidNativePluginTest() {
        engine::Application::ResetForTests();
        engine::Application::SetUrlOpener([this](const std::vector<std::string>& argv) {
            opened.push_back(argv);
            // Reports success, so the bridge believes the link was opened although no process is
            // started.
            return true;
        });
        Use("AppsData.json");
    }
    ~AndroidNativePluginTest() override { engine::Application::ResetForTests(); }

    std::shared_ptr<FakeAndroidRuntime> runtime = std::make_shared<FakeAndroidRuntime>();
    std::vector<std::vector<std::string>> opened;
};

// Throws when the call had no arguments or when the first one is not a string, so a wrong argument
// type fails the test instead of passing unnoticed.
std::string StringArg(const nativetest::RecordedCall& call) {
    return std::get<std::string>(call.args.at(0));
}

}  // namespace

TEST_F(AndroidNativePluginTest, TheActivityIsTheCurrentActivityOfThePlayerClass) {
    AndroidNativePlugin plugin(runtime);
    EXPECT_TRUE(plugin.HasActivity());
    // Comparing the whole vector also proves that the activity was read once, although HasActivity
    // was called after construction.
    EXPECT_EQ(
        runtime->staticReads,
        (std::vector<std::string>{std::string(AndroidNativePlugin::PlayerClassName) + ".currentActivity"}));
}

TEST_F(AndroidNativePluginTest, StorePagesOpenThroughTheStoreMethodOfTheBuild) {
    struct Case {
        const char* build;
        const char* method;
    };
    // Full and free builds of one store share a method, and amazonUnderground goes the same way as
    // the other Amazon builds. Publisher links treat that build differently.
    const Case cases[] = {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        SetBuild("shapes", c.build);
        // The activity is shared by all rounds. Without this the size check below would see two
        // calls in the second round.
        runtime->activity->calls.clear();
        AndroidNativePlugin plugin(runtime);
        plugin.ShowOtherApp("com.quillfern.colors");
        ASSERT_EQ(runtime->activity->calls.size(), 1u);
        EXPECT_EQ(runtime->activity->calls[0].method, c.method);
        EXPECT_EQ(StringArg(runtime->activity->calls[0]), "com.quillfern.colors");
    }
}

TEST_F(AndroidNativePluginTest, RatingOpensThisApplicationsOwnPage) {
    SetBuild("shapes", "samsungFull");
    AndroidNativePlugin plugin(runtime);
    plugin.RateThisApp();
    plugin.OpenAppPage();
    // RateThisApp and OpenAppPage lead to the same call, so both entries are checked alike. The
    // identifier is the one of the samsung build, not the bare application name.
    ASSERT_EQ(runtime->activity->calls.size(), 2u);
    for (const auto& call : runtime->activity->calls) {
        EXPECT_EQ(call.method, "openAppInSamsungStore");
        EXPECT_EQ(StringArg(call), "com.quillfern.shapes.samsung");
    }
}

TEST_F(AndroidNativePluginTest, ABuildWithoutStoreIsALookupErrorThatOpensNothing) {
    SetBuild("shapes", "linux");
    AndroidNativePlugin plugin(runtime);
    // An empty store name means the store of the current build. This method lets the lookup error
    // out, while ShowOtherApp below catches the same error and logs it with its own name in front.
    EXPECT_THROW(plugin.ShowAppForCurrentStore("com.quillfern.colors", ""), std::out_of_range);
    engine::LogCapture log;
    plugin.ShowOtherApp("com.quillfern.colors");
    EXPECT_TRUE(runtime->activity->calls.empty());
    EXPECT_TRUE(log.Contains(
        "AndroidNativePlugin.ShowOtherApp: AndroidNativePlugin: no store for the build \"linux\""));
    // A store named explicitly overrides the build.
    plugin.ShowAppForCurrentStore("com.quillfern.colors", "fuhuFree");
    // A size of one also confirms that neither failed attempt above reached the activity.
    ASSERT_EQ(runtime->activity->calls.size(), 1u);
    EXPECT_EQ(runtime->activity->calls[0].method, "openAppInFuhuStore");
}

TEST_F(AndroidNativePluginTest, PublisherPageIsTheAmazonOneOnlyOnAmazonFullAndFree) {
    struct Case {
        const char* build;
        const char* link;
    };
    // The Amazon link carries the application's own identifier plus showAll, the market link
    // carries the publisher name. The space in "Quillfern Games" has to arrive as %20.
    const Case cases[] = {
        {"amazonFree", "amzn://apps/android?p=com.quillfern.shapes.amazon.free&showAll=1"},
        {"amazonFull", "amzn://apps/android?p=com.quillfern.shapes.amazon&showAll=1"},
        {"amazonUnderground", "market://search?q=pub:Quillfern%20Games"},
        {"googlePlayFree", "market://search?q=pub:Quillfern%20Games"},
        {"fuhuFree", "market://search?q=pub:Quillfern%20Games"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        SetBuild("shapes", c.build);
        opened.clear();
        AndroidNativePlugin plugin(runtime);
        plugin.PublisherName = "Quillfern Games";
        engine::LogCapture log;
        plugin.ShowPublisherApps();
        EXPECT_TRUE(log.Contains(std::string("Showing MoreGames. URL=") + c.link));
        // The opener receives an argument vector, with the program first and the link as one
        // separate element, so the link is not split or joined with other text.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], (std::vector<std::string>{"xdg-open", c.link}));
    }
}

TEST_F(AndroidNativePluginTest, QueriesAndActionsCallTheActivityByName) {
    runtime->activity->answers["getNumberOfInstalledApps"] = 2;
    runtime->activity->answers["isInstalled"] = true;
    runtime->activity->answers["getCountry"] = std::string("DE");
    runtime->activity->answers["getLanguage"] = std::string("de");
    AndroidNativePlugin plugin(runtime);
    EXPECT_EQ(plugin.CountInstalledApps({"a", "b", "c"}), 2u);
    EXPECT_TRUE(plugin.IsAppInstalled("a"));
    EXPECT_EQ(plugin.Country(), "DE");
    EXPECT_EQ(plugin.Language(), "de");
    plugin.Vibrate(250);
    plugin.RunOtherApp("com.quillfern.colors");
    const auto& calls = runtime->activity->calls;
    // The records follow the order of the calls above: 0 count, 1 installed, 2 country, 3
    // language, 4 vibrate, 5 run. The indexes below depend on that order, so a new call belongs at
    // the end.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(std::get<std::vector<std::string>>(calls[0].args.at(0)),
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(calls[4].method, "vibrate");
    // The duration must be stored as long long; std::get throws if the value holds another integer
    // type, even with the same number.
    EXPECT_EQ(std::get<long long>(calls[4].args.at(0)), 250);
    EXPECT_EQ(calls[5].method, "startAnotherAppAndFinishCurrent");
}

TEST_F(AndroidNativePluginTest, WithoutAnActivityNothingIsCalledAndQueriesAreEmpty) {
    // An empty pointer makes GetStaticObject throw, so the constructor has to survive a platform
    // error and leave the plugin without an activity. The calls below must then return quietly,
    // with 0, false or an empty string where an answer is due.
    runtime->activity.reset();
    AndroidNativePlugin plugin(runtime);
    EXPECT_FALSE(plugin.HasActivity());
    plugin.RateThisApp();
    plugin.ShowOtherApp("x");
    plugin.RunOtherApp("x");
    plugin.Vibrate(5);
    EXPECT_EQ(plugin.CountInstalledApps({"x"}), 0u);
    EXPECT_FALSE(plugin.IsAppInstalled("x"));
    EXPECT_EQ(plugin.Country(), "");
    EXPECT_EQ(plugin.Language(), "");
    // No runtime at all (this program's own case) behaves the same.
    AndroidNativePlugin none(nullptr);
    EXPECT_FALSE(none.HasActivity());
    EXPECT_EQ(none.FreeSpace(), 0);
}

TEST_F(AndroidNativePluginTest, PlatformErrorsAreLoggedAndGiveTheEmptyAnswer) {
    // Three kinds of trouble in one test: a query that throws, an action that throws, and a
    // country answered as an int where a string is needed. Each is caught and logged once, which
    // gives the three lines counted at the end.
    runtime->activity->failing = {"isInstalled", "openAppInGooglePlay"};
    runtime->activity->answers["getCountry"] = 5;  // the wrong kind of answer
    AndroidNativePlugin plugin(runtime);
    engine::LogCapture log;
    EXPECT_FALSE(plugin.IsAppInstalled("x"));
    plugin.ShowOtherApp("x");
    EXPECT_EQ(plugin.Country(), "");
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(AndroidNativePluginTest, FreeSpaceUsesTheLongOrIntStatFsCallsByApiLevel) {
    struct Case {
        int sdk;
        AndroidValue blocks;
        AndroidValue blockSize;
        int megabytes;
    };
    // 524288 blocks of 4096 bytes are 2147483648 bytes, one more than a 32-bit int can hold, and
    // 2147483648 / 1048576 = 2048. The int case therefore passes only if the product is computed
    // in a wider type. 1000 * 1000 = 1000000 bytes is less than one megabyte and gives 0.
    const Case cases[] = {
        {18, 524288LL, 4096LL, 2048},  // 2 GiB
        {17, 524288, 4096, 2048},      // the same through ints: no overflow on the way
        {30, 1000LL, 1000LL, 0},       // truncated
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sdk);
        runtime->statics["android.os.Build$VERSION.SDK_INT"] = c.sdk;
        runtime->statFs->answers.clear();
        runtime->statFs->calls.clear();
        // API level 18 is the first to use the Long methods. Only the pair that fits the level is
        // given answers, so calling the other pair yields empty values and not the expected size.
        const bool longs = c.sdk >= 18;
        runtime->statFs->answers[longs ? "getAvailableBlocksLong" : "getAvailableBlocks"] = c.blocks;
        runtime->statFs->answers[longs ? "getBlockSizeLong" : "getBlockSize"] = c.blockSize;
        AndroidNativePlugin plugin(runtime);
        EXPECT_EQ(plugin.FreeSpace(), c.megabytes);
        // Creations pile up over the rounds, so the last entry is the StatFs of this round. Its
        // argument is the path whose free space is measured.
        EXPECT_EQ(std::get<std::string>(runtime->created.back().args.at(0)),
                  engine::Application::PersistentDataPath());
    }
    // Without the SDK_INT entry GetStatic throws, and FreeSpace has to turn that into 0.
    runtime->statics.clear();
    AndroidNativePlugin plugin(runtime);
    engine::LogCapture log;
    EXPECT_EQ(plugin.FreeSpace(), 0);
}
