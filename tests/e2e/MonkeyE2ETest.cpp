// A seeded monkey: random taps on whatever can be touched, random points, drags, holds, Escape and
// waits, across every page the taps reach. After each burst Escape must lead back to the start menu.
#include <gtest/gtest.h>

#include <iostream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Pages/PageBase.h"
#include "engine/core/Log.h"
#include "engine/driver/Driver.h"
#include "engine/platform/Screen.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UICamera.h"

namespace {

using QuillfernLib::Pages::NavigationControllerBase;
using json = nlohmann::json;

std::string ShownPage() {
    if (NavigationControllerBase::Pages.empty()) return {};
    auto* page =
        NavigationControllerBase::Pages[static_cast<std::size_t>(NavigationControllerBase::CurrentPageIndex)]
            .Get();
    return page ? page->GetSceneObject().Name() : std::string();
}

// Screen centres of every collider a finger could touch now.
std::vector<engine::Vector2> Touchable(engine::SceneObject& root) {
    std::vector<engine::Vector2> points;
    for (engine::BoxCollider* c : root.GetComponentsInChildren<engine::BoxCollider>()) {
        if (!c->IsActiveAndEnabled()) continue;
        const engine::BoxCollider::Bounds b = c->WorldBounds();
        points.push_back(
            engine::UICamera::WorldToScreenForLayer((b.min + b.max) * 0.5f, c->GetSceneObject().Layer()));
    }
    return points;
}

TEST(MonkeyEndToEnd, RandomPlayAlwaysFindsItsWayBackToTheStartMenu) {
    e2e::GameHarness game;
    if (!e2e::GameHarness::HaveResources()) GTEST_SKIP() << "Resources/ was not generated";
    engine::LogCapture quiet;
    engine::Driver& driver = game.Driver();
    std::mt19937 random(2026);
    const auto between = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
    const auto point = [&] {
        return std::to_string(between(0, engine::Screen::width())) + " " +
               std::to_string(between(0, engine::Screen::height()));
    };
    const auto run = [&](const std::string& line) {
        const json a = json::parse(driver.Execute(line), nullptr, false);
        ASSERT_TRUE(a.is_object()) << line;
        // Some taps land where nothing is active: those may be refused, nothing else.
        if (a["ok"] != true) {
            EXPECT_NE(a["error"].get<std::string>().find("is not active"), std::string::npos) << line;
        }
    };

    game.Seconds(1.5);
    ASSERT_EQ(ShownPage(), "StartMenu");
    std::set<std::string> visited{"StartMenu"};
    constexpr int Rounds = 10;
    constexpr int ActionsPerRound = 30;
    int actions = 0;
    for (int round = 0; round < Rounds; ++round) {
        for (int i = 0; i < ActionsPerRound; ++i, ++actions) {
            const std::vector<engine::Vector2> targets = Touchable(*game.root);
            const auto target = [&] {
                if (targets.empty()) return point();
                const engine::Vector2 p =
                    targets[static_cast<std::size_t>(between(0, int(targets.size()) - 1))];
                return std::to_string(p.x) + " " + std::to_string(p.y);
            };
            const int kind = between(0, 99);
            std::string line;
            if (kind < 45) {
                line = "tap " + target();
            } else if (kind < 58) {
                line = "tap " + point();
            } else if (kind < 72) {
                line = "drag " + target() + " " + point() + " 0.3";
            } else if (kind < 76) {
                line = "hold " + target() + " 2.2";
            } else if (kind < 84) {
                // Escape on the start menu would leave the game: the monkey stays in it.
                line = ShownPage() == "StartMenu" ? "wait 0.2" : "key escape";
            } else if (kind < 97) {
                line = "wait " + std::to_string(between(1, 30) / 10.0);
            } else {
                line = "touch down 3 " + point();
                run(line);
                run("tap " + target());
                line = "touch up 3 " + point();
            }
            SCOPED_TRACE(line);
            run(line);
            ASSERT_FALSE(engine::Application::isQuitRequested()) << "after " << line;
            visited.insert(ShownPage());
            if (HasFailure()) return;
        }
        // Back to the start menu, as a parent would: Escape until it shows, never more than a few.
        int escapes = 0;
        while (ShownPage() != "StartMenu" && escapes < 8) {
            run("key escape");
            run("wait 1.2");
            ++escapes;
        }
        ASSERT_EQ(ShownPage(), "StartMenu") << "round " << round << ", " << escapes << " escapes";
        ASSERT_FALSE(engine::Application::isQuitRequested());
    }
    std::string pages;
    for (const std::string& p : visited) pages += " " + p;
    std::cout << "[ info ] " << actions << " monkey actions in " << Rounds << " rounds, "
              << game.backend->Now() << " s of game time; pages:" << pages << "\n";
    // The fixed seed reaches most of the game: if it stops doing so, the monkey tests too little.
    EXPECT_GE(visited.size(), 6u) << pages;
}

}  // namespace
