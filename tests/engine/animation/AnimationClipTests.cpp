/*
 * Checks how an AnimationClip poses an object tree at a given time. Tracks are added under a
 * target path, and Sample then looks up each target below the given root and writes the values for
 * that time. Curves interpolate, while sprite and active keys hold their value until the next key.
 * Targets that can't be found are collected in an optional list. The last test lets an Animator do
 * the sampling frame by frame, with a looping state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

using namespace engine;

namespace {

// A hand with a finger, as the hint animations move them.
struct Hand {
    // Owns the whole tree until a test moves it into a scene.
    std::unique_ptr<SceneObject> root = SceneObject::CreateDetached("Hand");
    SceneObject* finger = nullptr;
    Hand() {
        auto f = SceneObject::CreateDetached("Finger");
        // AddChild takes over ownership and returns the child, so this pointer stays valid for as
        // long as the tree lives, whoever owns the root.
        finger = &root->AddChild(std::move(f));
    }
};

}  // namespace

TEST(AnimationClip, LengthIsTheLastKeyOrEventUnlessSet) {
    AnimationClip clip("taps");
    EXPECT_FLOAT_EQ(clip.Length(), 0.0f);
    clip.SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0.0f, 1.0f, 0.4f, 2.0f));
    EXPECT_FLOAT_EQ(clip.Length(), 0.4f);
    clip.AddEvent(0.7f, "Finished");
    clip.AddActiveKey("Finger", 0.5f, false);
    // The latest time wins: the event at 0.7 lies after both the curve's last key at 0.4 and the
    // active key at 0.5.
    EXPECT_FLOAT_EQ(clip.Length(), 0.7f);
    clip.SetLength(2.0f);
    // An explicit length replaces the derived one.
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f);
}

TEST(AnimationClip, EventsAreKeptInTimeOrder) {
    AnimationClip clip;
    // B and C share the time 0.5 and must keep the order in which they were added, while A is
    // added after B and has to move in front of it.
    clip.AddEvent(0.5f, "B").AddEvent(0.1f, "A").AddEvent(0.5f, "C").AddEvent(1.0f, "D");
    std::vector<std::string> names;
    for (const auto& e : clip.Events()) names.push_back(e.functionName);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST(AnimationClip, TransformTracksGiveTheCurveValuesAtSampleTimes) {
    Hand hand;
    // The tracks overwrite x and y at every sample, so only the 7 in z should survive.
    hand.root->GetTransform().SetLocalPosition({5.0f, 6.0f, 7.0f});
    AnimationClip clip("move");
    clip.SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f));
    // Flat tangents at all three keys make each half a smoothstep, 3s² - 2s³. At time 0.25, s is
    // 0.5 in the first half, which gives 0.5.
    clip.SetCurve(
        "", AnimatedProperty::LocalPositionY,
        AnimationCurve{{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
    clip.SetCurve("Finger", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 3.0f));
    clip.SetCurve("Finger", AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f));
    clip.SetCurve("Finger", AnimatedProperty::LocalRotationZ,
                  AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 90.0f));

    struct Case {
        float time;
        Vector3 position;  // of the hand
        Vector2 scale;     // of the finger
        float angle;       // of the finger, about z
    };
    // At 0.25 the linear tracks give x = 10 * 0.25 = 2.5, scale x = 1 + 2 * 0.25 = 1.5, scale y =
    // 1 - 0.5 * 0.25 = 0.875 and an angle of 90 * 0.25 = 22.5.
    const Case cases[] = {
        {0.0f, {0.0f, 0.0f, 7.0f}, {1.0f, 1.0f}, 0.0f},
        {0.25f, {2.5f, 0.5f, 7.0f}, {1.5f, 0.875f}, 22.5f},  // y: smoothstep half way up
        {0.5f, {5.0f, 1.0f, 7.0f}, {2.0f, 0.75f}, 45.0f},
        {1.0f, {10.0f, 0.0f, 7.0f}, {3.0f, 0.5f}, 90.0f},
        {1.5f, {10.0f, 0.0f, 7.0f}, {3.0f, 0.5f}, 90.0f},  // held after the last key
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.time);
        clip.Sample(*hand.root, k.time);
        const Vector3 p = hand.root->GetTransform().LocalPosition();
        EXPECT_NEAR(p.x, k.position.x, 1e-4f);
        EXPECT_NEAR(p.y, k.position.y, 1e-4f);
        EXPECT_FLOAT_EQ(p.z, k.position.z) << "an axis without a track keeps its value";
        const Transform& f = hand.finger->GetTransform();
        EXPECT_NEAR(f.LocalScale().x, k.scale.x, 1e-4f);
        EXPECT_NEAR(f.LocalScale().y, k.scale.y, 1e-4f);
        EXPECT_FLOAT_EQ(f.LocalScale().z, 1.0f);
        EXPECT_NEAR(f.LocalEulerAngles().z, k.angle, 1e-3f);
    }
}

TEST(AnimationClip, FullEulerRotationIsSetInOneGo) {
    Hand hand;
    AnimationClip clip;
    clip.SetCurve("", AnimatedProperty::LocalRotationX, AnimationCurve::Constant(0.0f, 1.0f, 30.0f));
    clip.SetCurve("", AnimatedProperty::LocalRotationY, AnimationCurve::Constant(0.0f, 1.0f, -20.0f));
    // Half way through, this track gives 30 degrees, the z angle of the expected rotation.
    clip.SetCurve("", AnimatedProperty::LocalRotationZ, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 60.0f));
    clip.Sample(*hand.root, 0.5f);
    const Quaternion expected = QuaternionFromEuler({30.0f, -20.0f, 30.0f});
    const Quaternion got = hand.root->GetTransform().LocalRotation();
    // A quaternion and its negative are the same rotation, so the absolute dot product is
    // compared: 1 means equal, whichever sign came out.
    EXPECT_NEAR(std::abs(glm::dot(expected, got)), 1.0f, 1e-5f);
}

TEST(AnimationClip, AlphaAndSpriteTracksGiveTheirValuesAtSampleTimes) {
    Hand hand;
    auto& panel = hand.root->AddComponent<UIPanel>();
    auto& sprite = hand.finger->AddComponent<UISprite>();
    sprite.SetSpriteName("hand_open");
    AnimationClip clip("hand_Taps");
    clip.SetCurve("Finger", AnimatedProperty::WidgetAlpha, AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 0.0f));
    // This track begins only at 0.5; samples before that give its first value, 1.
    clip.SetCurve("", AnimatedProperty::PanelAlpha, AnimationCurve::Linear(0.5f, 1.0f, 1.0f, 0.5f));
    // The key at 0.2 is added before the one at 0.0, so the test also needs the keys to be sorted
    // by time.
    clip.AddSpriteKey("Finger", 0.2f, "hand_pressed").AddSpriteKey("Finger", 0.0f, "hand_open");
    clip.AddSpriteKey("Finger", 0.4f, "hand_open");

    struct Case {
        float time;
        float widgetAlpha;
        float panelAlpha;
        const char* sprite;
    };
    // At 0.39 the widget's alpha is 1 - 0.39 / 0.5 = 0.22 and the sprite key of 0.2 still holds;
    // at 0.4 the next key takes over at once. At 0.75 the panel is half way from 1 to 0.5.
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f, "hand_open"},    {0.1f, 0.8f, 1.0f, "hand_open"},
        {0.2f, 0.6f, 1.0f, "hand_pressed"}, {0.39f, 0.22f, 1.0f, "hand_pressed"},
        {0.4f, 0.2f, 1.0f, "hand_open"},    {0.75f, 0.0f, 0.75f, "hand_open"},
        {2.0f, 0.0f, 0.5f, "hand_open"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.time);
        clip.Sample(*hand.root, k.time);
        EXPECT_NEAR(sprite.Alpha(), k.widgetAlpha, 1e-5f);
        EXPECT_NEAR(panel.Alpha(), k.panelAlpha, 1e-5f);
        EXPECT_EQ(sprite.SpriteName(), k.sprite);
    }
    // Going back in time steps back too.
    clip.Sample(*hand.root, 0.25f);
    // The sample at 2.0 left "hand_open" behind. A sample depends on its time alone, so 0.25 finds
    // the key at 0.2 again.
    EXPECT_EQ(sprite.SpriteName(), "hand_pressed");
}

TEST(AnimationClip, AlphaTrackWithoutItsWidgetIsReportedMissing) {
    Hand hand;
    AnimationClip clip;
    clip.SetCurve("Finger", AnimatedProperty::WidgetAlpha, AnimationCurve::Constant(0.0f, 1.0f, 0.5f));
    clip.AddSpriteKey("", 0.0f, "star");
    std::vector<std::string> missing;
    clip.Sample(*hand.root, 0.5f, &missing);
    // The finger is there but has no widget to fade, and the hand has no sprite to change. Both
    // count as missing, with the curve's target listed before the sprite key's.
    EXPECT_EQ(missing, (std::vector<std::string>{"Finger", ""}));
}

TEST(AnimationClip, ActiveTrackSwitchesAtItsKeys) {
    Hand hand;
    AnimationClip clip;
    clip.AddActiveKey("Finger", 0.0f, false)
        .AddActiveKey("Finger", 0.3f, true)
        .AddActiveKey("Finger", 0.6f, false);
    struct Case {
        float time;
        bool active;
    };
    // A key applies from its exact time on: still inactive at 0.29, active at 0.3. The last key
    // holds without end, as the sample at 5.0 shows.
    const Case cases[] = {{0.0f, false}, {0.29f, false}, {0.3f, true},
                          {0.59f, true}, {0.6f, false},  {5.0f, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.time);
        clip.Sample(*hand.root, k.time);
        EXPECT_EQ(hand.finger->ActiveSelf(), k.active);
    }
}

TEST(AnimationClip, SteppedValueBeforeTheFirstKeyIsTheFirstKey) {
    std::vector<SteppedKey<int>> keys{{0.5f, 1}, {1.0f, 2}};
    EXPECT_EQ(*AnimationClip::SteppedValue(keys, 0.0f), 1);
    EXPECT_EQ(*AnimationClip::SteppedValue(keys, 0.99f), 1);
    EXPECT_EQ(*AnimationClip::SteppedValue(keys, 1.0f), 2);
    // The result is a pointer into the keys, and null when there are none, so callers must check
    // it before reading.
    EXPECT_EQ(AnimationClip::SteppedValue(std::vector<SteppedKey<int>>{}, 1.0f), nullptr);
}

TEST(AnimationClip, MissingTargetsAreReportedAndTheRestIsStillPosed) {
    Hand hand;
    AnimationClip clip;
    clip.SetCurve("Thumb", AnimatedProperty::LocalPositionX, AnimationCurve::Constant(0.0f, 1.0f, 3.0f));
    clip.SetCurve("Finger", AnimatedProperty::LocalPositionX, AnimationCurve::Constant(0.0f, 1.0f, 4.0f));
    // The finger exists but has no child "Nail", so the whole path is reported, not just its last
    // part.
    clip.AddActiveKey("Finger/Nail", 0.0f, false);
    std::vector<std::string> missing;
    clip.Sample(*hand.root, 0.5f, &missing);
    EXPECT_EQ(missing, (std::vector<std::string>{"Thumb", "Finger/Nail"}));
    // The missing "Thumb" comes first, yet the finger's track after it is still applied.
    EXPECT_FLOAT_EQ(hand.finger->GetTransform().LocalPosition().x, 4.0f);
}

TEST(AnimationClip, AnimatorPosesItsObjectEveryFrameAndLogsAMissingTargetOnce) {
    Runner runner;
    LogCapture log;
    Hand hand;
    auto clip = std::make_shared<AnimationClip>("hand_Appears");
    clip->SetCurve("Finger", AnimatedProperty::LocalPositionY,
                   AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    clip->SetCurve("Glove", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    auto c = std::make_shared<AnimatorController>();
    // AddState returns the new state by reference, so its loop flag can be set in the same
    // statement.
    c->AddState("hand_Appears", clip).loop = true;
    auto& animator = hand.root->AddComponent<Animator>();
    animator.SetController(c);
    // Taken before the move below, after which hand.root is empty and the scene owns the tree.
    SceneObject* finger = hand.finger;
    runner.GetScene().AddRoot(std::move(hand.root));
    // 15 steps of 0.05 s reach 0.75 of the one-second clip, and y equals the clip time.
    for (int i = 0; i < 15; ++i) runner.Step(0.05f);
    EXPECT_NEAR(finger->GetTransform().LocalPosition().y, 0.75f, 1e-4f);
    // 25 steps make 1.25 s in all, which wraps round to 0.25 in the second pass.
    for (int i = 0; i < 10; ++i) runner.Step(0.05f);
    EXPECT_NEAR(finger->GetTransform().LocalPosition().y, 0.25f, 1e-4f) << "second loop";
    // "Glove" is missing in each of the 25 frames but may be logged only once.
    EXPECT_EQ(log.Count("Animator: clip \"hand_Appears\" of Hand finds nothing to animate at \"Glove\"."), 1);
}
