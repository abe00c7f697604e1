/*
 * Checks what activity pages share: trimming of the back stack, hint timing, music volume, the
 * score step that leads to the rewards room, and the tasks manager that decides how a game
 * finishes. The tests steer a fixture Game through its pages and read what TestGamePage records,
 * mainly HintTimes and StopHintCalls, and what the rewards page saw arrive. Order matters in
 * several of them: managers and hint settings are put on a page before the visit that uses them. A
 * Game is built anew for each test, and for each case in the table-driven ones.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "QuillfernLib/Vantorra/TasksManagerBase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/TasksManagers/RewardsPageNavigationArgs.h"
#include "game/TasksManagers/VantorraTasksManager.h"
#include "tests/game/FrameworkFixture.h"

using frameworktest::Game;
using frameworktest::TestGamePage;
using QuillfernLib::Pages::NavigationControllerBase;

namespace {

// One fixed step and one frame of slack on either side of a timer's moment.
constexpr float kTimerSlack = 0.05f;

// Counts the timers on the page that can still fire. A replaced timer may still be listed among
// the components while its destruction is pending, so those are left out along with disabled ones.
int LiveHintTimers(const TestGamePage& page) {
    int live = 0;
    for (auto* timer : page.GetSceneObject().GetComponents<QuillfernLib::Timer::DispatcherTimer>()) {
        if (!timer->IsDestroyRequested() && timer->IsEnabled) ++live;
    }
    return live;
}

}  // namespace

TEST(ShapesGamesPageBase, BackStackKeepsTheGameSelectionAndDropsAnyOtherPageBelowFromTheThirdLevelOn) {
    struct Case {
        const char* name;
        std::vector<const char*> route;  // pages visited after the start menu
        std::vector<std::string> stack;
        int index;
    };
    // The index is always the stack's size less one. In the third case Sort would land at index 3
    // on top of Learn; Learn is dropped and Sort ends at 2. In the fourth Sort lands at index 2,
    // too low for trimming, so Learn stays beneath it.
    const Case cases[] = {
        {"from the game selection", {"SelectGame", "Learn"}, {"StartMenu", "SelectGame", "Learn"}, 2},
        {"from the rewards room",
         {"SelectGame", "Learn", "Rewards", "Sort"},
         {"StartMenu", "SelectGame", "Learn", "Sort"},
         3},
        {"from another activity, above the selection",
         {"SelectGame", "Learn", "Sort"},
         {"StartMenu", "SelectGame", "Sort"},
         2},
        {"second level is never trimmed", {"Learn", "Sort"}, {"StartMenu", "Learn", "Sort"}, 2},
        {"first level is never trimmed", {"Learn"}, {"StartMenu", "Learn"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        for (const char* page : c.route) game.GoTo(page);
        EXPECT_EQ(game.BackStack(), c.stack);
        EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, c.index);
    }
}

TEST(ShapesGamesPageBase, FirstHintComesAfterTheIntroOnTheFirstVisitAndOnePeriodLaterOnLaterVisits) {
    struct Case {
        int visit;
        std::vector<float> hints;  // seconds after the activity started, within 11 s
    };
    // A first visit hints at 4 s and then every 3 s. Later visits skip the one at 4 s, so they
    // begin at 4 + 3 = 7 s.
    for (const Case& c : {Case{1, {4.0f, 7.0f, 10.0f}}, Case{2, {7.0f, 10.0f}}, Case{3, {7.0f, 10.0f}}}) {
        SCOPED_TRACE(c.visit);
        Game game;
        game.GoTo("SelectGame");
        // These earlier visits end before any hint is shown, yet the last visit still gets the
        // later timing: arriving uses up the first-visit start, not seeing a hint.
        for (int v = 1; v < c.visit; ++v) {
            game.GoTo("Learn");
            game.GoBack();
        }
        game.GoTo("Learn");
        const TestGamePage& learn = game.Activity("Learn");
        // Long enough to take in the hint at 10 s and well short of the next one at 13 s.
        game.Seconds(11.0f - 0.4f);
        const auto hints = learn.HintsSinceStart();
        ASSERT_EQ(hints.size(), c.hints.size());
        for (std::size_t i = 0; i < hints.size(); ++i) EXPECT_NEAR(hints[i], c.hints[i], kTimerSlack) << i;
        EXPECT_FALSE(learn.IsFirstHint);
    }
}

// Learn has had its first visit when Sort opens. Were the flag shared, Sort's first hint would
// come at 7 s and the 4.5 s window would hold none.
TEST(ShapesGamesPageBase, FirstHintFlagIsPerPage) {
    Game game;
    game.GoTo("SelectGame");
    game.GoTo("Learn");
    game.GoBack();
    game.GoTo("Sort");
    game.Seconds(4.5f);
    const auto hints = game.Activity("Sort").HintsSinceStart();
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_NEAR(hints[0], 4.0f, kTimerSlack);
}

TEST(ShapesGamesPageBase, RestartAfterStopSchedulesTheNextHintAFullPeriodLater) {
    Game game;
    game.GoTo("SelectGame");
    game.GoTo("Learn");
    TestGamePage& learn = game.Activity("Learn");
    // Stops the timer before the first hint at 4 s; the 5 s wait that follows runs past that
    // moment.
    game.Seconds(2.0f);
    learn.StopHintTimer();
    const int stopHintsBefore = learn.StopHintCalls;
    game.Seconds(5.0f);
    EXPECT_TRUE(learn.HintTimes.empty()) << "a stopped timer shows nothing";
    EXPECT_EQ(learn.StopHintCalls, stopHintsBefore) << "stopping the timer leaves the hint on screen";

    const float restartedAt = engine::Time::time();
    learn.RestartHintTimer();
    EXPECT_EQ(learn.StopHintCalls, stopHintsBefore + 1) << "a restart removes the hint on screen";
    // The window holds the hint at 3 s but not one at 6 s. The wait is a plain period, without the
    // intro of a first visit.
    game.Seconds(3.5f);
    ASSERT_EQ(learn.HintTimes.size(), 1u);
    EXPECT_NEAR(learn.HintTimes[0] - restartedAt, 3.0f, kTimerSlack);
}

TEST(ShapesGamesPageBase, EveryRestartReplacesTheTimerAndHonoursThePeriodSetInTheScene) {
    Game game;
    TestGamePage& learn = game.Activity("Learn");
    // Set before GoTo because the arrival already starts the hint timer from these values.
    learn.HintEverySecs = 1.5f;
    learn.IntroDelay = std::chrono::milliseconds(500);
    game.GoTo("Learn");
    for (int i = 0; i < 4; ++i) {
        learn.RestartHintTimer();
        game.Frames(3);
    }
    EXPECT_EQ(LiveHintTimers(learn), 1);
    // Taken three frames after the last restart, so kTimerSlack has to cover those frames as well.
    // The size check below counts the whole visit, so it also proves that no earlier timer fired
    // during the restarts.
    const float restartedAt = engine::Time::time();
    game.Seconds(3.2f);
    ASSERT_EQ(learn.HintTimes.size(), 2u);
    EXPECT_NEAR(learn.HintTimes[0] - restartedAt, 1.5f, kTimerSlack);
    EXPECT_NEAR(learn.HintTimes[1] - restartedAt, 3.0f, kTimerSlack);
    EXPECT_EQ(LiveHintTimers(learn), 1);
}

TEST(ShapesGamesPageBase, LeavingStopsTheHintsAndTheSounds) {
    Game game;
    game.GoTo("SelectGame");
    game.GoTo("Learn");
    TestGamePage& learn = game.Activity("Learn");
    learn.Player()->PlaySound("intro");
    // Gives the sound time to start; the ASSERT then makes sure that the silence after GoBack
    // comes from leaving.
    game.Frames(2);
    ASSERT_TRUE(learn.Player()->NameSoundMap().at("intro")->IsPlaying());
    const int stopHintsBefore = learn.StopHintCalls;
    game.GoBack();
    // Only a rise is required, so leaving may remove the hint more than once.
    EXPECT_GT(learn.StopHintCalls, stopHintsBefore);
    EXPECT_FALSE(learn.Player()->NameSoundMap().at("intro")->IsPlaying());
    game.Seconds(10.0f);
    EXPECT_TRUE(learn.HintTimes.empty());
}

TEST(ShapesGamesPageBase, ActivitiesMakeTheMusicQuietAndTheSelectionBringsItBack) {
    Game game;
    game.GoTo("SelectGame");
    game.Seconds(1.0f);
    EXPECT_NEAR(game.Player().BackgroundMusicVolume(), 0.4f, 1e-3);
    game.GoTo("Learn");
    // The quiet level must be reached within half a second; the way back up to 0.4 is given a full
    // second.
    game.Seconds(0.5f);
    EXPECT_NEAR(game.Player().BackgroundMusicVolume(), 0.07f, 1e-3);
    game.GoBack();
    game.Seconds(1.0f);
    EXPECT_NEAR(game.Player().BackgroundMusicVolume(), 0.4f, 1e-3);
}

TEST(ShapesGamesPageBase, ScoreStepCountsTheRewardAtOnceAndOpensTheRewardsRoomAfterTheSound) {
    Game game;
    game.GoTo("SelectGame");
    game.GoTo("Learn");
    const int before = game.Options().RewardsCount();
    game.Activity("Learn").ShowScoreScreen(std::chrono::milliseconds(2000));
    // Read with no frame in between, so the reward has to be counted inside the call itself and
    // not when the timer fires.
    EXPECT_EQ(game.Options().RewardsCount(), before + 1);
    // The two checks at 1.9 s and 2.1 s enclose the 2 s delay.
    game.Seconds(1.9f);
    EXPECT_EQ(game.Rewards().Arrivals, 0);
    game.Seconds(0.2f);
    ASSERT_EQ(game.Rewards().Arrivals, 1);
    // The pointer form of any_cast yields null on another type, so wrong arguments fail the ASSERT
    // instead of throwing.
    const auto* args = std::any_cast<game::RewardsPageNavigationArgs>(&game.Rewards().LastArgs);
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->NextPage.Get(), &game.Page("Sort"));
    EXPECT_FALSE(args->IsBackNavigation);
    game.Seconds(0.5f);
    EXPECT_EQ(game.BackStack(), (std::vector<std::string>{"StartMenu", "SelectGame", "Learn", "Rewards"}));
}

TEST(ShapesGamesPageBase, LeavingDuringTheFinishingSoundKeepsTheRewardAndCancelsTheRewardsRoom) {
    Game game;
    game.GoTo("SelectGame");
    game.GoTo("Learn");
    const int before = game.Options().RewardsCount();
    game.Activity("Learn").ShowScoreScreen(std::chrono::milliseconds(2000));
    // Leaves a quarter of the way into the 2 s delay, then waits well past the moment the rewards
    // room would have opened.
    game.Seconds(0.5f);
    game.GoBack();
    game.Seconds(5.0f);
    EXPECT_EQ(game.Options().RewardsCount(), before + 1);
    EXPECT_EQ(game.Rewards().Arrivals, 0);
    EXPECT_TRUE(game.Object("SelectGame").ActiveSelf());
    // The score timer went with the page's deactivation, so a later visit is not taken away either.
    game.GoTo("Learn");
    game.Seconds(3.0f);
    EXPECT_EQ(game.Rewards().Arrivals, 0);
}

TEST(ShapesGamesPageBase, RewardCountPersistsAcrossScoreSteps) {
    Game game;
    game.GoTo("SelectGame");
    game.GoTo("Learn");
    game.Activity("Learn").ShowScoreScreen(std::chrono::milliseconds(100));
    game.Seconds(1.0f);
    game.GoTo("Sort");
    game.Activity("Sort").ShowScoreScreen(std::chrono::milliseconds(100));
    game.Seconds(1.0f);
    EXPECT_EQ(game.Rewards().Arrivals, 2);
    // A newly made provider has no count of its own from this game, so a 2 here has to come from
    // the store.
    EXPECT_EQ(game::OptionsProvider().RewardsCount(), 2) << "written through to the preference store";
}

namespace {
// A valid TasksManagerBase that is not of the kind the page accepts, used to trigger the rejection
// below.
class ForeignTasksManager : public QuillfernLib::Vantorra::TasksManagerBase {};
}  // namespace

TEST(ShapesGamesPageBase, SetTasksManagerRejectsOtherKindsAndKeepsItsManager) {
    Game game;
    TestGamePage& learn = game.Activity("Learn");
    const auto original = learn.ShapesGameTasksManager;
    // Both a foreign manager and null throw, and the old pointer must survive, so the check has to
    // come before the assignment. The accepted manager at the end shows that the setter does not
    // simply refuse everything.
    EXPECT_THROW(learn.SetTasksManager(std::make_shared<ForeignTasksManager>()), std::invalid_argument);
    EXPECT_THROW(learn.SetTasksManager(nullptr), std::invalid_argument);
    EXPECT_EQ(learn.ShapesGameTasksManager, original);

    auto hosted = std::make_shared<game::VantorraTasksManager>();
    learn.SetTasksManager(hosted);
    EXPECT_EQ(learn.ShapesGameTasksManager, hosted);
}

TEST(ShapesGamesPageBase, ArrivalGivesTheManagerThePageAndTheHomeButton) {
    Game game;
    TestGamePage& learn = game.Activity("Learn");
    // Assigned before the visit, since it is the arrival that hands the page to its manager. Sort
    // keeps its default manager and so its home button.
    learn.SetTasksManager(std::make_shared<game::VantorraTasksManager>());
    game.GoTo("SelectGame");
    game.GoTo("Learn");
    EXPECT_EQ(learn.ShapesGameTasksManager->GetPageBase(), &learn);
    // The hosted manager hides the page's own buttons.
    EXPECT_FALSE(learn.HomeButton->ActiveSelf());
    EXPECT_TRUE(game.Activity("Sort").HomeButton->ActiveSelf());
}

TEST(ShapesGamesPageBase, HostedManagerFinishesWithoutTheRewardsRoom) {
    Game game;
    TestGamePage& learn = game.Activity("Learn");
    learn.SetTasksManager(std::make_shared<game::VantorraTasksManager>());
    game.GoTo("SelectGame");
    game.GoTo("Learn");
    // The same call opens the rewards room under the default manager; here the wait is five times
    // the delay and the page must still be showing.
    learn.ShowScoreScreen(std::chrono::milliseconds(200));
    game.Seconds(1.0f);
    EXPECT_EQ(game.Rewards().Arrivals, 0);
    EXPECT_TRUE(game.Object("Learn").ActiveSelf());
}

TEST(ShapesGamesPageBase, CreationTakesTheApplicationsServices) {
    Game game;
    game.GoTo("Learn");
    TestGamePage& learn = game.Activity("Learn");
    // Compares identity: the page has to use the application's one player, not a player of its
    // own.
    EXPECT_EQ(learn.Player(), game::Application::Game()->AppMediaPlayer);
    ASSERT_NE(learn.Catalogue(), nullptr);
    EXPECT_EQ(learn.Catalogue()->GetAllShapes(), (std::vector<std::string>{"circle", "square"}));
}

TEST(ShapesGamesPageBase, StandaloneManagerStaysAndSaysWhyWhenItsPageOffersNoWayToTheRewardsRoom) {
    struct Case {
        const char* page;
        bool dropRewardsPage;
        const char* error;
    };
    const Case cases[] = {
        {"StartMenu", false, "ShapesGameTasksManager.OnGameFinish: the page is not a game page"},
        {"Learn", true, "ShapesGameTasksManager.OnGameFinish: no rewards page to go to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Game game;
        game.GoTo("SelectGame");
        // Activity is asked for only in the Learn case, because the start menu is not a game page.
        if (c.dropRewardsPage) game.Activity(c.page).RewardsPage.Reset();
        game::ShapesGameTasksManager manager;
        manager.SetPageBase(&game.Page(c.page));
        // Opened after the navigation, so the count covers just what OnGameFinish and the
        // following second log. Both failures are reported once in the log, not thrown, and leave
        // the back stack as it was.
        engine::LogCapture log;
        manager.OnGameFinish();
        game.Seconds(1.0f);
        EXPECT_EQ(log.Count(c.error), 1);
        EXPECT_EQ(game.Rewards().Arrivals, 0);
        EXPECT_EQ(game.BackStack(), (std::vector<std::string>{"StartMenu", "SelectGame"}));
    }
}
