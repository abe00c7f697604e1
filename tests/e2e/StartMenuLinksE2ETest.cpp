// The start menu's ways out of the game, in the real game headless: each opens its link only after
// the two-second hold of the child lock, never on a short tap; the next-step button is hidden on
// phones; the row of buttons stays clear of the shapes, the title and the play button on every
// shape of screen; the more-games page lists the maker's applications and goes back behind the
// loading overlay.
#include <gtest/gtest.h>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Pages/PageBase.h"
#include "engine/backend/Backend.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "tests/e2e/GameRunFixture.h"

namespace e2e {
namespace {

// Starts the game past its splash and offers three looks at it: the links opened so far, whether
// an object is active, and where a target lies on the screen.
class StartMenuLinks : public GameRunTest {
  protected:
    // An empty platform leaves the option unset. A test that starts the game more than once calls
    // FreshProcess before this and resets the run at the end of each pass.
    void StartOn(int width, int height, std::optional<engine::RuntimePlatform> platform = {}) {
        auto options = OptionsWithoutSplash(width, height);
        options.platform = platform;
        Start(options);
        Run("wait 4.5");  // the shapes have dropped and come to rest
    }
    // Reads the trace of the whole run on each call, so the list only grows: a test compares it
    // with an earlier size or with the full list it expects.
    std::vector<std::string> OpenedLinks() {
        std::vector<std::string> out;
        for (const json& e : Events(run->GetTrace().Lines(), "url")) out.push_back(e["url"]);
        return out;
    }
    // Whether the first object the pattern finds ("StartMenu/RateButton") is active.
    bool Active(const std::string& pattern) {
        // The quotes keep a name with a space, such as "MoreGames/Item 1", in one piece.
        const json a = Command("find \"" + pattern + "\"");
        // A failed search or an empty result counts as not active, so expecting false also passes
        // for an object that doesn't exist.
        return a["ok"] == true && !a["objects"].empty() && a["objects"][0]["active"] == true;
    }
    struct Box {
        double left, right, bottom, top;
    };
    Box ScreenBox(const std::string& target) {
        const json a = Command("pos " + target);
        // An EXPECT, because ASSERT returns without a value and can't be used in a function that
        // returns a Box.
        EXPECT_EQ(a["ok"], true) << target << " " << a.dump();
        const double cx = a["screen"][0], cy = a["screen"][1], w = a["size"][0], h = a["size"][1];
        return {cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2};
    }
};

// Edges that only touch don't count: boxes from 0 to 100 and from 100 to 200 are clear of one
// another. The parameters are auto since Box is a protected type of the fixture, which a free
// function can't name.
bool Overlap(const auto& a, const auto& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

}  // namespace

TEST_F(StartMenuLinks, EveryWayOutOpensOnlyAfterTheHold) {
    StartOn(1920, 1200);
    struct Case {
        const char* button;
        const char* link;
    };
    const Case cases[] = {
        {"@MoreGamesButton", "https://play.google.com/store/search?q=pub:Quillfern&c=apps"},
        {"@RateButton", "https://play.google.com/store/apps/details?id=com.quillfern.shapes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const std::size_t before = OpenedLinks().size();
        Run(std::string("tap ") + c.button);
        // Waits longer than the two-second hold, so that a link opened late by the tap would still
        // be caught.
        Run("wait 3");
        EXPECT_EQ(OpenedLinks().size(), before) << "a short tap opens nothing";
        Run(std::string("hold ") + c.button + " 2.2");
        Run("wait 0.5");
        // Stops here if nothing opened, as back() on an empty list is undefined.
        ASSERT_EQ(OpenedLinks().size(), before + 1);
        EXPECT_EQ(OpenedLinks().back(), c.link);
        EXPECT_TRUE(Active("StartMenu")) << "the game stays where it was";
        Run("wait 3");
    }
}

TEST_F(StartMenuLinks, TheNextStepPageOpensTheAdvertisedAppOnlyAfterTheHoldAndGoesBack) {
    StartOn(1920, 1200);
    Run("tap @NextStepButton");
    Run("wait 1");
    ASSERT_TRUE(Active("NextStep"));
    Screenshot("next_step.png");
    Run("tap @ShowNextStepButton");
    Run("wait 3");
    EXPECT_TRUE(OpenedLinks().empty());
    EXPECT_TRUE(Active("NextStep"));
    Run("hold @ShowNextStepButton 2.2");
    Run("wait 1");
    // Comparing the full list shows that the hold opened this link and that nothing else was
    // opened in the whole run.
    EXPECT_EQ(
        OpenedLinks(),
        (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.quillfern.colors"}));
    EXPECT_TRUE(Active("StartMenu"));
    EXPECT_FALSE(Active("NextStep"));
}

TEST_F(StartMenuLinks, TheNextStepButtonIsHiddenOnPhones) {
    struct Case {
        engine::RuntimePlatform platform;
        bool shown;
    };
    const Case cases[] = {{engine::RuntimePlatform::Android, false},
                          {engine::RuntimePlatform::IPhonePlayer, false},
                          {engine::RuntimePlatform::Linux, true}};
    // The platform is given at the start of a run, so each case needs a new one. The other two
    // buttons are expected on all three platforms.
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::RuntimePlatformName(c.platform));
        FreshProcess();
        StartOn(1920, 1200, c.platform);
        EXPECT_EQ(Active("StartMenu/NextStepButton"), c.shown);
        EXPECT_TRUE(Active("StartMenu/MoreGamesButton"));
        EXPECT_TRUE(Active("StartMenu/RateButton"));
        run.reset();
    }
}

TEST_F(StartMenuLinks, TheButtonsCoverNothingOnAnyShapeOfScreen) {
    struct Size {
        int width, height;
    };
    // Width to height goes from 4:3, about 1.33, up to 2520 by 1080, about 2.33.
    for (const Size s :
         {Size{1024, 768}, Size{1920, 1200}, Size{1920, 1080}, Size{2400, 1080}, Size{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        FreshProcess();
        StartOn(s.width, s.height);
        std::vector<std::string> others{"@PlayButton", "@StartMenu/Title", "@SoundButton"};
        for (const char* shape :
             {"circle", "triangle", "square", "star", "heart", "oval", "rectangle", "semicircle"}) {
            others.push_back(std::string("@Shape_") + shape + "/Picture");
        }
        for (const char* link : {"@MoreGamesButton", "@RateButton", "@NextStepButton"}) {
            const Box button = ScreenBox(link);
            EXPECT_GE(button.left, 0.0) << link;
            EXPECT_GE(button.bottom, 0.0) << link;
            for (const std::string& other : others)
                EXPECT_FALSE(Overlap(button, ScreenBox(other))) << link << " covers " << other;
        }
        Screenshot("start_menu_links_" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png");
        run.reset();
    }
}

TEST_F(StartMenuLinks, TheMoreGamesPageListsTheAppsAndEscapesBehindTheOverlay) {
    StartOn(1920, 1200);
    // The page is opened through the navigation controller, because the more-games button on the
    // start menu opens the store link instead.
    auto* page = run->GetBackend().GetRunner().GetScene().FindByPath("Root/MoreGames");
    ASSERT_NE(page, nullptr);
    auto* navigation = QuillfernLib::Application::EntryPointBase::NavigationController;
    navigation->NavitageTo(page->GetComponent<QuillfernLib::Pages::PageBase>());
    Run("wait 1.5");
    ASSERT_TRUE(Active("MoreGames"));
    for (int i = 1; i <= 5; ++i) EXPECT_TRUE(Active("MoreGames/Item " + std::to_string(i))) << i;
    EXPECT_FALSE(Active("MoreGames/Item 6"));
    Screenshot("more_games.png");
    Run("tap \"@MoreGames/Item 2\"");
    Run("wait 3");
    EXPECT_TRUE(OpenedLinks().empty()) << "a short tap opens nothing";
    Run("hold \"@MoreGames/Item 2\" 2.2");
    Run("wait 0.5");
    EXPECT_EQ(
        OpenedLinks(),
        (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.quillfern.numbers"}));
    Run("key escape");
    Run("wait 3");
    EXPECT_TRUE(Active("StartMenu"));
    bool behindOverlay = false;
    for (const json& e : Events(run->GetTrace().Lines(), "navigate")) {
        // One matching event is enough. value() with an empty default lets an event without the
        // field simply not match.
        behindOverlay = behindOverlay || (e["request"] == "GoBack" && e.value("from", "") == "MoreGames" &&
                                          e.value("load", "") == "LoadingPage");
    }
    EXPECT_TRUE(behindOverlay);
}

}  // namespace e2e
