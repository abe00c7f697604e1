/*
 * Drives page moves through the navigation controller and the entry point and compares the
 * recorded callbacks with the expected order. A slide records From and To at once and both
 * completed callbacks at its end; a move behind the overlay swaps the pages after the overlay has
 * been drawn and completes after the page's loaded event. One move runs at a time, so most cases
 * let the start-up and each move finish before asking for the next. The entry point cases at the
 * end cover focus, launch counting and screen quality, which depend on process-wide state that has
 * to be set before the game is built.
 */
#include <gtest/gtest.h>

#include "NavigationFixture.h"
#include "engine/core/Destroy.h"
#include "tests/support/TempFolder.h"

using namespace navtest;

namespace {

// Drops what the start-up wrote, so each case reads only its own move.
void Settle(Game& g) {
    g.Seconds(1.2f);
    Calls().clear();
}

}  // namespace

TEST(Navigation, StartUpDeactivatesPagesAndShowsTheStartPage) {
    Game g;
    // One frame is enough for the start page to be shown and to be on the stack; its callbacks
    // finish later, after the loading wait.
    g.Frames(1);
    EXPECT_TRUE(g.root->Find("Start")->ActiveSelf());
    EXPECT_FALSE(g.root->Find("A")->ActiveSelf());
    EXPECT_FALSE(g.root->Find("B")->ActiveSelf());
    EXPECT_EQ(NavigationControllerBase::Pages.size(), 1u);
    g.Seconds(1.2f);
    // Without a splash screen the start page's loaded event starts the application.
    EXPECT_EQ(g.Joined(), "Start.To Start.Loaded Start.ToCompleted");
    EXPECT_EQ(EntryPointBase::Options->LaunchCount(), 1);
}

TEST(Navigation, SlideCallsTheCallbacksInOrderAndTakes300Ms) {
    Game g;
    Settle(g);
    // A shared pointer makes identity testable: comparing it later proves that the same object
    // arrived, not just an equal number.
    auto args = std::make_shared<int>(42);
    g.Nav().NavitageTo(&g.Page("A"), NavigationArgs(args), LoadPage::Scrolling);
    EXPECT_EQ(g.Joined(), "Start.From A.To");
    EXPECT_TRUE(g.root->Find("A")->ActiveSelf());
    // The new page starts one full screen width to the right and slides to zero while the old one
    // leaves to the left.
    EXPECT_FLOAT_EQ(g.root->Find("A")->GetTransform().LocalPosition().x,
                    static_cast<float>(engine::Screen::width()));
    g.Frames(9);  // 0.15 s: half way
    EXPECT_NEAR(g.root->Find("A")->GetTransform().LocalPosition().x, engine::Screen::width() / 2.0f, 40.0f);
    EXPECT_NEAR(g.root->Find("Start")->GetTransform().LocalPosition().x, -engine::Screen::width() / 2.0f,
                40.0f);
    // 9 + 12 frames are 0.35 s, just past the end of the 0.3 s slide.
    g.Frames(12);
    EXPECT_EQ(g.Joined(), "Start.From A.To Start.FromCompleted A.ToCompleted");
    EXPECT_FALSE(g.root->Find("Start")->ActiveSelf());
    EXPECT_EQ(g.root->Find("A")->GetTransform().LocalPosition().x, 0.0f);
    // The hidden page is put back to zero as well, so it does not keep the off-screen position it
    // slid to.
    EXPECT_EQ(g.root->Find("Start")->GetTransform().LocalPosition().x, 0.0f);
    // The pointer form of any_cast gives null on a wrong type, so the test stops here instead of
    // throwing on the next line.
    ASSERT_NE(std::any_cast<std::shared_ptr<int>>(&g.Page("A").lastArgs), nullptr);
    EXPECT_EQ(std::any_cast<std::shared_ptr<int>>(g.Page("A").lastArgs), args) << "arguments pass untouched";
    EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 1);
}

TEST(Navigation, RequestsDuringAMoveAreDropped) {
    Game g;
    Settle(g);
    g.Nav().NavitageTo(&g.Page("A"));
    // Five frames are about 0.08 s, so both requests below fall into the running slide. The later
    // wait shows that they are lost and not carried out afterwards.
    g.Frames(5);
    g.Nav().NavitageTo(&g.Page("B"));
    g.Nav().GoBack();
    g.Seconds(0.5f);
    EXPECT_EQ(g.Joined(), "Start.From A.To Start.FromCompleted A.ToCompleted");
    EXPECT_EQ(NavigationControllerBase::Pages.size(), 2u);
}

