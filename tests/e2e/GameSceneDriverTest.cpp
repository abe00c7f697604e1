// The driver on the real game scene: finding, reading and placing its objects, and its error answers.
#include <functional>

#include "engine/backend/Backend.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "tests/e2e/GameRunFixture.h"

namespace e2e {
namespace {

// Every test here begins with the game just started and its first frame run, so the splash screen
// is still up unless the test waits.
class GameSceneDriverTest : public GameRunTest {
  protected:
    void SetUp() override {
        GameRunTest::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check the game
        // would be started with no resources to load.
        if (IsSkipped()) return;
        Start(Options());
    }
    engine::SceneObject& Object(const char* path) {
        engine::SceneObject* o = run->GetBackend().GetRunner().GetScene().FindByPath(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
};

TEST_F(GameSceneDriverTest, FindListsEverythingUnderAPage) {
    // What the scene holds under the memory page, walked here independently of the driver.
    std::vector<std::string> expected;
    // Lists each object before its own children, and siblings in scene order. It is a
    // std::function because a lambda cannot call itself by name while its type is still being
    // deduced.
    const std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
        for (engine::SceneObject* child : o.Children()) {
            expected.push_back(child->Path());
            walk(*child);
        }
    };
    walk(Object("Root/MemoryGame"));
    ASSERT_FALSE(expected.empty());

    const json a = Command("find MemoryGame/**");
    ASSERT_EQ(a["ok"], true);
    std::vector<std::string> found;
    for (const json& o : a["objects"]) {
        found.push_back(o["path"]);
        EXPECT_EQ(o["active"], false) << o["path"] << ": the memory page is not shown at start";
        EXPECT_TRUE(o["id"].is_number_integer());
        EXPECT_TRUE(o["components"].is_array());
    }
    // Compares order as well as content, so the driver must walk the page in the same parent-first
    // order, leave out the page itself and list nothing twice.
    EXPECT_EQ(found, expected);
}

TEST_F(GameSceneDriverTest, FindNamesThePagesWithTheirComponents) {
    const json a = Command("find Root/*Game");
    std::vector<std::string> paths;
    for (const json& o : a["objects"]) paths.push_back(o["path"]);
    // The star stands for part of one name, so only direct children of Root whose names end in
    // "Game" are found, in scene order.
    EXPECT_EQ(paths, (std::vector<std::string>{"Root/SelectGame", "Root/LearnGame", "Root/SortGame",
                                               "Root/IdentifyGame", "Root/FindGame", "Root/MemoryGame"}));
    const json start = Command("find StartMenu");
    ASSERT_EQ(start["objects"].size(), 1u);
    EXPECT_EQ(start["objects"][0]["active"], true);
    // A reference into `start`, which is a named variable and so outlives it.
    const json& components = start["objects"][0]["components"];
    EXPECT_NE(std::find(components.begin(), components.end(), "UIPanel"), components.end())
        << components.dump();
}

TEST_F(GameSceneDriverTest, GetReadsTheEntryPointsFields) {
    EXPECT_EQ(Command("get @Root Application.ShortName")["value"], "shapes");
    // Options() leaves the splash setting alone, so this is the default of the launch options as
    // it reached the scene.
    EXPECT_EQ(Command("get @Root Application.ShowSplashScreen")["value"], true);
    EXPECT_EQ(Command("get @Root Application.BackNavigationByEscape")["value"], true);
}

TEST_F(GameSceneDriverTest, PosPlacesAFullScreenBackgroundAtTheScreenCentre) {
    Command("wait 4");
    const json a = Command("pos @StartMenu/Background");
    ASSERT_EQ(a["ok"], true) << a.dump();
    EXPECT_EQ(a["path"], "Root/StartMenu/Background");
    EXPECT_EQ(a["from"], "widget");
    // Half of the 1920 x 1200 screen in each direction. The size below may exceed the screen but
    // not fall short of it, as a background has to cover it.
    EXPECT_EQ(a["screen"], json::parse("[960.0,600.0]"));
    EXPECT_GE(a["size"][0].get<double>(), 1920.0);
    EXPECT_GE(a["size"][1].get<double>(), 1200.0);
}

TEST_F(GameSceneDriverTest, ErrorAnswersOnTheRealScene) {
    struct Case {
        const char* command;
        const char* error;
    };
    const Case cases[] = {
        {"jump", "unknown command 'jump'"},
        {"tap @NoSuchButton", "unknown path '@NoSuchButton'"},
        {"get @SelectGame/Nothing Application.ShortName", "unknown path '@SelectGame/Nothing'"},
        {"wait later", "bad number 'later'"},
        {"tap 100 abc", "bad number 'abc'"},
        {"get @Root Application.Nothing", "no field 'Nothing' on Application"},
    };
    // All the cases go to one running game, so an error answer must also leave the driver fit to
    // take the next command.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const json a = Command(c.command);
        EXPECT_EQ(a["ok"], false);
        EXPECT_EQ(a["error"], c.error);
    }
}

TEST_F(GameSceneDriverTest, AmbiguousPathsListTheShownObjects) {
    // While the splash screen shows, two backgrounds are on screen: the start page's and the splash's.
    const json a = Command("pos @Background");
    ASSERT_EQ(a["ok"], false) << a.dump();
    EXPECT_EQ(a["error"], "ambiguous path '@Background': 2 active objects match");
    std::vector<std::string> matches;
    for (const json& m : a["matches"]) matches.push_back(m["path"]);
    EXPECT_EQ(matches,
              (std::vector<std::string>{"Root/StartMenu/Background", "Root/Splash Screen/Background"}));
    // The ancestor rule settles it.
    EXPECT_EQ(Command("pos @StartMenu/Background")["ok"], true);
    // The path is quoted because the object's name contains a space, which would otherwise split
    // it into two arguments.
    EXPECT_EQ(Command(R"(pos "@Splash Screen/Background")")["ok"], true);
}

}  // namespace
}  // namespace e2e
