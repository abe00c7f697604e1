// A row of ten shape cards, 300 pixels each, that the finger drags through the driver: slow drags
// settle on the marker, flicks glide on, and the end springs pull an over-pulled row back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "QuillfernLib/Strip/StripManager.h"
#include "QuillfernLib/Strip/Widgets/StripItem.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Runner.h"
#include "engine/driver/Driver.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UITexture.h"
#include "tests/support/UiScene.h"

using QuillfernLib::Strip::StripItem;
using QuillfernLib::Strip::StripManager;

namespace {

constexpr int kItems = 10;
constexpr float kWidth = 300.0f;
// The row's rest place: its first card on the left end, 600 pixels left of the screen centre, where
// the marker's neighbour sits; the card at the centre (the marker) is the third.
constexpr float kRest = -600.0f;

class Strip : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::ResetForTests();
        engine::Screen::ResetForTests();
        engine::Input::Reset();
        backend = std::make_unique<engine::HeadlessBackend>();
        engine::SceneObject& root = testsupport::AddUiScene(backend->GetRunner().GetScene());

        // Built inactive, so that the manager wakes with its scene complete.
        engine::SceneObject& shelf = engine::SceneObject::Create("Shelf", &root);
        shelf.SetActive(false);
        engine::SceneObject& row = engine::SceneObject::Create("Row", &shelf);
        row.GetTransform().SetLocalPosition({kRest, 0.0f, 0.0f});
        auto& body = row.AddComponent<engine::Rigidbody2D>();
        body.GravityScale = 0.0f;
        body.FreezePositionY = true;
        body.SetKinematic(true);
        for (int i = 0; i < kItems; ++i) {
            engine::SceneObject& card = engine::SceneObject::Create("Card" + std::to_string(i), &row);
            auto& picture = card.AddComponent<engine::UITexture>();
            picture.SetMainTexture(engine::Texture2D::Create(4, 4, {255, 255, 255, 255}));
            picture.SetDimensions(280, 280);
            card.AddComponent<engine::BoxCollider>().SetSize({kWidth, 280.0f, 0.0f});
            card.AddComponent<StripItem>();
        }
        engine::SceneObject& marker = engine::SceneObject::Create("Marker", &shelf);
        left = &End(shelf, "LeftEnd", kRest, body);
        right = &End(shelf, "RightEnd", -kRest, body);

        manager = &shelf.AddComponent<StripManager>();
        manager->Strip = engine::Handle<engine::SceneObject>(row);
        manager->AutoCorrectingPoint = engine::Handle<engine::SceneObject>(marker);
        manager->LeftSpring = engine::Handle<engine::SpringJoint2D>(*left);
        manager->RightSpring = engine::Handle<engine::SpringJoint2D>(*right);
        shelf.SetActive(true);
        manager->Redraw();
        driver = std::make_unique<engine::Driver>(*backend, nullptr);
        Run("frames 1");
    }
    void TearDown() override {
        driver.reset();
        backend.reset();
        engine::Input::Reset();
        engine::Application::ResetForTests();
        engine::Screen::ResetForTests();
    }

    static engine::SpringJoint2D& End(engine::SceneObject& parent, const char* name, float x,
                                      engine::Rigidbody2D& body) {
        engine::SceneObject& o = engine::SceneObject::Create(name, &parent);
        o.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        auto& spring = o.AddComponent<engine::SpringJoint2D>();
        spring.ConnectedBody = engine::Handle<engine::Rigidbody2D>(body);
        spring.Frequency = 3.0f;
        spring.DampingRatio = 1.0f;
        spring.SetEnabled(false);
        return spring;
    }

    nlohmann::json Run(const std::string& line) {
        const auto answer = nlohmann::json::parse(driver->Execute(line));
        EXPECT_EQ(answer["ok"], true) << line << " -> " << answer.dump();
        return answer;
    }
    // Where a card's centre is on the screen, in pixels from the screen centre.
    float CardX(int index) {
        const auto answer = Run("pos @Card" + std::to_string(index));
        return answer["screen"][0].get<float>() - engine::Screen::width() / 2.0f;
    }
    // The card now on the marker, or -1.
    int CardOnMarker() {
        for (int i = 0; i < kItems; ++i) {
            if (std::abs(CardX(i)) < 1.0f) return i;
        }
        return -1;
    }
    // A quick flick of `pixels` over six frames, starting on the marker's card.
    void Flick(float pixels) {
        const float y = engine::Screen::height() / 2.0f;
        const float x0 = engine::Screen::width() / 2.0f;
        Run("touch down 1 " + std::to_string(x0) + " " + std::to_string(y));
        for (int i = 1; i <= 6; ++i)
            Run("touch move 1 " + std::to_string(x0 + pixels * i / 6.0f) + " " + std::to_string(y));
        Run("touch up 1 " + std::to_string(x0 + pixels) + " " + std::to_string(y));
    }

    std::unique_ptr<engine::HeadlessBackend> backend;
    std::unique_ptr<engine::Driver> driver;
    StripManager* manager = nullptr;
    engine::SpringJoint2D* left = nullptr;
    engine::SpringJoint2D* right = nullptr;
};

}  // namespace

TEST_F(Strip, TheItemsAreLaidOutLeftToRightByTheirWidths) {
    for (int i = 0; i < kItems; ++i) EXPECT_NEAR(CardX(i), kRest + kWidth * i, 0.5f) << i;
    EXPECT_EQ(CardOnMarker(), 2);
}

