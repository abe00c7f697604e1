/*
 * Runs a hanging shape through its drop, its swing back after a drag and a stop in mid-course,
 * advancing the game's frames by set times. Each test builds its own Hanging, which joins a frame
 * runner, a view and a ShapeView. Results are read from the view's height and the object's angle,
 * and the tests that compare with the rest length seed the random generator first.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"
#include "game/Pages/StartMenu/ShapeView.h"
#include "tests/support/GameFrames.h"

namespace {

// Member order matters: the initialisers use members declared above them, starting with the
// runner.
struct Hanging {
    engine::Runner runner;
    testsupport::GameFrames frames{runner};
    engine::SceneObject& obj = runner.GetScene().CreateRoot("Shape");
    engine::UISprite& view = engine::SceneObject::Create("View", &obj).AddComponent<engine::UISprite>();
    game::ShapeView& shape = obj.AddComponent<game::ShapeView>();
    Hanging() {
        shape.View = engine::Handle<engine::UISprite>(view);
        shape.MaxHeightRange = {320.0f, 480.0f};
        shape.SetHeight(shape.MinHeight);
    }
    void Seconds(float s) { frames.Seconds(s); }
};

}  // namespace

TEST(ShapeView, DropsAfterHalfASecondOrMoreAndRestsAtAWholeLengthInItsRange) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        Hanging h;
        h.shape.ShowDownAnimation();
        const int rest = h.shape.DefaultHeight();
        EXPECT_GE(rest, 320);
        EXPECT_LE(rest, 480);
        h.Seconds(0.49f);
        EXPECT_EQ(h.view.Height(), h.shape.MinHeight) << "nothing moves before the delay";
        // At 0.49 + 3.05 = 3.54 s the delay and the drop must both be over, whatever the seed.
        h.Seconds(0.45f + 2.5f + 0.1f);
        EXPECT_EQ(h.view.Height(), rest);
    }
    engine::Random::Unseed();
}

TEST(ShapeView, DragAngleSignsAndSwingBack) {
    struct Case {
        const char* name;
        float angle;  // as the page sets it while dragging
    };
    for (const Case c : {Case{"finger to the right", 30.0f}, Case{"finger to the left", -30.0f}}) {
        SCOPED_TRACE(c.name);
        engine::Random::InitState(9);
        Hanging h;
        h.shape.ShowDownAnimation();
        h.Seconds(4.0f);
        h.obj.GetTransform().SetLocalEulerAngles({0, 0, c.angle});
        // 700 lies beyond the range's upper end of 480, so the return to the rest length is a real
        // change.
        h.shape.SetHeight(700);
        h.shape.StartBackAnimation();
        h.Seconds(0.2f);
        float z = h.obj.GetTransform().LocalEulerAngles().z;
        // A swing of -30 may be read back as 330, so angles above 180 are brought to the negative
        // side before their sizes are compared.
        if (z > 180.0f) z -= 360.0f;
        EXPECT_LT(std::abs(z), std::abs(c.angle)) << "it swings back towards 0";
        h.Seconds(2.0f);
        z = h.obj.GetTransform().LocalEulerAngles().z;
        EXPECT_NEAR(z > 180.0f ? z - 360.0f : z, 0.0f, 1e-3f);
        EXPECT_EQ(h.view.Height(), h.shape.DefaultHeight());
    }
    engine::Random::Unseed();
}

TEST(ShapeView, StopAnimationFreezesTheShape) {
    Hanging h;
    h.shape.ShowDownAnimation();
    h.Seconds(1.5f);
    h.shape.StopAnimation();
    // Read after the stop, so a later movement would show as a difference.
    const int height = h.view.Height();
    h.Seconds(3.0f);
    EXPECT_EQ(h.view.Height(), height);
}
