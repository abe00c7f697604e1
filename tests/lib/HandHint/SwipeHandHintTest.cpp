/*
 * Checks how a swipe hint places and orients its hand, how long it plays, and what interrupts it.
 * Init stores the position and direction and Play applies them at once, so the transforms are read
 * before a frame has run. The hint's own object is turned or mirrored, while the outer object
 * carries the position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HandTemplates.h"
#include "QuillfernLib/HandHint/SwipeHandHint.h"

using handtest::HintScene;
using QuillfernLib::HandHint::SwipeDirection;
using QuillfernLib::HandHint::SwipeHandHint;

TEST(SwipeHandHint, TurnsOrMirrorsTheHandForEachDirection) {
    // Horizontal swipes differ by a mirrored x scale and vertical ones by a turn, so each case
    // expects both values.
    struct Case {
        SwipeDirection direction;
        engine::Vector3 scale;
        float angle;
    };
    const Case cases[] = {
        {SwipeDirection::LeftToRight, {1.0f, 1.0f, 1.0f}, 0.0f},
        {SwipeDirection::RightToLeft, {-1.0f, 1.0f, 1.0f}, 0.0f},
        {SwipeDirection::BottomToTop, {1.0f, 1.0f, 1.0f}, 90.0f},
        {SwipeDirection::TopToBottom, {1.0f, 1.0f, 1.0f}, -90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        HintScene<SwipeHandHint> scene(handtest::SwipeController());
        engine::Transform& own = scene.hint->GetTransform();
        // Left over from an earlier swipe: turned and mirrored.
        own.SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
        // Every axis differs from what any case expects in y and z, so Play has to write the whole
        // scale and not just flip x.
        own.SetLocalScale({-1.0f, 2.0f, 3.0f});
        scene.hint->Init({0.25f, -0.5f}, c.direction, true);
        scene.hint->Play();
        EXPECT_TRUE(scene.hint->IsAnimating());
        EXPECT_EQ(scene.Outer().LocalPosition(), engine::Vector3(0.25f, -0.5f, 0.0f));
        EXPECT_EQ(own.LocalScale(), c.scale);
        // Compares where the x axis ends up instead of the angles, since -90 and 270 degrees are
        // the same rotation. For 90 degrees the axis must point to (0, 1), for -90 to (0, -1).
        const engine::Vector3 right = own.LocalRotation() * engine::Vector3(1.0f, 0.0f, 0.0f);
        const float radians = c.angle * 3.14159265f / 180.0f;
        EXPECT_NEAR(right.x, std::cos(radians), 1e-5f);
        EXPECT_NEAR(right.y, std::sin(radians), 1e-5f);
        EXPECT_EQ(scene.Animator().CurrentStateName(), "hand_swipe");

        const float elapsed = scene.RunUntilIdle();
        EXPECT_NEAR(elapsed, handtest::kSwipe, 2.0f / 60.0f) << "Finished ends it";
    }
}

TEST(SwipeHandHint, StopIdlesAtOnceAndPlayReadsTheStartObject) {
    HintScene<SwipeHandHint> scene(handtest::SwipeController());
    engine::SceneObject& start = engine::SceneObject::Create("Start");
    start.GetTransform().SetPosition({0.4f, 0.1f, 2.0f});
    scene.hint->Init({0.0f, 0.0f}, SwipeDirection::LeftToRight, false);
    // Set after Init, so the object's position has to win over the (0, 0) given there.
    scene.hint->InitObject = engine::Handle<engine::SceneObject>(start);
    scene.hint->Play();
    EXPECT_NEAR(scene.Outer().Position().x, 0.4f, 1e-6f);
    EXPECT_NEAR(scene.Outer().Position().y, 0.1f, 1e-6f);
    // The start object stands at depth 2, but only its x and y are taken over.
    EXPECT_NEAR(scene.Outer().Position().z, 0.0f, 1e-6f);
    // Five frames are well inside the 0.4 s clip, so Stop interrupts a running swipe.
    scene.Step(5);
    scene.hint->Stop();
    EXPECT_FALSE(scene.hint->IsAnimating());
    EXPECT_EQ(scene.Animator().CurrentStateName(), "Idle");
    // A full second, longer than the clip, shows that nothing brings the swipe back later.
    scene.Step(60);
    EXPECT_EQ(scene.Animator().CurrentStateName(), "Idle");
}
