#pragma once
// The rewards room in the real game, headless: visits from a menu, from a finished activity or as a
// way back, with a chosen number of rewards earned, and what the room does then.

#include <cstdlib>
#include <string>
#include <vector>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/HandHint/TapHandHint.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Pages/PageBase.h"
#include "engine/animation/Animator.h"
#include "engine/backend/Backend.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "game/Pages/Rewards/BoxAnimation.h"
#include "game/Pages/Rewards/LightAnimation.h"
#include "game/Pages/Rewards/Reward.h"
#include "game/Pages/Rewards/RewardsPage.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/OptionsProvider.h"
#include "game/TasksManagers/RewardsPageNavigationArgs.h"
#include "tests/e2e/GameRunFixture.h"

namespace rewardstest {

using e2e::json;
using QuillfernLib::Pages::NavigationControllerBase;

// How the room is reached: from a menu (no arguments), from a finished activity, or going back to
// it with IsBackNavigation.
enum class Visit { Menu, Activity, Back };

inline const char* VisitName(Visit v) {
    switch (v) {
        case Visit::Menu:
            return "menu";
        case Visit::Activity:
            return "activity";
        case Visit::Back:
            return "back";
    }
    return "?";
}

class RewardsRoomTest : public e2e::GameRunTest {
  protected:
    static constexpr int N1 = 10;
    static constexpr int N = 20;

    void SetUp() override {
        GameRunTest::SetUp();
        if (IsSkipped()) return;
        auto options = Options();
        options.splash = false;
        Start(options);
        Command("wait 1.3");
    }

    engine::SceneObject* Object(const std::string& path) {
        return run->GetBackend().GetRunner().GetScene().FindByPath("Root/" + path);
    }
    bool Active(const std::string& path) {
        engine::SceneObject* o = Object(path);
        return o && o->ActiveInHierarchy();
    }
    game::RewardsPage& Page() { return *Object("Rewards")->GetComponent<game::RewardsPage>(); }
    game::OptionsProvider& Store() { return *game::Application::Game()->AppOptions; }
    QuillfernLib::Pages::PageBase* PageNamed(const std::string& name) {
        engine::SceneObject* o = Object(name);
        return o ? o->GetComponent<QuillfernLib::Pages::PageBase>() : nullptr;
    }
    static double Now() { return engine::Time::realtimeSinceStartup(); }
    void Wait(double seconds) { Command("wait " + std::to_string(seconds)); }

    // Opens a page as its buttons would (the default load type) and lets the slide end.
    void Open(const std::string& page) {
        QuillfernLib::Application::EntryPointBase::NavigationController->NavitageTo(PageNamed(page));
        Wait(0.4);
    }

    // Opens the room with `count` rewards earned. From an activity the count is raised at the end of
    // the activity, as its score step does, and the arguments offer `nextGame`.
    void VisitRoom(int count, Visit visit, const std::string& nextGame = "LearnGame") {
        Store().SetRewardsCount(visit == Visit::Activity ? count - 1 : count);
        auto* navigation = QuillfernLib::Application::EntryPointBase::NavigationController;
        if (visit == Visit::Activity) Store().SetRewardsCount(Store().RewardsCount() + 1);
        arrival = Now();
        if (visit == Visit::Menu) {
            navigation->NavitageTo(&Page());
        } else {
            navigation->NavitageTo(&Page(),
                                   game::RewardsPageNavigationArgs(
                                       engine::Handle<QuillfernLib::Pages::PageBase>(PageNamed(nextGame)),
                                       visit == Visit::Back));
        }
    }

    int ActiveToys() {
        int n = 0;
        for (const auto& toy : Page().AllRewards()) n += toy->GetSceneObject().ActiveSelf() ? 1 : 0;
        return n;
    }
    game::Reward& Toy(int i) { return *Page().AllRewards().at(static_cast<std::size_t>(i)); }
    game::BoxAnimation& Box() { return *Page().Box; }
    float StripX() { return Page().PageLayout->GetTransform().LocalPosition().x; }
    QuillfernLib::HandHint::TapHandHint& Hand() { return *Page().TapHandHint; }

    // Where the mixer started (or was due to start) each play of `name`, in order.
    std::vector<double> SoundTimes(const char* kind, const std::string& name) {
        std::vector<double> out;
        for (const json& e : e2e::Events(run->GetTrace().Lines(), "sound")) {
            if (e["kind"] == kind && e["name"] == name) out.push_back(e["at"].get<double>());
        }
        return out;
    }
    std::vector<double> Starts(const std::string& name) { return SoundTimes("started", name); }

    // A screen point on the object (its collider's centre).
    engine::Vector2 ScreenPoint(engine::SceneObject& object) {
        const engine::Vector3 world = object.GetComponent<engine::BoxCollider>()
                                          ? object.GetComponent<engine::BoxCollider>()->WorldBounds().Center()
                                          : object.GetTransform().Position();
        return engine::UICamera::WorldToScreenPoint(world);
    }
    void Tap(const std::string& path) {
        const json a = Command("tap @Root/" + path);
        EXPECT_EQ(a["ok"], true) << path << " " << a.dump();
    }
    // A finger from one screen point to another, in a straight line.
    void Swipe(engine::Vector2 from, engine::Vector2 to, double seconds = 0.3) {
        const json a =
            Command("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " +
                    std::to_string(to.x) + " " + std::to_string(to.y) + " " + std::to_string(seconds));
        EXPECT_EQ(a["ok"], true) << a.dump();
    }

    void Screenshot(const std::string& name) {
        if (const char* dir = std::getenv("SHAPES_SCREENSHOTS"))
            Command("screenshot " + std::string(dir) + "/" + name);
    }

    double arrival = 0.0;
};

}  // namespace rewardstest
