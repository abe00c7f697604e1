/*
 * Runs a drag hint frame by frame through press, drag, release and move back, and checks the hand,
 * the carried object, the animator state and the callbacks on the way. DragScene wires the hint's
 * three callbacks to one log, and Hand and Carried read positions in the space a case works in.
 * Each test but the never-played case calls Init and then Play, and frames pass only through the
 * scene's stepping methods, so what Play or Stop does at once is checked before a frame has run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HandTemplates.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/HandHint/DragHandHint.h"

using handtest::HintScene;
using QuillfernLib::Animations::Storyboard;
using QuillfernLib::HandHint::DragHandHint;

namespace {

engine::Vector2 XY(const engine::Vector3& v) {
    return {v.x, v.y};
}

void ExpectNear(engine::Vector2 actual, engine::Vector2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}

// A drag scene with a carried object beside the hint under the page, and a log of the callbacks.
struct DragScene {
    // Declared before the scene, so the log is destroyed after it and the callbacks, which write
    // to it through this, do not outlive it.
    std::vector<std::string> calls;
    HintScene<DragHandHint> scene{handtest::DragController()};
    engine::Handle<engine::Transform> carried;

    DragScene() {
        engine::SceneObject& shape = engine::SceneObject::Create("FaintShape", scene.page.Get());
        // A place no case uses as start or target, so an object the hint leaves alone can be told
        // by its (9, 9, 9).
        shape.GetTransform().SetLocalPosition({9.0f, 9.0f, 9.0f});
        carried = engine::Handle<engine::Transform>(shape.GetTransform());
        scene.hint->Onpressed = [this] { calls.push_back("pressed"); };
        scene.hint->Unpressed = [this] { calls.push_back("unpressed"); };
        scene.hint->Stopped = [this] { calls.push_back("stopped"); };
    }
    // Stopped is cleared before the members go, and the check on the handle covers a hint that is
    // already gone.
    ~DragScene() {
        // The teardown disables the hint, which stops it; nobody listens by then.
        if (scene.hint) scene.hint->Stopped = nullptr;
    }
    engine::Vector2 Hand(bool local) const {
        return XY(local ? scene.Outer().LocalPosition() : scene.Outer().Position());
    }
    engine::Vector2 Carried(bool local) const {
        return XY(local ? carried->LocalPosition() : carried->Position());
    }
};

}  // namespace

TEST(DragHandHint, PressesDragsTheObjectReleasesAndMovesItBack) {
    for (const bool local : {false, true}) {
        SCOPED_TRACE(local ? "local positions" : "world positions");
        DragScene d;
        DragHandHint& hint = *d.scene.hint;
        const engine::Vector2 from{0.1f, 0.2f}, to{0.9f, -0.2f}, offset{0.05f, -0.1f};
        // The page stands at (0.5, 0.25) with scale 2, so the start (0.1, 0.2) taken as local lies
        // at (0.7, 0.65) in the world. A hint that mixed up the two spaces would fail one of the
        // two passes.
        hint.Init(from, to, 0.5f, d.carried.Get(), true, 0.25f, offset, local);
        hint.Play();
        EXPECT_TRUE(hint.IsAnimating());
        // With the attach offset the hand starts at (0.15, 0.1), while the object itself stands at
        // (0.1, 0.2). Both are in place as soon as Play returns.
        ExpectNear(d.Hand(local), from + offset, "the hand holds the object at the attach point");
        ExpectNear(d.Carried(local), from, "the object is at the start");
        // The object was created at depth 9, so Play has to flatten its world z too, not just set
        // x and y.
        EXPECT_EQ(d.carried->Position().z, 0.0f);
        EXPECT_TRUE(d.scene.Animator().IsTriggerSet("Press"));

        // Pressing: nothing moves until the hand has closed.
        d.scene.Step(static_cast<int>(handtest::kPress * 60.0f) - 2);
        ExpectNear(d.Carried(local), from, "nothing moves while pressing");
        EXPECT_TRUE(d.calls.empty());

        // The drag: hand and object move together, the hand offset by the attach point.
        bool sawDrag = false;
        // The drag takes 0.5 s, about 30 frames, so 120 leaves plenty of room and still ends the
        // loop if Unpress never comes.
        for (int i = 0; i < 120; ++i) {
            d.scene.Step();
            // The frame in which the drag ends sets Unpress and starts the object's way back.
            if (d.scene.Animator().IsTriggerSet("Unpress") ||
                d.scene.Animator().CurrentStateName() != "Pressing")
                break;
            // Read only after the break above: once the object is on its way back, its distance to
            // the hand is no longer the attach offset.
            const engine::Vector2 o = d.Carried(local), h = d.Hand(local);
            EXPECT_NEAR(h.x - o.x, offset.x, 1e-5f);
            EXPECT_NEAR(h.y - o.y, offset.y, 1e-5f);
            // Strictly between the ends, so a jump straight from start to target would not count
            // as a drag.
            if (o.x > from.x && o.x < to.x) sawDrag = true;
        }
        EXPECT_TRUE(sawDrag);
        EXPECT_EQ((std::vector<std::string>{"pressed"}), d.calls) << "pressed once, when the drag started";
        // One more frame lets the animator use up the Unpress trigger and move from Pressing to
        // Release.
        d.scene.Step();
        ASSERT_EQ(d.scene.Animator().CurrentStateName(), "Release") << "the end of the drag set Unpress";
        EXPECT_NEAR(d.Hand(local).x, to.x + offset.x, 1e-5f) << "the hand lets go at the target";
        EXPECT_NEAR(d.Hand(local).y, to.y + offset.y, 1e-5f);

        // Then the object glides back on its own while the hand opens.
        const float elapsed = d.scene.RunUntilIdle();
        // RunUntilIdle gives -1 on a timeout and 0 if the hint was already idle, so a positive
        // time rules out both.
        ASSERT_GT(elapsed, 0.0f);
        EXPECT_NEAR(elapsed, handtest::kRelease, 2.0f / 60.0f);
        // The log has no "stopped": a drag that runs to its natural end reports the release, and
        // Stopped is kept for an interruption.
        EXPECT_EQ((std::vector<std::string>{"pressed", "unpressed"}), d.calls);
        EXPECT_NEAR(d.Hand(local).x, to.x + offset.x, 1e-5f) << "the hand stays where it let go";
        d.scene.Step(30);
        EXPECT_NEAR(d.Carried(local).x, from.x, 1e-5f) << "back at the start after the 0.25 s";
        EXPECT_NEAR(d.Carried(local).y, from.y, 1e-5f);
        // The storyboard lives on the hint's object while a move runs, so a null here means the
        // finished moves have cleaned up after themselves.
        EXPECT_EQ(d.scene.hint->GetSceneObject().GetComponent<Storyboard>(), nullptr);
        EXPECT_EQ(d.scene.Animator().CurrentStateName(), "Idle");
    }
}

TEST(DragHandHint, ShortFormsMoveNothingBackAndHoldAtTheHand) {
    struct Case {
        std::string name;
        bool moveBackForm;  // the form without the attach offset (with the move back) or the shortest one
    };
    for (const Case& c : {Case{"without attach offset", true}, Case{"shortest", false}}) {
        SCOPED_TRACE(c.name);
        DragScene d;
        DragHandHint& hint = *d.scene.hint;
        // Set to something other than zero first, so the check below proves that the short forms
        // reset the offset rather than leave it.
        hint.AttachPointOffset = {0.3f, 0.3f};
        if (c.moveBackForm) {
            hint.Init({0.0f, 0.0f}, {0.5f, 0.0f}, 0.2f, d.carried.Get(), true, 0.2f, true);
        } else {
            // The last argument is the local flag here, not the move back: NeedMoveObjectBack is
            // expected to be false for this form.
            hint.Init({0.0f, 0.0f}, {0.5f, 0.0f}, 0.2f, d.carried.Get(), true);
        }
        EXPECT_EQ(hint.AttachPointOffset, engine::Vector2(0.0f));
        EXPECT_EQ(hint.NeedMoveObjectBack, c.moveBackForm);
        EXPECT_EQ(hint.MovingBackTimeSeconds, c.moveBackForm ? 0.2f : 0.0f);
        hint.Play();
        ASSERT_GT(d.scene.RunUntilIdle(), 0.0f);
        // 30 frames are 0.5 s, longer than the 0.2 s way back, so the object has come to rest in
        // either case.
        d.scene.Step(30);
        EXPECT_NEAR(d.carried->LocalPosition().x, c.moveBackForm ? 0.0f : 0.5f, 1e-5f);
        EXPECT_EQ(d.scene.Outer().LocalPosition(), engine::Vector3(0.5f, 0.0f, 0.0f));
    }
}

TEST(DragHandHint, MovingBackWithoutAnObjectMovesNothing) {
    DragScene d;
    DragHandHint& hint = *d.scene.hint;
    // The move back is asked for but there is nothing to carry. The scene's own object is not
    // passed in, so it must stay where it was created.
    hint.Init({0.0f, 0.0f}, {0.5f, 0.0f}, 0.2f, nullptr, true, 0.5f, engine::Vector2(0.0f), true);
    hint.Play();
    int frames = 0;
    while (d.scene.Animator().CurrentStateName() != "Release" && frames++ < 120) d.scene.Step();
    // Checked right after the drag has ended: a move back of 0.5 s would still be running now and
    // its storyboard would be found.
    EXPECT_EQ(d.scene.hint->GetSceneObject().GetComponent<Storyboard>(), nullptr)
        << "no move back was started";
    EXPECT_EQ(d.carried->LocalPosition(), engine::Vector3(9.0f, 9.0f, 9.0f));
    EXPECT_EQ(d.scene.Outer().LocalPosition(), engine::Vector3(0.5f, 0.0f, 0.0f));
}

TEST(DragHandHint, StopEndsTheDragResetsTheTriggersAndCallsBack) {
    struct Case {
        std::string name;
        int framesAfterPlay;  // -1: never played
        // True switches the hint's object off instead of calling Stop; both ways must have the
        // same result.
        bool byDisabling;
    };
    const Case cases[] = {
        {"never played", -1, false},
        {"while pressing", 3, false},
        {"while dragging", static_cast<int>(handtest::kPress * 60.0f) + 6, false},
        {"disabled while dragging", static_cast<int>(handtest::kPress * 60.0f) + 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DragScene d;
        DragHandHint& hint = *d.scene.hint;
        hint.Init({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f, d.carried.Get(), true, 0.5f, engine::Vector2(0.0f), true);
        // With -1 the hint is stopped straight after Init, and Stopped is still expected once.
        if (c.framesAfterPlay >= 0) {
            hint.Play();
            d.scene.Step(c.framesAfterPlay);
        }
        // Taken just before the stop. It is (9, 9, 9) if never played, the start while pressing,
        // and a point on the way while dragging.
        const engine::Vector3 carriedAt = d.carried->LocalPosition();
        if (c.byDisabling) {
            hint.GetSceneObject().SetActive(false);
        } else {
            hint.Stop();
        }
        EXPECT_FALSE(hint.IsAnimating());
        EXPECT_EQ(d.calls.back(), "stopped");
        EXPECT_EQ(std::count(d.calls.begin(), d.calls.end(), "stopped"), 1);
        // Needed after the disabling case so that the animator runs again and a leftover trigger
        // or move would show; the other cases are active already.
        hint.GetSceneObject().SetActive(true);
        // 90 frames are 1.5 s, more than the whole 1 s drag, so a move that had survived the stop
        // would have shifted the object.
        d.scene.Step(90);
        EXPECT_FALSE(d.scene.Animator().IsTriggerSet("Press"));
        EXPECT_FALSE(d.scene.Animator().IsTriggerSet("Unpress"));
        EXPECT_EQ(d.scene.Animator().CurrentStateName(), "Idle");
        EXPECT_EQ(d.carried->LocalPosition(), carriedAt) << "nothing moves after the stop";
        EXPECT_EQ(hint.GetSceneObject().GetComponent<Storyboard>(), nullptr);
        // A stop goes to Idle without playing Release to its events, so the log must hold no
        // "unpressed".
        EXPECT_EQ(std::count(d.calls.begin(), d.calls.end(), "unpressed"), 0);
    }
}