TEST(Navigation, BackRestoresThePreviousPageWithItsArgumentAndPopsTheStack) {
    Game g;
    Settle(g);
    g.Nav().NavitageTo(&g.Page("A"));
    g.Seconds(0.5f);
    Calls().clear();
    g.Nav().GoBack(NavigationArgs(std::string("back")));
    g.Seconds(0.5f);
    EXPECT_EQ(g.Joined(), "A.From Start.To A.FromCompleted Start.ToCompleted");
    EXPECT_EQ(std::any_cast<std::string>(g.Page("Start").lastArgs), "back");
    EXPECT_EQ(NavigationControllerBase::Pages.size(), 1u);
    EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 0);
    EXPECT_FLOAT_EQ(g.root->Find("Start")->GetTransform().LocalPosition().x, 0.0f);
}

// The stack and the pop-ups are checked before any frame runs: GoToStartPage clears them in the
// call itself, and only the slide takes time. A is dropped without any callback, since it was not
// the visible page.
TEST(Navigation, HomeLeavesOnlyTheStartPageAtOnce) {
    Game g;
    Settle(g);
    g.Nav().NavitageTo(&g.Page("A"));
    g.Seconds(0.5f);
    g.Nav().NavitageTo(&g.Page("B"));
    g.Seconds(0.5f);
    g.OpenPopUp("B", "Pop");
    Calls().clear();
    g.Nav().GoToStartPage();
    EXPECT_EQ(NavigationControllerBase::Pages.size(), 1u);
    EXPECT_EQ(NavigationControllerBase::CurrentPageIndex, 0);
    EXPECT_TRUE(g.Page("B").PopUps().empty()) << "pop-ups go without their animation";
    EXPECT_EQ(g.root->Find("B/Pop"), nullptr);
    g.Seconds(0.5f);
    EXPECT_EQ(g.Joined(), "B.From Start.To B.FromCompleted Start.ToCompleted");
}

// Walks Escape through its whole order of precedence: newest pop-up, older pop-up, previous page,
// quit. Each press handles one step.
TEST(Navigation, EscapeClosesPopUpsNewestFirstThenGoesBackThenQuits) {
    Game g;
    Settle(g);
    g.Nav().NavitageTo(&g.Page("A"));
    g.Seconds(0.5f);
    g.OpenPopUp("A", "Old");
    g.OpenPopUp("A", "New");
    Calls().clear();

    g.Escape();
    // Close stores its callback and a later Update runs it, so the pop-up object needs these extra
    // frames before it is gone.
    g.Frames(2);
    EXPECT_EQ(g.Joined(), "New.Close");
    EXPECT_EQ(g.root->Find("A/New"), nullptr) << "destroyed once closed";
    EXPECT_NE(g.root->Find("A/Old"), nullptr);
    g.Escape();
    g.Frames(2);
    g.Escape();
    g.Seconds(0.5f);
    EXPECT_EQ(g.Joined(), "New.Close Old.Close A.From Start.To A.FromCompleted Start.ToCompleted");
    EXPECT_FALSE(engine::Application::isQuitRequested());

    engine::LogCapture capture;
    // Start is now the sole page on the stack and has no pop-up, so there is nothing left to close
    // or go back to.
    g.Escape();
    EXPECT_TRUE(engine::Application::isQuitRequested());
    EXPECT_TRUE(capture.Contains("quit"));
}

TEST(Navigation, APopUpDestroyedOnItsOwnDoesNotSwallowTheNextBackMove) {
    Game g;
    Settle(g);
    g.Nav().NavitageTo(&g.Page("A"));
    g.Seconds(0.5f);
    TestPopUp& popUp = g.OpenPopUp("A", "Gone");
    // The object is destroyed without a call to Close, and the test leaves the page's pop-up list
    // alone. The next Escape has to pass over the dead entry and go back on the first press.
    engine::Destroy(&popUp.GetSceneObject());
    g.Frames(1);
    Calls().clear();
    g.Escape();
    g.Seconds(0.5f);
    EXPECT_EQ(g.Joined(), "A.From Start.To A.FromCompleted Start.ToCompleted");
}

TEST(Navigation, LoadingPageMoveSwapsBehindTheOverlayAndWaitsForTheLoadedEvent) {
    Game g;
    Settle(g);
    g.Nav().NavitageTo(&g.Page("A"), LoadPage::LoadingPage);
    engine::SceneObject* overlay = EntryPointBase::Loading.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Name(), "Loading Page");
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(g.Joined(), "") << "nothing moves before the overlay has been drawn";
    // Two frames let the overlay be drawn and the pages swap behind it. A.ToCompleted is still
    // missing, because it waits for A.Loaded.
    g.Frames(2);
    EXPECT_EQ(g.Joined(), "Start.From A.To Start.FromCompleted");
    EXPECT_FALSE(g.root->Find("Start")->ActiveSelf());
    g.Nav().NavitageTo(&g.Page("B"));  // dropped: the new page has not loaded yet
    // Together with the two frames above this is about 0.93 s, just short of the one-second wait;
    // the next 0.2 s go past it.
    g.Seconds(0.9f);
    EXPECT_TRUE(overlay->ActiveSelf()) << "the overlay stays for the page's loading wait";
    g.Seconds(0.2f);
    EXPECT_EQ(g.Joined(), "Start.From A.To Start.FromCompleted A.Loaded A.ToCompleted");
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_EQ(NavigationControllerBase::Pages.size(), 2u);
}

