// The game's own scene, played headless through the driver: the game selection's buttons, where they
// lead, and how they sit on screens of every shape.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameRunFixture.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Pages/PageBase.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/OptionsProvider.h"

namespace {

using e2e::json;

// Edges of a control in screen pixels. Touching edges do not count as an overlap, because the
// comparisons are strict.
struct Rect {
    float x0, y0, x1, y1;
    bool Overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Plays through driver commands and reads the result back in two ways: from the driver's answers
// for what is visible and where, and straight from the navigation's page list for the history.
class SelectGameScene : public e2e::GameRunTest {
  protected:
    void TearDown() override {
        // The run is finished before the base fixture cleans up. It is null when no game was
        // started.
        if (run) run->Finish();
        GameRunTest::TearDown();
    }

    // Starts the game on a screen of that size and taps through to the game selection.
    void StartAtSelection(int width = 1920, int height = 1200) {
        GameRunTest::StartAtSelection(3, width, height);
        // A failed assertion here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(Active("Root/SelectGame"));
    }
    // A driver command that should succeed; the test goes on either way.
    json Ok(const std::string& line) {
        json a = Command(line);
        EXPECT_EQ(a.value("ok", false), true) << line << " -> " << a.dump();
        return a;
    }
    bool Active(const std::string& path) {
        const json a = Command("find " + path);
        // True only for exactly one match that is active. A path that is missing or matches
        // several objects also gives false, and the order of the conditions keeps the list from
        // being read after a refused command.
        return a.value("ok", false) && a["objects"].size() == 1 && a["objects"][0]["active"] == true;
    }
    Rect ScreenRect(const std::string& path) {
        const json a = Ok("pos @" + path);
        const float cx = a["screen"][0], cy = a["screen"][1], w = a["size"][0], h = a["size"][1];
        return {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2};
    }
    std::vector<std::string> BackStack() const {
        std::vector<std::string> out;
        for (const auto& p : QuillfernLib::Pages::NavigationControllerBase::Pages) {
            // An empty entry becomes a visible marker, so the comparison fails with a readable
            // list instead of the test crashing.
            out.push_back(p ? p->GetSceneObject().Name() : "<gone>");
        }
        return out;
    }
};

// Paired by position with the page names below: a new activity needs an entry at the same index in
// both lists and a higher loop bound in the tests.
const char* const kActivityButtons[] = {"LearnButton", "SortButton", "IdentifyButton", "FindButton",
                                        "MemoryButton"};
const char* const kActivityPages[] = {"LearnGame", "SortGame", "IdentifyGame", "FindGame", "MemoryGame"};

}  // namespace

// Every round has to end on the selection again, since the next one taps a button there. Checking
// the history as well as the visible page catches pages that pile up or are dropped on the way.
TEST_F(SelectGameScene, EveryActivityButtonOpensItsPageAndGoingBackReturnsHere) {
    StartAtSelection();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(kActivityButtons[i]);
        Ok(std::string("tap @Root/SelectGame/Buttons/") + kActivityButtons[i]);
        Ok("wait 1");
        EXPECT_TRUE(Active(std::string("Root/") + kActivityPages[i]));
        EXPECT_FALSE(Active("Root/SelectGame"));
        EXPECT_EQ(BackStack(), (std::vector<std::string>{"StartMenu", "SelectGame", kActivityPages[i]}));
        EXPECT_TRUE(Active(std::string("Root/") + kActivityPages[i] + "/HomeButton"));
        Ok("key escape");
        Ok("wait 1");
        EXPECT_TRUE(Active("Root/SelectGame"));
        EXPECT_EQ(BackStack(), (std::vector<std::string>{"StartMenu", "SelectGame"}));
    }
}

TEST_F(SelectGameScene, HomeButtonOfAnActivityLeadsToTheStartMenu) {
    StartAtSelection();
    Ok("tap @Root/SelectGame/Buttons/SortButton");
    Ok("wait 1");
    Ok("tap @Root/SortGame/HomeButton");
    Ok("wait 1");
    EXPECT_TRUE(Active("Root/StartMenu"));
    // Unlike Escape, which goes back one page, the home button removes both the activity and the
    // selection from the history.
    EXPECT_EQ(BackStack(), (std::vector<std::string>{"StartMenu"}));
}

