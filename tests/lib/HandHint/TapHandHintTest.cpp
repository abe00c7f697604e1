/*
 * Follows a tap hint through appearing, gliding to its target and tapping, and through being
 * stopped, disabled or played again midway. The clip events of the animator move the hint from one
 * phase to the next, and during the glide a Storyboard component sits on the hint's object, so the
 * tests look for that component to tell whether a move is running. Positions are read from the
 * outer object, which the hint moves, and the animator state from the hand inside it.
 */
#include <gtest/gtest.h>

#include "HandTemplates.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/HandHint/TapHandHint.h"

using handtest::HintScene;
using QuillfernLib::Animations::Storyboard;
using QuillfernLib::HandHint::TapHandHint;

namespace {

engine::Vector2 XY(const engine::Vector3& v) {
    return {v.x, v.y};
}

// Where the outer object stands, in the space the hint works in.
engine::Vector2 HandAt(const engine::Transform& outer, bool local) {
    // The page is shifted and scaled, so the two readings differ and the right one depends on the
    // flag given to Init.
    return XY(local ? outer.LocalPosition() : outer.Position());
}

void ExpectNear(engine::Vector2 actual, engine::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
}

}  // namespace

TEST(TapHandHint, AppearsGlidesToTheTargetTapsAndFinishes) {
    for (const bool local : {false, true}) {
        SCOPED_TRACE(local ? "local positions" : "world positions");
        HintScene<TapHandHint> scene(handtest::TapController());
        const engine::Vector2 from{0.1f, 0.2f}, to{0.5f, 0.6f};
        scene.hint->Init(from, to, 0.5f, local);
        scene.hint->Play();
        EXPECT_TRUE(scene.hint->IsAnimating());
        EXPECT_EQ(scene.Animator().CurrentStateName(), "hand_Appears");
        ExpectNear(HandAt(scene.Outer(), local), from);
        EXPECT_EQ(scene.Outer().Position().z, 0.0f);

        // The hand waits where it appears until the appearing clip calls back.
        scene.Step(static_cast<int>(handtest::kAppear * 60.0f) - 2);
        ExpectNear(HandAt(scene.Outer(), local), from);

        float lastX = from.x;
        bool reachedTarget = false;
        // Counts from here on; the 10 frames already stepped are added back when the total is
        // compared with 1 s.
        float elapsed = 0.0f;
        // The 3 s limit ends the loop if Finished never arrives, and the checks after it then
        // fail.
        while (scene.hint->IsAnimating() && elapsed < 3.0f) {
            scene.Step();
            elapsed += 1.0f / 60.0f;
            const engine::Vector2 at = HandAt(scene.Outer(), local);
            EXPECT_GE(at.x, lastX - 1e-6f) << "the glide only goes towards the target";
            // Both axes must have covered the same share of the way. At x = 0.3 that is (0.3 -
            // 0.1) / 0.4 = 0.5, so y has to be 0.4.
            EXPECT_NEAR((at.y - from.y) / (to.y - from.y), (at.x - from.x) / (to.x - from.x), 1e-4f)
                << "a straight line";
            lastX = at.x;
            if (scene.Animator().CurrentStateName() == "hand_Taps") {
                EXPECT_NEAR(at.x, to.x, 1e-6f) << "the tap is at the target";
                reachedTarget = true;
            }
        }
        EXPECT_TRUE(reachedTarget);
        EXPECT_FALSE(scene.hint->IsAnimating());
        // appear 0.2 s, glide 0.5 s (plus the frame in which the storyboard completes), tap 0.3 s
        EXPECT_NEAR(elapsed + (handtest::kAppear * 60.0f - 2.0f) / 60.0f, 1.0f, 3.0f / 60.0f);
        ExpectNear(HandAt(scene.Outer(), local), to);
        // Finished fires at the very end of the tap clip; one more frame lets the exit transition
        // reach hand_Idle, so that it is in the log.
        scene.Step();
        // The log starts with hand_Appears, without the idle state the animator was in before
        // Play. It also shows that no state was entered twice.
        EXPECT_EQ((std::vector<std::string>{"hand_Appears", "hand_Taps", "hand_Idle"}), scene.states);
    }
}

TEST(TapHandHint, FollowsNewlyAssignedObjectsAndReadsThemAfreshOnPlay) {
    HintScene<TapHandHint> scene(handtest::TapController());
    engine::SceneObject& start = engine::SceneObject::Create("Start");
    engine::SceneObject& target = engine::SceneObject::Create("Target");
    start.GetTransform().SetPosition({-0.3f, 0.4f, 5.0f});
    target.GetTransform().SetPosition({0.7f, -0.2f, 5.0f});

    scene.hint->InitObject = engine::Handle<engine::SceneObject>(start);
    scene.hint->TargetObject = engine::Handle<engine::SceneObject>(target);
    // A newly assigned object is copied by the hint's own frame update, so one step is needed
    // before the positions can be read.
    scene.Step();
    EXPECT_EQ(scene.hint->InitPosition, engine::Vector2(-0.3f, 0.4f));
    EXPECT_EQ(scene.hint->TargetPosition, engine::Vector2(0.7f, -0.2f));

    // Moving an object already copied is not followed frame by frame...
    start.GetTransform().SetPosition({-0.5f, 0.1f, 0.0f});
    target.GetTransform().SetPosition({0.2f, 0.3f, 0.0f});
    // Both objects have moved, but the handles are still the same, so this frame must not copy
    // again.
    scene.Step();
    EXPECT_EQ(scene.hint->InitPosition, engine::Vector2(-0.3f, 0.4f));
    // ...but Play reads both afresh.
    scene.hint->MovingTimeSeconds = 0.25f;
    scene.hint->Play();
    EXPECT_EQ(scene.hint->InitPosition, engine::Vector2(-0.5f, 0.1f));
    EXPECT_EQ(scene.hint->TargetPosition, engine::Vector2(0.2f, 0.3f));
    // Init was not called, and the hint works in world positions here: the hand stands where the
    // start object stands despite the page's shift and scale.
    ExpectNear(XY(scene.Outer().Position()), {-0.5f, 0.1f});
    EXPECT_EQ(scene.Outer().Position().z, 0.0f);
    ASSERT_GT(scene.RunUntilIdle(), 0.0f);
    ExpectNear(XY(scene.Outer().Position()), {0.2f, 0.3f});
}

