// The three ways of loading resources play the same game: the same seeded script gives the same
// navigation, page and sound trace from the plain folder, from pictures packed as byte resources and
// from asset bundles.

#include <filesystem>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBytes.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderDefault.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderStreamingAssets.h"
#include "engine/resources/AssetBundle.h"

namespace e2e {
namespace {

using QuillfernLib::Application::ResourcesLoadType;
using QuillfernLib::ResourcesLoader::ResourcesLoaderBytes;
using QuillfernLib::ResourcesLoader::ResourcesLoaderStreamingAssets;

// Every activity opened from the game selection, poked at, and left again.
std::vector<std::string> VisitEveryActivity() {
    // The script has 66 commands: 3 to reach the game selection, 12 for each of the five
    // activities and 3 to leave.
    std::vector<std::string> script = {"wait 2", "tap @PlayButton", "wait 1.5"};
    for (const char* button :
         {"@MemoryButton", "@IdentifyButton", "@FindButton", "@SortButton", "@LearnButton"}) {
        for (const char* line : {"wait 5", "tap 760 820", "wait 1", "tap 1160 820", "wait 1", "tap 760 380",
                                 "wait 1", "drag 300 300 960 600 0.6", "wait 2", "key escape", "wait 2"}) {
            // "wait 5" occurs once in the list, so the button's tap is put in once per activity,
            // just ahead of that wait.
            if (std::string(line) == "wait 5") script.push_back(std::string("tap ") + button);
            script.emplace_back(line);
        }
    }
    script.insert(script.end(), {"key escape", "wait 1.5", "key escape"});
    return script;
}

// PlayWith makes one complete run and returns its trace. It clears saved and cached state around
// the run, so that two plays can differ only through their load type and folder.
class LoadTypes : public GameRunTest {
  protected:
    // The trace's navigation, page and sound lines of a whole play with that load type, from `root`.
    std::vector<std::string> PlayWith(ResourcesLoadType loadType, const std::string& root) {
        auto options = Options();
        options.splash = false;
        // A fixed seed gives every play the same random choices; without it the traces could not
        // be compared.
        options.seed = 11;
        options.loadType = loadType;
        options.resourcesPath = root;
        // The plays of a test share `folder`, so the saved preferences of the play before are
        // removed before the game starts.
        std::filesystem::remove(folder / "prefs");
        FreshProcess();
        Start(options);
        auto* loader = QuillfernLib::Application::EntryPointBase::ResourcesLoader;
        // Checks that the load type really chose its own loader. Otherwise the traces could agree
        // merely because the same loader was used each time.
        switch (loadType) {
            case ResourcesLoadType::Bytes:
                EXPECT_TRUE(dynamic_cast<ResourcesLoaderBytes*>(loader));
                break;
            case ResourcesLoadType::StreamingAssets: {
                auto* streaming = dynamic_cast<ResourcesLoaderStreamingAssets*>(loader);
                EXPECT_TRUE(streaming);
                // EXPECT_TRUE does not end the function, so a failed cast has to be kept away from
                // the calls below.
                if (streaming) {
                    EXPECT_GE(streaming->GetLoadedAssetBundles().size(), 2u)
                        << "the helper loaded the bundles";
                    for (const auto& bundle : streaming->GetLoadedAssetBundles())
                        EXPECT_TRUE(bundle) << "every bundle opened";
                }
                break;
            }
            case ResourcesLoadType::Default:
                EXPECT_TRUE(dynamic_cast<QuillfernLib::ResourcesLoader::ResourcesLoaderDefault*>(loader));
                break;
        }
        for (const std::string& line : VisitEveryActivity()) {
            const json a = Command(line);
            // A refused command is reported together with its answer and the script goes on, so
            // one run shows all the commands that failed.
            EXPECT_EQ(a["ok"], true) << line << " -> " << a.dump();
        }
        // The script ends with escapes that may already have asked the game to quit.
        if (!engine::Application::isQuitRequested()) engine::Application::Quit();
        run->Finish();
        std::vector<std::string> kept;
        for (const std::string& line : run->GetTrace().Lines()) {
            const json e = json::parse(line);
            // The line is parsed only to choose it; its original text is kept, so a difference in
            // any field, the time included, makes the traces unequal.
            if (e["ev"] == "navigate" || e["ev"] == "page" || e["ev"] == "sound") kept.push_back(line);
        }
        // The run goes first, then the bundles and the byte cache, which are reached through
        // static calls and not through the run. Clearing them makes the next play load everything
        // for itself.
        run.reset();
        engine::AssetBundle::UnloadAllAssetBundles(true);
        ResourcesLoaderBytes::ResetCacheForTests();
        return kept;
    }
};

// The play from the plain folder is the reference for the other two.
TEST_F(LoadTypes, TheSameSeededScriptGivesTheSameTraceWithEveryLoadType) {
    const std::string root = engine::Resources::Root();
    const std::string bytesRoot = root + "-bytes";
    const std::string streamingRoot = root + "-streaming";
    // The packed folders come from a separate build target, so the test is skipped and not failed
    // when they have not been made.
    if (!std::filesystem::is_directory(bytesRoot) ||
        !std::filesystem::is_directory(streamingRoot + "/StreamingAssets")) {
        GTEST_SKIP() << "no laid-out folders beside " << root << ": build the resources_load_types target";
    }
    const auto plain = PlayWith(ResourcesLoadType::Default, root);
    const auto bytes = PlayWith(ResourcesLoadType::Bytes, bytesRoot);
    const auto streaming = PlayWith(ResourcesLoadType::StreamingAssets, streamingRoot);
    // Entering and leaving five activities makes 10 navigations, and the way through the menu adds
    // more. The two minimums matter because empty traces would also be equal.
    ASSERT_GT(Events(plain, "navigate").size(), 10u) << "every activity was opened and left";
    ASSERT_GT(Events(plain, "sound").size(), 20u);
    EXPECT_EQ(Joined(bytes), Joined(plain));
    EXPECT_EQ(Joined(streaming), Joined(plain));
}

// The run is built directly and not through Start, since the subject here is a run that does not
// become ready.
TEST_F(LoadTypes, StreamingFromAFolderWithoutBundlesRefusesToStartInsteadOfFailingAtTheFirstSound) {
    auto options = Options();
    options.loadType = ResourcesLoadType::StreamingAssets;
    options.resourcesPath = engine::Resources::Root();  // the plain folder: no StreamingAssets/
    // The constructor is expected to return normally even though the bundles are missing; the
    // refusal is then read from the object.
    game::Launch::GameRun refused(options);
    EXPECT_FALSE(refused.Ready());
    // The enum value tells code which problem it was, and the message below tells the person who
    // started the game.
    EXPECT_EQ(refused.GetProblem(), game::Launch::GameRun::Problem::NoBundles);
    EXPECT_NE(refused.Error().find("no asset bundles"), std::string::npos) << refused.Error();
}

}  // namespace
}  // namespace e2e
