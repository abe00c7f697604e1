// The start menu's links wired at creation: hidden when the entry point shows no external links,
// the more-games button turned into a hold-to-unlock button, the rate button asking the platform
// bridge; and the game selection offering the promotional queue on its first arrival only.

#include <gtest/gtest.h>

#include "QuillfernLib/ChildLock/Widgets/UIButtonLockable.h"
#include "QuillfernLib/Pages/Widgets/UIButtonNavigateTo.h"
#include "QuillfernLib/Popup/Notifications/NotifyManager.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "game/Pages/StartMenu/StartMenuPage.h"
#include "tests/game/FrameworkFixture.h"
#include "tests/lib/NativePlugins/RecordingNativePlugin.h"

using frameworktest::Game;
using QuillfernLib::ChildLock::UIButtonLockable;
using QuillfernLib::Pages::UIButtonNavigateTo;

namespace {

// A second menu page "Menu" with the three link buttons, the more-games one aimed at "Learn" as a
// scene would aim it at the more-games page.
std::function<void(engine::SceneObject&)> MenuWithLinks(bool showExternalLinks) {
    // The flag is captured by value because the returned function runs after this one has ended.
    return [showExternalLinks](engine::SceneObject& root) {
        root.GetComponent<QuillfernLib::Application::EntryPointBase>()->ShowExternalLinks = showExternalLinks;
        // An empty prefab is enough, since the tests compare which template a button holds and do
        // not look inside it.
        root.GetComponent<QuillfernLib::Application::EntryPointBase>()->ChildLockTemplate =
            engine::Prefab::Make("Balloon", [](engine::SceneObject&) {});
        engine::SceneObject& page = engine::SceneObject::Create("Menu", &root);
        page.AddComponent<engine::UIPanel>();
        // The page component is added before its handles are filled, so the links can be hidden or
        // rewired only after the lines below have set them.
        auto& menu = page.AddComponent<game::StartMenuPage>();
        engine::SceneObject& more = engine::SceneObject::Create("MoreGamesButton", &page);
        more.AddComponent<UIButtonNavigateTo>().TargetPanel =
            engine::Handle<engine::SceneObject>(root.Find("Learn"));
        engine::SceneObject& rate = engine::SceneObject::Create("RateButton", &page);
        rate.AddComponent<UIButtonLockable>().UseChildLock = true;
        engine::SceneObject& next = engine::SceneObject::Create("NextStepButton", &page);
        menu.MoreGames = engine::Handle<engine::SceneObject>(more);
        menu.RateThisApp = engine::Handle<engine::SceneObject>(rate);
        menu.NextStepButton = engine::Handle<engine::SceneObject>(next);
        for (engine::SceneObject* link : {&more, &rate, &next}) menu.ExternalLinks.emplace_back(*link);
    };
}

// A notification that is always willing to be shown, so the count depends on the queue alone.
class CountingNotify : public QuillfernLib::Popup::NotifyHelperBase {
  public:
    int shown = 0;
    void Init() override {}
    bool ShowPopUp() override {
        ++shown;
        return true;
    }
    bool NeedShowPopUp() const override { return true; }
    void UnloadResoursesIfNotShowed() override {}
};

}  // namespace

TEST(StartMenuLinks, AreHiddenWhenTheEntryPointShowsNoExternalLinks) {
    for (const bool show : {true, false}) {
        SCOPED_TRACE(show);
        // Declared before the game so that it exists while the game is created and is destroyed
        // after it.
        nativetest::RecordingBridge bridge;
        Game game({}, MenuWithLinks(show));
        game.GoTo("Menu");
        for (const char* link : {"Menu/MoreGamesButton", "Menu/RateButton", "Menu/NextStepButton"}) {
            // Comparing with the flag checks both directions: links stay visible when shown and
            // are hidden otherwise.
            EXPECT_EQ(game.Object(link).ActiveSelf(), show) << link;
        }
    }
}

TEST(StartMenuLinks, TheMoreGamesButtonBecomesALockedWayToThePublisherPage) {
    nativetest::RecordingBridge bridge;
    Game game({}, MenuWithLinks(true));
    game.GoTo("Menu");
    engine::SceneObject& more = game.Object("Menu/MoreGamesButton");
    EXPECT_EQ(more.GetComponent<UIButtonNavigateTo>(), nullptr) << "no way to the page the scene aimed it at";
    auto buttons = more.GetComponents<UIButtonLockable>();
    // Exactly one button must remain, as a second would answer the same press. The check is an
    // assertion because the lines below index the first element.
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_TRUE(buttons[0]->UseChildLock);
    EXPECT_EQ(buttons[0]->ChildLockTemplate, game::Application::Game()->ChildLockTemplate);
    // The action is called directly, so the test does not have to perform the hold that unlocks
    // the button.
    buttons[0]->HandleUsersAction();
    // Half a second gives a page change time to happen; Menu still active and Learn still inactive
    // then show that the press did not navigate.
    game.Seconds(0.5f);
    EXPECT_EQ(bridge.Calls(), (std::vector<std::string>{"ShowPublisherApps"}));
    EXPECT_TRUE(game.Object("Menu").ActiveSelf());
    EXPECT_FALSE(game.Object("Learn").ActiveSelf());
}

TEST(StartMenuLinks, TheRateButtonAsksForTheRatingPage) {
    nativetest::RecordingBridge bridge;
    Game game({}, MenuWithLinks(true));
    game.GoTo("Menu");
    game.Object("Menu/RateButton").GetComponent<UIButtonLockable>()->HandleUsersAction();
    // Comparing the whole list also rules out a repeated call or a call of another kind.
    EXPECT_EQ(bridge.Calls(), (std::vector<std::string>{"RateThisApp"}));
}

TEST(SelectGamePromotions, TheQueueRunsOnTheFirstArrivalOnly) {
    Game game;
    auto notify = std::make_shared<CountingNotify>();
    auto& queue = *game::Application::Game()->PromoNotifyManager;
    queue.Notifies.push_back(notify);
    queue.Init();
    game.GoTo("SelectGame");
    EXPECT_EQ(notify->shown, 1);
    // The notification is queued again so that there is something to offer on the second arrival.
    // Without it, a count of 1 could simply mean that the queue was empty.
    queue.Notifies.push_back(notify);
    game.GoBack();
    game.GoTo("SelectGame");
    EXPECT_EQ(notify->shown, 1) << "the queue offers its notifications once per start";
    // The flag is static and outlives this game, so it is reset for the tests that follow.
    QuillfernLib::Popup::NotifyManager::PopUpIsShowing = false;
}