TEST_F(Strip, ASlowDragLeavesTheRowWhereTheFingerLeftItSettledOnTheNearestCard) {
    struct Case {
        float pixels;
        int onMarker;
    };
    // 100 pixels left: card 2 is still nearest to the marker; 200: card 3 is.
    for (const Case c : {Case{-100.0f, 2}, Case{-200.0f, 3}, Case{-480.0f, 4}}) {
        const int before = CardOnMarker();
        Run("drag 960 600 " + std::to_string(960.0f + c.pixels) + " 600 2");
        Run("wait 1");
        EXPECT_EQ(CardOnMarker(), c.onMarker - 2 + before) << c.pixels;
    }
}

TEST_F(Strip, AFlickGlidesItsDistanceAndSettlesOnTheNearestCardBeyondTheMarker) {
    // A mean step of 10 pixels is a short flick: the glide is 0.02 x 100 world units (1200 pixels at
    // 1200 pixels high), four cards, plus the flick's own 60 pixels, pulled back onto card 6.
    Flick(-60.0f);
    Run("wait 1");
    EXPECT_EQ(CardOnMarker(), 6);
    Flick(60.0f);
    Run("wait 1");
    EXPECT_EQ(CardOnMarker(), 2) << "back by the same glide";
}

TEST_F(Strip, WithOneItemStepAFlickMovesExactlyOneCardEitherWay) {
    manager->OneItemStep = true;
    Flick(-60.0f);
    Run("wait 1");
    EXPECT_EQ(CardOnMarker(), 3);
    Flick(-60.0f);
    Run("wait 1");
    EXPECT_EQ(CardOnMarker(), 4);
    Flick(60.0f);
    Run("wait 1");
    EXPECT_EQ(CardOnMarker(), 3);
}

TEST_F(Strip, AChangeOfDirectionForgetsTheEarlierSteps) {
    // Fast to the left, then a slow step back right: only the slow step counts, so no glide.
    const float y = 600.0f;
    Run("touch down 1 960 " + std::to_string(y));
    for (int i = 1; i <= 6; ++i) Run("touch move 1 " + std::to_string(960 - 20 * i) + " 600");
    Run("touch move 1 842 600");
    Run("touch up 1 842 600");
    Run("wait 1");
    EXPECT_EQ(CardOnMarker(), 2) << "118 pixels left of the start, nearest to card 2 again";
}

TEST_F(Strip, PullingPastTheFirstCardSlowsTheRowAndTheSpringPullsItBack) {
    Run("press 960 600");
    // Moving in small steps: the row follows fully until the first card reaches the centre ...
    for (int i = 1; i <= 60; ++i) Run("touch move 0 " + std::to_string(960 + 10 * i) + " 600");
    EXPECT_NEAR(CardX(0), 0.0f, 1.0f);
    // ... and ever more slowly beyond it.
    const float before = CardX(0);
    for (int i = 61; i <= 120; ++i) Run("touch move 0 " + std::to_string(960 + 10 * i) + " 600");
    const float pulled = CardX(0) - before;
    EXPECT_GT(pulled, 0.0f);
    EXPECT_LT(pulled, 600.0f * 0.8f) << "600 pixels of finger past the centre";
    EXPECT_FALSE(left->Enabled()) << "no spring while the finger holds the row";

    Run("release");
    Run("wait 3");
    EXPECT_NEAR(CardX(0), kRest, 10.0f) << "the spring brought the first card back to the left end";
}

TEST_F(Strip, PullingPastTheLastCardSpringsBackFromTheRightEnd) {
    // 1800 pixels to the left puts the last card 300 pixels left of the right end.
    manager->AutoCorrectPosition = false;
    Run("drag 1860 600 60 600 3");
    EXPECT_NEAR(CardX(kItems - 1), 300.0f, 1.0f);
    Run("wait 3");
    EXPECT_NEAR(CardX(kItems - 1), -kRest, 10.0f);
}

TEST_F(Strip, RemoveAllItemsDestroysTheCardsAndForgetsThem) {
    manager->RemoveAllItems();
    Run("frames 1");
    EXPECT_TRUE(manager->Items.empty());
    const auto answer = nlohmann::json::parse(driver->Execute("pos @Card0"));
    EXPECT_EQ(answer["ok"], false);
    manager->Redraw();  // nothing left to lay out, nothing dangling
    Run("drag 960 600 700 600 0.2");
}

TEST_F(Strip, AutoLayoutPullsTheRightEndInForARowShorterThanTheView) {
    manager->RemoveAllItems();
    Run("frames 1");
    engine::SceneObject& row = *manager->Strip;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject& card = engine::SceneObject::Create("Short" + std::to_string(i), &row);
        card.AddComponent<engine::BoxCollider>().SetSize({kWidth, 280.0f, 0.0f});
        manager->AddNewItem(card.AddComponent<StripItem>());
    }
    manager->AutoLayoutRightSpring = true;
    manager->Redraw();
    // Three cards from the left end: the last rests at -600 + 600 = 0, nearer than the home at 600.
    EXPECT_FLOAT_EQ(right->GetSceneObject().GetTransform().LocalPosition().x, kRest + 2 * kWidth);
}

TEST_F(Strip, NoActualTouchesIsFalseWhileAFingerOrTheMouseIsDown) {
    EXPECT_TRUE(StripManager::NoActualTouches());
    Run("touch down 3 100 100");
    EXPECT_FALSE(StripManager::NoActualTouches());
    Run("touch up 3 100 100");
    Run("frames 1");
    EXPECT_TRUE(StripManager::NoActualTouches());
    Run("mouse down 100 100");
    EXPECT_FALSE(StripManager::NoActualTouches());
    Run("mouse up 100 100");
    Run("frames 1");
    EXPECT_TRUE(StripManager::NoActualTouches());
}
