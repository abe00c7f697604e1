// Pages sliding in and out in the real game, headless: everything on a page travels with it, so
// that anchored and corner-pinned pieces keep their place on the page's background all the way.
#include <gtest/gtest.h>

#include "tests/e2e/GameRunFixture.h"

namespace e2e {
namespace {

struct SlideCase {
    const char* name;
    const char* tap;         // what starts the slide
    const char* background;  // the page's own background, which slides with it
    std::vector<const char*> pieces;
};

class PageSlides : public GameRunTest, public ::testing::WithParamInterface<SlideCase> {
  protected:
    double ScreenX(const std::string& path) {
        const json a = Command("pos @" + path);
        EXPECT_EQ(a["ok"], true) << path << " " << a.dump();
        return a["ok"] == true ? a["screen"][0].get<double>() : 0.0;
    }
};

TEST_P(PageSlides, AnchoredPiecesTravelWithTheirPage) {
    const SlideCase c = GetParam();
    Start(OptionsWithoutSplash(2400, 1080));
    Command("wait 1.3");
    // Where each piece stands on its page at rest, as offsets from the page's background.
    std::vector<double> atRest;
    const bool startMenu = std::string(c.background).rfind("StartMenu", 0) == 0;
    if (!startMenu) {
        Command("tap @StartMenu/Content/PlayButton");
        Command("wait 0.6");
    }
    if (std::string(c.tap).find("RewardsButton") != std::string::npos) {
        Command("tap @" + std::string(c.tap));
        Command("wait 0.6");
        for (const char* p : c.pieces) atRest.push_back(ScreenX(p) - ScreenX(c.background));
        Command("key escape");
        Command("wait 0.6");
    } else {
        for (const char* p : c.pieces) atRest.push_back(ScreenX(p) - ScreenX(c.background));
    }
    Command("tap @" + std::string(c.tap));
    for (double t : {0.05, 0.1, 0.1}) {
        Command("wait " + std::to_string(t));
        const double page = ScreenX(c.background);
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_NEAR(ScreenX(c.pieces[i]) - page, atRest[i], 2.0)
                << c.pieces[i] << " with the page at " << page;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageSlides,
    ::testing::Values(SlideCase{"StartMenuLeaving",
                                "StartMenu/Content/PlayButton",
                                "StartMenu/Background",
                                {"StartMenu/Content/Title", "StartMenu/Content/PlayButton",
                                 "StartMenu/Content/SoundButton", "StartMenu/Content/Shapes/Shape_circle"}},
                      SlideCase{"RewardsArriving",
                                "SelectGame/RewardsButton",
                                "Rewards/Rooms/PageLayout/Room1",
                                {"Rewards/BackButton", "Rewards/Rooms/PageLayout/Room2"}}),
    [](const ::testing::TestParamInfo<SlideCase>& info) { return std::string(info.param.name); });

// The memory activity's row of stars is there from the start of the slide, on its page.
TEST_F(GameRunTest, TheProgressStarsSlideInWithTheMemoryPage) {
    Start(OptionsWithoutSplash());
    Command("wait 1.3");
    Command("tap @StartMenu/Content/PlayButton");
    Command("wait 0.6");
    Command("tap @SelectGame/MemoryButton");
    Command("wait 0.1");
    int backgroundId = -1;
    const json backgrounds = Command("find MemoryGame/Background");
    for (const json& o : backgrounds["objects"]) {
        if (o["path"] == "Root/MemoryGame/Background") backgroundId = o["id"].get<int>();
    }
    const json page = Command("pos #" + std::to_string(backgroundId));
    ASSERT_EQ(page["ok"], true) << page.dump();
    const double pageLeft = page["screen"][0].get<double>() - page["size"][0].get<double>() / 2;
    ASSERT_GT(pageLeft, 100.0) << "the page is still sliding in";
    const json stars = Command("find MemoryGame/ProgressBar/ProgressStar");
    ASSERT_EQ(stars["ok"], true) << stars.dump();
    int shown = 0;
    for (const json& star : stars["objects"]) {
        if (!star["active"].get<bool>()) continue;
        ++shown;
        const json at = Command("pos #" + std::to_string(star["id"].get<int>()));
        EXPECT_GT(at["screen"][0].get<double>(), pageLeft) << "on its page, not pinned to the screen";
    }
    EXPECT_GT(shown, 0) << "no star while the page slides in";
}

}  // namespace
}  // namespace e2e
