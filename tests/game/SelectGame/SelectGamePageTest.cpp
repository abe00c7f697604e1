/*
 * Drives the game selection inside a small running game whose time the tests advance by seconds or
 * frames. The MenuButtonLockable tests hand AddButtons to the fixture, which puts two more buttons
 * under the selection page, then press one through HandleUsersAction and check which pages are
 * active during and after the move. The SelectGamePage tests use the plain fixture and check what
 * an arrival does to the rewards button and the music. Each test builds its own Game, so no back
 * stack carries over.
 */
#include <gtest/gtest.h>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/Pages/Widgets/UIButtonNavigateTo.h"
#include "engine/core/SceneObject.h"
#include "game/Pages/SelectGame/MenuButtonLockable.h"
#include "tests/game/FrameworkFixture.h"

using frameworktest::Game;
using QuillfernLib::Pages::UIButtonNavigateTo;

namespace {

// Two activity buttons on the game selection: "Plain" with nothing but the menu component, "Loading"
// with a navigate-to button of its own that moves behind the loading overlay.
void AddButtons(engine::SceneObject& root) {
    engine::SceneObject& select = *root.Find("SelectGame");
    auto* learn = root.Find("Learn")->GetComponent<QuillfernLib::Pages::PageBase>();
    auto* sort = root.Find("Sort")->GetComponent<QuillfernLib::Pages::PageBase>();

    engine::SceneObject& plain = engine::SceneObject::Create("Plain", &select);
    // TargetGamePage is set after AddComponent has returned, so the component can act on it only
    // later than its creation. The same goes for "Loading" below: its navigate-to button is added
    // after the menu component, yet the test expects one button there, not two.
    plain.AddComponent<game::MenuButtonLockable>().TargetGamePage =
        engine::Handle<QuillfernLib::Pages::PageBase>(learn);

    engine::SceneObject& loading = engine::SceneObject::Create("Loading", &select);
    loading.AddComponent<game::MenuButtonLockable>().TargetGamePage =
        engine::Handle<QuillfernLib::Pages::PageBase>(sort);
    auto& own = loading.AddComponent<UIButtonNavigateTo>();
    own.LoadTypyDefault = false;
    own.LoadTypy = QuillfernLib::Application::LoadPage::LoadingPage;
}

}  // namespace

TEST(MenuButtonLockable, AddsANavigateToButtonAimedAtItsActivity) {
    Game game({}, AddButtons);
    game.GoTo("SelectGame");
    engine::SceneObject& plain = game.Object("SelectGame/Plain");
    auto buttons = plain.GetComponents<UIButtonNavigateTo>();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->TargetPanel.Get(), &game.Object("Learn"));
    EXPECT_FALSE(buttons[0]->UseChildLock) << "no hold-to-unlock unless the scene asks for it";

    // At 0.1 s the target is active and no overlay is up, which tells a slide from a loading move.
    // The stack is compared only at 0.5 s.
    buttons[0]->HandleUsersAction();
    game.Seconds(0.1f);
    EXPECT_TRUE(game.Object("Learn").ActiveSelf());
    EXPECT_FALSE(game.Object("Loading Page").ActiveSelf()) << "the default move slides";
    game.Seconds(0.4f);
    EXPECT_EQ(game.BackStack(), (std::vector<std::string>{"StartMenu", "SelectGame", "Learn"}));
}

TEST(MenuButtonLockable, KeepsTheButtonItFindsAndItsLoadType) {
    Game game({}, AddButtons);
    game.GoTo("SelectGame");
    engine::SceneObject& loading = game.Object("SelectGame/Loading");
    auto buttons = loading.GetComponents<UIButtonNavigateTo>();
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->TargetPanel.Get(), &game.Object("Sort"));

    // The overlay has to be up after a single frame and gone again by itself within the next 2 s,
    // leaving only the target active of the three pages checked.
    buttons[0]->HandleUsersAction();
    game.Frames(1);
    EXPECT_TRUE(game.Object("Loading Page").ActiveSelf()) << "the button's own load type: behind the overlay";
    game.Seconds(2.0f);
    EXPECT_TRUE(game.Object("Sort").ActiveSelf());
    EXPECT_FALSE(game.Object("SelectGame").ActiveSelf());
    EXPECT_FALSE(game.Object("Loading Page").ActiveSelf());
}

TEST(SelectGamePage, ShowsTheRewardsButtonOnEveryVisit) {
    Game game;
    engine::SceneObject& rewards = game.Object("SelectGame/RewardsButton");
    rewards.SetActive(false);
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        game.GoTo("SelectGame");
        EXPECT_TRUE(rewards.ActiveSelf());
        // Hidden again before leaving, so that the check after GoBack proves the return from Learn
        // shows the button too, not just the way in from the start menu.
        rewards.SetActive(false);
        game.GoTo("Learn");
        game.GoBack();
        EXPECT_TRUE(rewards.ActiveSelf());
        game.GoBack();
    }
}

TEST(SelectGamePage, ArrivalFadesTheMusicToFourTenths) {
    Game game;
    // Starting from 0.1, below the target, makes the rise visible: right after GoTo the volume
    // must still be under 0.399, so a jump straight to 0.4 would fail.
    game.Player().TuneBackroundVolumeTo(0.1f, std::chrono::milliseconds(0));
    game.Seconds(0.2f);
    game.GoTo("SelectGame");
    EXPECT_LT(game.Player().BackgroundMusicVolume(), 0.4f - 1e-3f);
    game.Seconds(0.75f);
    EXPECT_NEAR(game.Player().BackgroundMusicVolume(), 0.4f, 1e-3);
}