TEST(TapHandHint, StopAndDisablingEndTheMoveAndReturnToIdle) {
    // Disabling the outer object deactivates the hint through its parent, which has to end the
    // move just as disabling the hint's own object does.
    enum class How { Stop, DisableObject, DisableOuter };
    for (const How how : {How::Stop, How::DisableObject, How::DisableOuter}) {
        SCOPED_TRACE(static_cast<int>(how));
        HintScene<TapHandHint> scene(handtest::TapController());
        scene.hint->Init({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f, true);
        scene.hint->Play();
        // 12 frames for appearing and 10 more put the hand in the middle of its 1 s glide.
        scene.Step(static_cast<int>(handtest::kAppear * 60.0f) + 10);
        ASSERT_NE(scene.hint->GetSceneObject().GetComponent<Storyboard>(), nullptr) << "gliding";
        const float stoppedAt = scene.Outer().LocalPosition().x;
        // Makes sure the hand has left its start; otherwise an unchanged position later would
        // prove little.
        ASSERT_GT(stoppedAt, 0.0f);

        switch (how) {
            case How::Stop:
                scene.hint->Stop();
                break;
            case How::DisableObject:
                scene.hint->GetSceneObject().SetActive(false);
                break;
            case How::DisableOuter:
                scene.hint->GetSceneObject().Parent()->SetActive(false);
                break;
        }
        EXPECT_FALSE(scene.hint->IsAnimating());
        scene.Step();
        // Both objects are switched on again whichever way was used, since a move or an animation
        // left over could only show while they are active.
        scene.hint->GetSceneObject().SetActive(true);
        scene.hint->GetSceneObject().Parent()->SetActive(true);
        // One second is enough for the rest of the glide, so a surviving move would have reached x
        // = 1.
        scene.Step(60);
        EXPECT_EQ(scene.hint->GetSceneObject().GetComponent<Storyboard>(), nullptr)
            << "the move storyboard is gone";
        EXPECT_EQ(scene.Outer().LocalPosition().x, stoppedAt) << "the hand moves no further";
        EXPECT_EQ(scene.Animator().CurrentStateName(), "hand_Idle");
        EXPECT_FALSE(scene.hint->IsAnimating());
    }
}

TEST(TapHandHint, StopWithoutPlayOnlyIdles) {
    HintScene<TapHandHint> scene(handtest::TapController());
    // Puts the animator into a state other than idle without playing the hint, so that Stop has
    // something to reset.
    scene.Animator().Play("hand_Taps");
    // Differs from zero on all three axes, so a Stop that reset or flattened the position would be
    // noticed.
    scene.Outer().SetLocalPosition({0.3f, 0.3f, 0.3f});
    scene.hint->Stop();
    EXPECT_EQ(scene.Animator().CurrentStateName(), "hand_Idle");
    EXPECT_FALSE(scene.hint->IsAnimating());
    EXPECT_EQ(scene.Outer().LocalPosition(), engine::Vector3(0.3f, 0.3f, 0.3f));
    EXPECT_EQ(scene.hint->GetSceneObject().GetComponent<Storyboard>(), nullptr);
}

TEST(TapHandHint, PlayingAgainRestartsFromTheStartWithOneStoryboard) {
    HintScene<TapHandHint> scene(handtest::TapController());
    scene.hint->Init({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f, true);
    scene.hint->Play();
    // About 20 frames of gliding, enough to be clearly past 0.1 when the second Play comes.
    scene.Step(static_cast<int>(handtest::kAppear * 60.0f) + 20);
    ASSERT_GT(scene.Outer().LocalPosition().x, 0.1f);
    scene.hint->Play();
    // Checked without a step in between: Play itself puts the hand back at the start.
    EXPECT_EQ(scene.Outer().LocalPosition().x, 0.0f);
    EXPECT_EQ(scene.Animator().CurrentStateName(), "hand_Appears");
    // Two frames past the appearing clip the new glide has only begun. An old storyboard still
    // running would be counted here as a second one, or would have carried the hand beyond 0.1.
    scene.Step(static_cast<int>(handtest::kAppear * 60.0f) + 2);
    EXPECT_EQ(scene.hint->GetSceneObject().GetComponents<Storyboard>().size(), 1u)
        << "the new move replaced the old one";
    EXPECT_LT(scene.Outer().LocalPosition().x, 0.1f);
    ASSERT_GT(scene.RunUntilIdle(), 0.0f);
    // The restarted move still has to run its full way and end exactly on the target.
    EXPECT_EQ(scene.Outer().LocalPosition().x, 1.0f);
}