TEST_F(SelectGameScene, RewardsButtonIsShownOnEveryVisitAndOpensTheRewardsRoom) {
    StartAtSelection();
    EXPECT_EQ(game::Application::Game()->AppOptions->RewardsCount(), 0);
    EXPECT_TRUE(Active("Root/SelectGame/RewardsButton")) << "also before any reward has been earned";
    Ok("tap @Root/SelectGame/RewardsButton");
    Ok("wait 1.5");
    EXPECT_TRUE(Active("Root/Rewards"));

    // Whoever hides the button meanwhile, the next visit shows it again.
    engine::SceneObject* scene = engine::Scene::Current()->FindByPath("Root/SelectGame/RewardsButton");
    ASSERT_NE(scene, nullptr);
    // Done while the rewards room is shown, so the button can only return through the selection's
    // own arrival.
    scene->SetActive(false);
    Ok("key escape");
    Ok("wait 1");
    EXPECT_TRUE(Active("Root/SelectGame"));
    EXPECT_TRUE(Active("Root/SelectGame/RewardsButton"));
}

TEST_F(SelectGameScene, MusicComesBackUpOnTheSelectionWithinTheFadeTime) {
    StartAtSelection();
    game::MediaPlayer& player = *game::Application::Game()->AppMediaPlayer;
    ASSERT_TRUE(player.IsBackgroundMusicPlaying());
    Ok("tap @Root/SelectGame/Buttons/LearnButton");
    Ok("wait 1");
    // As an activity leaves it.
    player.MakeBackgroundMusicQuiet();
    Ok("wait 1");
    // The music must really be down at its quiet level first, otherwise the rise checked below
    // would prove nothing.
    ASSERT_NEAR(player.BackgroundMusicVolume(), 0.07f, 1e-3);
    Ok("key escape");
    Ok("wait 0.45");  // the slide is over and the fade has begun
    const float during = player.BackgroundMusicVolume();
    // Strictly between the two levels: the volume has to climb gradually, neither staying low nor
    // jumping to full.
    EXPECT_GT(during, 0.07f);
    EXPECT_LT(during, 0.4f);
    Ok("wait 0.75");
    // By now 1.2 s have passed since Escape, and the volume must have settled at its full level.
    EXPECT_NEAR(player.BackgroundMusicVolume(), 0.4f, 1e-3);
}

TEST_F(SelectGameScene, ButtonsFitEveryScreenShapeWithoutOverlapping) {
    struct Screen {
        int w, h;
    };
    for (const Screen s : {Screen{1024, 768}, Screen{1920, 1200}, Screen{1920, 1080}, Screen{2400, 1080},
                           Screen{2520, 1080}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // Each shape gets a game of its own. The previous run is finished and released before the
        // process state is renewed and the next game starts; in the first round there is none yet.
        if (run) run->Finish();
        run.reset();
        FreshProcess();
        StartAtSelection(s.w, s.h);
        std::vector<std::string> paths;
        // The activity buttons go in first because the size check at the end relies on them being
        // entries 0 to 4.
        for (const char* b : kActivityButtons) paths.push_back(std::string("Root/SelectGame/Buttons/") + b);
        paths.push_back("Root/SelectGame/RewardsButton");
        paths.push_back("Root/SelectGame/BackButton");
        std::vector<Rect> rects;
        for (const auto& p : paths) {
            SCOPED_TRACE(p);
            const Rect r = ScreenRect(p);
            EXPECT_GE(r.x0, 0.0f);
            EXPECT_GE(r.y0, 0.0f);
            EXPECT_LE(r.x1, static_cast<float>(s.w));
            EXPECT_LE(r.y1, static_cast<float>(s.h));
            // Stored in the same order as the paths, so one index names a control in both lists.
            rects.push_back(r);
        }
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(rects[i].Overlaps(rects[j])) << paths[i] << " and " << paths[j];
            }
        }
        // Big enough for a small finger: an activity button spans at least an eighth of the screen
        // height and of its width.
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(paths[i]);
            EXPECT_GE(rects[i].y1 - rects[i].y0, s.h / 8.0f);
            // The width may fall a tenth short of an eighth. On 1024 x 768 a button therefore
            // needs at least 96 pixels of height and 115.2 of width.
            EXPECT_GE(rects[i].x1 - rects[i].x0, s.w / 8.0f * 0.9f);
        }
    }
}