// With no overlay there is no drawn frame to wait for, so the swap happens inside the call and one
// line is logged. The loading wait still applies, and the lock must be released after it or the
// GoBack below would be dropped.
TEST(Navigation, LoadingPageMoveWithoutAnOverlaySwitchesDirectlyAndUnlocks) {
    Game g({}, /*withOverlay=*/false);
    Settle(g);
    engine::LogCapture capture;
    g.Nav().NavitageTo(&g.Page("A"), LoadPage::LoadingPage);
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(g.Joined(), "Start.From A.To Start.FromCompleted");
    g.Seconds(1.2f);
    EXPECT_FALSE(g.Nav().IsNavigationRunning());
    g.Nav().GoBack();
    g.Seconds(0.5f);
    EXPECT_TRUE(g.root->Find("Start")->ActiveSelf());
}

TEST(Navigation, NegativeWaitTimeBehavesAsOneSecond) {
    Game g;
    Settle(g);
    // The page replaces the negative value with 1 and keeps it in the field, as the last check
    // shows. The two waits bracket that second at 0.9 s and 1.2 s.
    g.Page("A").WaitTimeLoadScreen = -3.0f;
    g.Nav().NavitageTo(&g.Page("A"), LoadPage::LoadingPage);
    g.Seconds(0.9f);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "A.Loaded"), 0);
    g.Seconds(0.3f);
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "A.Loaded"), 1);
    EXPECT_FLOAT_EQ(g.Page("A").WaitTimeLoadScreen, 1.0f);
}

TEST(Navigation, ReturningToTheStartPageStartsTheApplicationAgainWithoutASplash) {
    Game g;
    int started = 0;
    g.Frames(1);
    // Set after the first frame but before the loaded event at about one second, so the very first
    // start is counted too.
    g.entry->AppStarted = [&] { ++started; };
    g.Seconds(1.2f);
    EXPECT_EQ(started, 1);
    g.Nav().NavitageTo(&g.Page("A"), LoadPage::LoadingPage);
    g.Seconds(1.5f);
    // Goes back through the overlay because that way raises the loaded event, which is what starts
    // the application; a slide records no such event.
    g.Nav().GoBack(NavigationArgs{}, LoadPage::LoadingPage);
    g.Seconds(1.5f);
    EXPECT_EQ(started, 2);
}

TEST(EntryPoint, FocusRunsTheReturnFromStoreActionOnce) {
    Game g;
    g.Frames(1);
    int runs = 0;
    g.runner.SendFocus(true);
    g.Frames(1);
    // Armed while the application already has focus, so arming alone must not run the action.
    // Losing focus must not run it either; the next gain does, and uses it up.
    g.entry->ArmReturnFromStore([&] { ++runs; });
    g.runner.SendFocus(false);
    g.Frames(1);
    EXPECT_EQ(runs, 0);
    g.runner.SendFocus(true);
    g.Frames(1);
    g.runner.SendFocus(true);
    g.Frames(1);
    EXPECT_EQ(runs, 1);
}

TEST(EntryPoint, LaunchCountGrowsByOnePerStart) {
    const testsupport::TempFolder folder("launch-count");
    const std::string prefs = (folder / "prefs").string();
    {
        // The inner scope ends the first game before the second start opens the same file. Game
        // empties the file when it is built, so this count begins at 1.
        Game g({}, true, prefs);
        g.Frames(1);
        EXPECT_EQ(EntryPointBase::Options->LaunchCount(), 1);
    }
    // A second start with the same preference file, read back from disk.
    engine::PlayerPrefs::SetFilePath(prefs);
    // Built by hand because another Game would delete the preferences and the count would be 1
    // again. Adding the root wakes the entry point, so the launch is counted without running a
    // frame.
    engine::Runner runner;
    auto tree = engine::SceneObject::CreateDetached("Root");
    tree->AddComponent<TestEntryPoint>();
    runner.GetScene().AddRoot(std::move(tree));
    EXPECT_EQ(EntryPointBase::Options->LaunchCount(), 2);
}

TEST(EntryPoint, SmallScreensLowerTheQualityOnce) {
    struct Case {
        int width;
        int expectedDrop;
    };
    // 800 is the last width that lowers the level and 801 the first that does not.
    for (const Case c : {Case{800, 1}, Case{801, 0}, Case{640, 1}}) {
        SCOPED_TRACE(c.width);
        // Quality level and screen size outlive a game, so both are set again for each case,
        // before the constructor reads them.
        engine::QualitySettings::SetQualityLevel(3);
        engine::Screen::SetSize(c.width, 600);
        {
            Game g;
            EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 3 - c.expectedDrop);
        }
        engine::Screen::SetSize(1920, 1200);
    }
}
