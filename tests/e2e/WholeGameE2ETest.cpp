/*
 * Plays the game through the harness with simulated touches and key presses, and checks after each
 * step which page is current. The test goes from the start menu to the game selection, opens five
 * activities in turn and leaves each with Escape. Escape then leads back to the start menu and at
 * last asks to quit. Time passes only through the harness, so each input is followed by a wait
 * before the page is read.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Pages/PageBase.h"
#include "engine/render/Camera.h"
#include "engine/ui/BoxCollider.h"

namespace {

using QuillfernLib::Pages::NavigationControllerBase;

// Gives an empty name when no page is open or the current one has gone, so comparisons fail
// instead of crashing.
std::string ShownPage() {
    auto* page = NavigationControllerBase::Pages.empty()
                     ? nullptr
                     : NavigationControllerBase::Pages[static_cast<std::size_t>(
                                                           NavigationControllerBase::CurrentPageIndex)]
                           .Get();
    return page ? page->GetSceneObject().Name() : std::string();
}

void Tap(e2e::GameHarness& game, const std::string& path) {
    engine::SceneObject* obj = game.Find(path);
    // A fatal failure returns from Tap only; the calling test runs on.
    ASSERT_NE(obj, nullptr) << path;
    engine::Vector3 world = obj->GetTransform().Position();
    // Aims at the collider's centre, which can differ from the object's own position.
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

    for (const char* activity :
         {"LearnButton", "SortButton", "IdentifyButton", "FindButton", "MemoryButton"}) {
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
