#include <gtest/gtest.h>

#include "GameHarness.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Pages/PageBase.h"
#include "engine/render/Camera.h"
#include "engine/ui/BoxCollider.h"

namespace {

using QuillfernLib::Pages::NavigationControllerBase;

std::string ShownPage() {
    auto* page = NavigationControllerBase::Pages.empty()
                     ? nullptr
                     : NavigationControllerBase::Pages[static_cast<std::size_t>(NavigationControllerBase::CurrentPageIndex)].Get();
    return page ? page->GetSceneObject().Name() : std::string();
}

void Tap(e2e::GameHarness& game, const std::string& path) {
    engine::SceneObject* obj = game.Find(path);
    ASSERT_NE(obj, nullptr) << path;
    engine::Vector3 world = obj->GetTransform().Position();
    if (auto* collider = obj->GetComponent<engine::BoxCollider>()) world = collider->WorldBounds().Center();
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    game.backend->TouchDown(0, {s.x, s.y});
    game.Seconds(0.05);
    game.backend->TouchUp(0, {s.x, s.y});
    game.Seconds(0.05);
}

}  // namespace

TEST(WholeGameEndToEnd, EscapeLeadsBackFromEveryPageToTheStartMenuAndOutOfTheGame) {
    e2e::GameHarness game;
    if (!e2e::GameHarness::HaveResources()) GTEST_SKIP() << "Resources/ was not generated";
    game.Seconds(1.5);
    ASSERT_EQ(ShownPage(), "StartMenu");
    Tap(game, "StartMenu/Content/PlayButton");
    game.Seconds(1.0);
    ASSERT_EQ(ShownPage(), "SelectGame");

    for (const char* activity : {"LearnButton", "SortButton", "IdentifyButton", "FindButton", "MemoryButton"}) {
        SCOPED_TRACE(activity);
        engine::SceneObject* button = game.Find("SelectGame")->FindInDescendants(activity);
        ASSERT_NE(button, nullptr);
        Tap(game, button->Path().substr(std::string("Root/").size()));
        game.Seconds(1.2);
        EXPECT_NE(ShownPage(), "SelectGame") << "the activity opened";
        game.backend->KeyPress(engine::KeyCode::Escape);
        game.Seconds(1.0);
        EXPECT_EQ(ShownPage(), "SelectGame") << "Escape went back to the game selection";
    }
    game.backend->KeyPress(engine::KeyCode::Escape);
    game.Seconds(1.0);
    EXPECT_EQ(ShownPage(), "StartMenu");
    EXPECT_FALSE(engine::Application::isQuitRequested());
    game.backend->KeyPress(engine::KeyCode::Escape);
    game.Seconds(0.1);
    EXPECT_TRUE(engine::Application::isQuitRequested()) << "Escape on the start menu leaves the game";
}

#include <map>

#include "engine/prefs/PlayerPrefs.h"
#include "game/Pages/MemoryGame/Card.h"

namespace {

// Plays the memory page to its end by matching the cards' answers pair by pair.
void PlayMemory(e2e::GameHarness& game) {
    for (int round = 0; round < 40 && ShownPage() == "MemoryGame"; ++round) {
        std::map<std::string, std::vector<engine::SceneObject*>> open;
        for (auto* card : game.Find("MemoryGame/Cards")->GetComponentsInChildren<game::Card>()) {
            if (!card->IsSolved && card->IsClosed && !card->IsAnimated) open[card->Answer].push_back(&card->GetSceneObject());
        }
        bool tapped = false;
        for (auto& [answer, cards] : open) {
            if (cards.size() < 2) continue;
            // Taps during a card's turn are ignored: let each one finish.
            Tap(game, cards[0]->Path().substr(5));
            game.Seconds(1.0);
            Tap(game, cards[1]->Path().substr(5));
            game.Seconds(2.0);
            tapped = true;
            break;
        }
        if (!tapped) game.Seconds(1.0);  // the next grid is popping in, or the finish is playing
    }
}

}  // namespace

TEST(WholeGameEndToEnd, FromTheStartMenuThroughMemoryToTheRewardsRoomAndTheNextGame) {
    const std::string prefs = e2e::GameHarness::FreshPrefs();
    {
        e2e::GameHarness game(prefs);
        if (!e2e::GameHarness::HaveResources()) GTEST_SKIP() << "Resources/ was not generated";
        game.Seconds(1.5);
        Tap(game, "StartMenu/Content/PlayButton");
        game.Seconds(1.0);
        engine::SceneObject* memory = game.Find("SelectGame")->FindInDescendants("MemoryButton");
        ASSERT_NE(memory, nullptr);
        Tap(game, memory->Path().substr(5));
        game.Seconds(1.0);
        ASSERT_EQ(ShownPage(), "MemoryGame");
        game.Seconds(4.0);  // the intro

        PlayMemory(game);

        game.Seconds(8.0);  // the finish, then the move to the rewards room
        ASSERT_EQ(ShownPage(), "Rewards");
        const int intro = game.TraceIndex({"\"sound\"", "started", "memory_intro"});
        const int finish = game.TraceIndex({"\"sound\"", "started", "memory_finish"});
        const int reward = game.TraceIndex({"\"pref\"", "RewardsCountValue", "\"value\":1"});
        const int toRewards = game.TraceIndex({"\"navigate\"", "\"to\":\"Rewards\""});
        EXPECT_GE(intro, 0);
        EXPECT_GT(finish, intro);
        EXPECT_GT(reward, intro) << "the reward is counted at the finish";
        EXPECT_GT(toRewards, reward) << "the rewards room comes after the reward was counted";


        game.Seconds(1.5);  // the gift box drops in
        engine::SceneObject* box = game.Find("Rewards")->FindInDescendants("GiftBox");
        ASSERT_NE(box, nullptr);
        Tap(game, box->Path().substr(5));
        game.Seconds(4.0);  // the box opens and the toy flies home
        engine::SceneObject* next = game.Find("Rewards")->FindInDescendants("NextGameButton");
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(next->ActiveInHierarchy()) << "the next-game button is offered";
        Tap(game, next->Path().substr(5));
        game.Seconds(1.5);
        // The activities follow each other in a ring; memory's next one is the learn activity.
        EXPECT_EQ(ShownPage(), "LearnGame");
    }
    // A second run continues from the stored state.
    e2e::GameHarness again(prefs);
    again.Seconds(1.5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LaunchCountValue", -1), 2);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("RewardsCountValue"));
}
