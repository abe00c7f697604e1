/*
 * Checks how an Animator runs the states of its AnimatorController: when transitions are taken,
 * when clip events fire and what disabling does. Most tests build a controller, hand it over with
 * Use and step the fixture's runner with chosen frame lengths. Parameters are only stored when
 * set; the next frame evaluates them. Clip events reach the Receiver on the same object, which
 * records them in order and can call back into the Animator while the frame is still being played.
 * Times are exact sums of the steps, so many checks allow for rounding.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Records every message its object receives, as the game's pieces receive clip callbacks.
class Receiver : public Component {
  public:
    std::vector<std::string> calls;
    // Optional hook, run after the call is recorded, so that a test can act on the animator from
    // inside an event.
    std::function<void(std::string_view)> onMessage;

    bool HandleMessage(std::string_view name) override {
        calls.emplace_back(name);
        if (onMessage) onMessage(name);
        // Reports every message as handled; an event that nothing handles makes the Animator log a
        // message.
        return true;
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& c : calls) n += c == name ? 1 : 0;
        return n;
    }
};

// Makes a clip without tracks. The length set here stands even if an event is added later beyond
// it, which the case of an event that never fires relies on.
std::shared_ptr<AnimationClip> ClipOfLength(const std::string& name, float length) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetLength(length);
    return clip;
}

// An animated object with a receiver, in the scene of its own runner.
class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() {
        auto root = SceneObject::CreateDetached("Toy");
        // The references stay valid after the root is moved into the scene, since only its
        // ownership changes and not its address.
        animator = &root->AddComponent<Animator>();
        receiver = &root->AddComponent<Receiver>();
        object = &runner.GetScene().AddRoot(std::move(root));
    }

    // Can be called again within a test: the new controller replaces the old one and the animator
    // starts over in its default state.
    void Use(std::shared_ptr<AnimatorController> c) {
        controller = c;
        animator->SetController(std::move(c));
    }
    // Steps whole frames of `dt` until `seconds` have passed (allowing for rounding of the sum).
    void Run(float seconds, float dt) {
        // Rounds to the nearest whole number. Plain truncation could drop a frame when the
        // quotient comes out just below it, such as 0.5 s in steps of 0.05 s.
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        for (int i = 0; i < frames; ++i) runner.Step(dt);
    }

    // Its scene owns the object, so the raw pointers below stay good for the whole test.
    Runner runner;
    SceneObject* object = nullptr;
    Animator* animator = nullptr;
    Receiver* receiver = nullptr;
    std::shared_ptr<AnimatorController> controller;
};

// "Idle" loops; the trigger "play" starts "play", which goes back to "Idle" when its clip ends.
std::shared_ptr<AnimatorController> ToyController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("play", AnimatorParameterType::Trigger);
    c->AddParameter("stop", AnimatorParameterType::Trigger);
    // The first state added is the default one unless SetDefaultState names another.
    c->AddState("Idle", ClipOfLength("idle", 1.0f)).loop = true;
    c->AddState("play", ClipOfLength("play", 0.5f));
    c->AddTransition("Idle", "play").If("play");
    // Exit time counts in clip lengths, not seconds: 1.0 of this 0.5 s clip is half a second.
    c->AddTransition("play", "Idle").AfterExitTime(1.0f);
    c->AddTransition("play", "Idle").If("stop");
    return c;
}

}  // namespace

TEST_F(AnimatorTest, StartsInTheDefaultState) {
    auto c = ToyController();
    // "Idle" was added first, so starting in "play" shows that the explicit choice wins.
    c->SetDefaultState("play");
    Use(c);
    EXPECT_EQ(animator->CurrentStateName(), "play");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, TriggerMovesToItsStateAndIsConsumed) {
    Use(ToyController());
    runner.Step(1.0f / 60);
    ASSERT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetTrigger("play");
    // Setting a trigger only stores it; the state changes in the next step, which also clears the
    // trigger.
    EXPECT_TRUE(animator->IsTriggerSet("play"));
    runner.Step(1.0f / 60);
    EXPECT_EQ(animator->CurrentStateName(), "play");
    EXPECT_FALSE(animator->IsTriggerSet("play"));
    // The new state played this frame's time.
    EXPECT_NEAR(animator->StateTime(), 1.0f / 60, 1e-6f);
}

TEST_F(AnimatorTest, UnusedTriggerStaysSetUntilATransitionTakesItOrItIsReset) {
    Use(ToyController());
    animator->SetTrigger("stop");  // "Idle" has no transition on "stop"
    Run(0.5f, 1.0f / 60);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_TRUE(animator->IsTriggerSet("stop"));

    // Play leaves stored triggers alone, so the waiting "stop" is taken in the very next step.
    animator->Play("play");
    runner.Step(1.0f / 60);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "the stored trigger ends \"play\" at once";
    EXPECT_FALSE(animator->IsTriggerSet("stop"));

    animator->SetTrigger("stop");
    // With the trigger withdrawn, the same Play and step now stay in "play".
    animator->ResetTrigger("stop");
    animator->Play("play");
    runner.Step(1.0f / 60);
    EXPECT_EQ(animator->CurrentStateName(), "play");
}

TEST_F(AnimatorTest, BoolTransitionsFollowTheParameterBothWays) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("loader", AnimatorParameterType::Bool);
    c->AddState("Idle", ClipOfLength("idle", 1.0f)).loop = true;
    c->AddState("Loading", ClipOfLength("loading", 1.0f)).loop = true;
    c->AddTransition("Idle", "Loading").If("loader");
    c->AddTransition("Loading", "Idle").IfNot("loader");
    Use(c);

    runner.Step(0.05f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetBool("loader", true);
    EXPECT_TRUE(animator->GetBool("loader"));
    runner.Step(0.05f);
    EXPECT_EQ(animator->CurrentStateName(), "Loading");
    // Twenty frames with the bool still true: a consumed value would have let the IfNot transition
    // lead back to "Idle".
    Run(1.0f, 0.05f);
    EXPECT_EQ(animator->CurrentStateName(), "Loading") << "a bool is not consumed";
    animator->SetBool("loader", false);
    runner.Step(0.05f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, NumericConditionsCompareWithTheirThreshold) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("level", AnimatorParameterType::Int);
    c->AddParameter("speed", AnimatorParameterType::Float, 0.5f);
    // States need no clip; these two serve only as places to move between.
    c->AddState("A");
    c->AddState("B");
    // Chained conditions must all hold. With level 3 and speed 0.5 only the first does; raising
    // speed to 1.5 meets the second.
    c->AddTransition("A", "B")
        .When("level", ConditionMode::Equals, 3)
        .When("speed", ConditionMode::Greater, 1.0f);
    Use(c);
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.5f);
    animator->SetInteger("level", 3);
    runner.Step(0.02f);
    EXPECT_EQ(animator->CurrentStateName(), "A") << "speed is still 0.5";
    animator->SetFloat("speed", 1.5f);
    runner.Step(0.02f);
    EXPECT_EQ(animator->CurrentStateName(), "B");
    EXPECT_EQ(animator->GetInteger("level"), 3);
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButDoesNotRestartItsTarget) {
    auto c = ToyController();
    c->AddParameter("incorrect", AnimatorParameterType::Trigger);
    c->AddState("Shake", ClipOfLength("shake", 0.3f));
    c->AddAnyStateTransition("Shake").If("incorrect");
    c->AddTransition("Shake", "Idle").AfterExitTime(1.0f);
    Use(c);
    std::vector<std::string> entered;
    auto heard = animator->StateEntered.Subscribe([&](const std::string& s) { entered.push_back(s); });

    animator->SetTrigger("play");
    runner.Step(0.05f);
    animator->SetTrigger("incorrect");
    runner.Step(0.05f);
    EXPECT_EQ(animator->CurrentStateName(), "Shake");
    // "Shake" is already the current state, so its any-state transition must not be taken again.
    animator->SetTrigger("incorrect");
    runner.Step(0.05f);
    EXPECT_EQ(animator->CurrentStateName(), "Shake");
    // "Shake" played the frame it was entered in and the one after, 2 * 0.05 s. A restart would
    // show 0.05.
    EXPECT_NEAR(animator->StateTime(), 0.1f, 1e-5f) << "not restarted";
    // No transition took the second trigger, so it is still waiting.
    EXPECT_TRUE(animator->IsTriggerSet("incorrect"));
    EXPECT_EQ(entered, (std::vector<std::string>{"play", "Shake"}));
}

TEST_F(AnimatorTest, ExitTimeTransitionLeavesWhenTheClipEndsAndCarriesTheRestOfTheFrame) {
    Use(ToyController());
    // Frames longer than the maximum are cut short, so the limit is raised above the 0.15 s steps
    // used here.
    Time::SetMaximumDeltaTime(1.0f);
    animator->Play("play");  // 0.5 s, then back to "Idle"
    // 3 * 0.15 = 0.45 s, which is 0.9 of the 0.5 s clip.
    for (int i = 0; i < 3; ++i) runner.Step(0.15f);
    EXPECT_EQ(animator->CurrentStateName(), "play");
    EXPECT_NEAR(animator->NormalizedTime(), 0.9f, 1e-5f);
    runner.Step(0.15f);  // 0.6 s: 0.1 s past the end
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // The 0.1 s left over after the exit is played in "Idle" within the same frame, so no time is
    // lost between states.
    EXPECT_NEAR(animator->StateTime(), 0.1f, 1e-5f);
}

TEST_F(AnimatorTest, ExitTimeBeforeTheEndAndExitTimeOfALoopingState) {
    struct Case {
        const char* name;
        bool loop;
        float exitTime;
        float leavesAfter;  // seconds of a 1 s clip
    };
    // The clip lasts 1 s, so exit times and seconds are the same number. In a loop the exit time
    // counts whole passes, so 2.0 means the end of the second; without a loop it may lie past the
    // end.
    const Case cases[] = {
        {"half way", false, 0.5f, 0.5f},
        {"end", false, 1.0f, 1.0f},
        {"after two passes of a loop", true, 2.0f, 2.0f},
        {"late, holding the last pose", false, 1.5f, 1.5f},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto c = std::make_shared<AnimatorController>();
        c->AddState("A", ClipOfLength("a", 1.0f)).loop = k.loop;
        c->AddState("B");
        c->AddTransition("A", "B").AfterExitTime(k.exitTime);
        Use(c);
        float t = 0.0f;
        // The limit of 5 s ends the loop if the transition never comes, and the checks below then
        // fail.
        while (animator->IsInState("A") && t < 5.0f) {
            runner.Step(0.01f);
            t += 0.01f;
        }
        EXPECT_EQ(animator->CurrentStateName(), "B");
        // Allows one frame of 0.01 s plus rounding, as the exit is only seen at a frame's end.
        EXPECT_NEAR(t, k.leavesAfter, 0.011f);
    }
}

TEST_F(AnimatorTest, ExitTimeWaitsForItsConditions) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("ready", AnimatorParameterType::Bool);
    c->AddState("A", ClipOfLength("a", 0.2f));
    c->AddState("B");
    c->AddTransition("A", "B").AfterExitTime(1.0f).If("ready");
    Use(c);
    // 0.5 s is 2.5 lengths of the 0.2 s clip, so the exit time is long past and only the bool
    // holds the state back.
    Run(0.5f, 0.05f);
    EXPECT_EQ(animator->CurrentStateName(), "A");
    EXPECT_GT(animator->NormalizedTime(), 2.0f) << "a clip that does not loop keeps counting past its end";
    animator->SetBool("ready", true);
    runner.Step(0.05f);
    EXPECT_EQ(animator->CurrentStateName(), "B");
}

// Counts how often each clip event fires, for clips, loops and frame steps of all kinds.
TEST(AnimatorEvents, ClipEventFiresOncePerPassThroughItsTime) {
    struct Case {
        const char* name;
        float length;
        bool loop;
        std::vector<std::pair<float, const char*>> events;
        float frame;
        float seconds;
        std::vector<std::pair<const char*, int>> expected;
    };
    // In the small-frame loop, 3.01 s becomes 181 frames, just over 3 s: "Start" fires at 0, 1, 2
    // and 3, "Middle" at 0.5, 1.5 and 2.5. For "Tick", a single 1 s frame covers ten passes of a
    // 0.1 s clip and must fire the event ten times.
    const Case cases[] = {
        {"small frames",
         1.0f,
         false,
         {{0.0f, "Start"}, {0.5f, "Middle"}, {1.0f, "End"}},
         1.0f / 60,
         2.0f,
         {{"Start", 1}, {"Middle", 1}, {"End", 1}}},
        {"frames that jump over events",
         1.0f,
         false,
         {{0.0f, "Start"}, {0.33f, "A"}, {0.34f, "B"}, {1.0f, "End"}},
         0.25f,
         2.0f,
         {{"Start", 1}, {"A", 1}, {"B", 1}, {"End", 1}}},
        {"one frame over the whole clip",
         1.0f,
         false,
         {{0.0f, "Start"}, {0.5f, "Middle"}, {1.0f, "End"}},
         3.0f,
         3.0f,
         {{"Start", 1}, {"Middle", 1}, {"End", 1}}},
        {"looping, small frames",
         1.0f,
         true,
         {{0.0f, "Start"}, {0.5f, "Middle"}},
         1.0f / 60,
         3.01f,
         {{"Start", 4}, {"Middle", 3}}},
        {"looping, event at the end", 1.0f, true, {{1.0f, "End"}}, 0.3f, 3.3f, {{"End", 3}}},
        {"looping, many loops in one frame", 0.1f, true, {{0.05f, "Tick"}}, 1.0f, 1.0f, {{"Tick", 10}}},
        {"event after the clip's length never fires",
         0.5f,
         false,
         {{0.75f, "Late"}},
         0.1f,
         2.0f,
         {{"Late", 0}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // Each case gets its own runner, object and receiver, so that no calls carry over from the
        // one before.
        Runner fresh;
        Time::SetMaximumDeltaTime(5.0f);  // lets one frame jump over a whole clip
        auto root = SceneObject::CreateDetached("Box");
        auto& anim = root->AddComponent<Animator>();
        auto& rec = root->AddComponent<Receiver>();
        auto clip = ClipOfLength("clip", k.length);
        for (const auto& [time, name] : k.events) clip->AddEvent(time, name);
        auto c = std::make_shared<AnimatorController>();
        c->AddState("Box anim", clip).loop = k.loop;
        anim.SetController(c);
        fresh.GetScene().AddRoot(std::move(root));
        const int frames = static_cast<int>(k.seconds / k.frame + 0.5f);
        for (int i = 0; i < frames; ++i) fresh.Step(k.frame);
        for (const auto& [name, count] : k.expected) EXPECT_EQ(rec.Count(name), count) << name;
        // A looping clip repeats its events, so the single-pass list built here would not match
        // it.
        if (!k.loop) {
            // Within one pass events arrive in time order, however long the frames.
            std::vector<std::string> order;
            for (const auto& [time, name] : k.events) {
                // An event exactly at the clip's end still belongs to the pass; one beyond it is
                // not expected.
                if (time <= k.length) order.push_back(name);
            }
            // Compares the whole list, so an extra or repeated message fails too, not only a wrong
            // order.
            EXPECT_EQ(rec.calls, order);
        }
    }
}

TEST_F(AnimatorTest, PlayRestartsTheStateAndItsStartEvent) {
    auto clip = ClipOfLength("play", 1.0f);
    clip->AddEvent(0.0f, "OnStart");
    clip->AddEvent(0.8f, "OnLate");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("play", clip);
    Use(c);
    Run(0.5f, 0.05f);
    ASSERT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnStart"}));

    std::vector<std::string> entered;
    auto heard = animator->StateEntered.Subscribe([&](const std::string& s) { entered.push_back(s); });
    // The state is already current, yet Play starts it over and raises StateEntered at once,
    // before the next step.
    animator->Play("play");
    EXPECT_EQ(entered, (std::vector<std::string>{"play"}));
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
    Run(0.5f, 0.05f);
    // The second "OnStart" comes from the restart. Without it the clip would have reached 1.0 and
    // fired "OnLate" by now.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnStart", "OnStart"})) << "OnLate not reached yet";
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4f);

    // Starts at 0.8 of the clip, exactly on "OnLate". "OnStart" lies before that point, so its
    // count stays at 2.
    animator->Play("play", 0.8f);
    runner.Step(0.05f);
    EXPECT_EQ(receiver->Count("OnLate"), 1) << "an event at the start point fires";
    EXPECT_EQ(receiver->Count("OnStart"), 2);
}

TEST_F(AnimatorTest, EventHandlerThatPlaysAnotherStateDropsTheRestOfTheOldClip) {
    auto open = ClipOfLength("open", 1.0f);
    open->AddEvent(0.2f, "OnShowRewardItem");
    open->AddEvent(0.6f, "OnAnimationFinish");
    auto idle = ClipOfLength("idle", 1.0f);
    idle->AddEvent(0.0f, "IdleStart");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Box anim", open);
    c->AddState("Idle", idle);
    Use(c);
    Time::SetMaximumDeltaTime(5.0f);
    receiver->onMessage = [&](std::string_view name) {
        if (name == "OnShowRewardItem") animator->Play("Idle");
    };
    // This one frame covers both events of "open", at 0.2 and 0.6, but the handler switches state
    // at the first.
    runner.Step(1.0f);
    // "IdleStart" is absent too: a state started from a handler doesn't play the rest of that
    // frame, and its start event comes with the next step.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnShowRewardItem"}));
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    runner.Step(0.1f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnShowRewardItem", "IdleStart"}));
}

TEST_F(AnimatorTest, EventHandlerThatDisablesTheAnimatorStopsItAtOnce) {
    auto clip = ClipOfLength("light anim", 1.0f);
    clip->AddEvent(0.1f, "First");
    clip->AddEvent(0.2f, "Second");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("light anim", clip);
    Use(c);
    // Keeps the state through the disabling, so this test looks only at the events being stopped.
    animator->KeepStateOnDisable = true;
    receiver->onMessage = [&](std::string_view name) {
        if (name == "First") animator->SetEnabled(false);
    };
    Time::SetMaximumDeltaTime(5.0f);
    // The frame runs past both 0.1 and 0.2, so "Second" would follow in the same frame if
    // disabling took effect only later.
    runner.Step(0.5f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"First"}));
    runner.Step(0.5f);
    EXPECT_EQ(receiver->calls.size(), 1u);
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
    auto clip = ClipOfLength("play", 1.0f);
    clip->AddEvent(0.5f, "Half");
    clip->SetCurve("", AnimatedProperty::LocalPositionX, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 100.0f));
    auto c = ToyController();
    // Puts the one-second clip under the name that ToyController already uses. The x of 20 after
    // 0.2 s, at 100 units a second, shows that this clip is the one playing.
    c->AddState("play", clip);
    Use(c);
    animator->Play("play");
    Run(0.2f, 0.05f);
    const float held = animator->NormalizedTime();
    const float x = object->GetTransform().LocalPosition().x;
    ASSERT_NEAR(x, 20.0f, 1e-3f);

    animator->KeepStateOnDisable = true;
    animator->SetEnabled(false);
    // Set while disabled, this would end "play" if transitions were still evaluated.
    animator->SetTrigger("stop");
    Run(1.0f, 0.05f);
    EXPECT_EQ(animator->CurrentStateName(), "play");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), held);
    EXPECT_FLOAT_EQ(object->GetTransform().LocalPosition().x, x);
    EXPECT_EQ(receiver->Count("Half"), 0);
    animator->Advance(1.0f);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), held) << "no manual advance either";

    // The trigger must go before enabling, or it could end "play" in the first frame.
    animator->ResetTrigger("stop");
    animator->SetEnabled(true);
    Run(0.4f, 0.05f);
    EXPECT_EQ(animator->CurrentStateName(), "play");
    EXPECT_NEAR(animator->NormalizedTime(), held + 0.4f, 1e-4f) << "carries on where it stopped";
    // Held at 0.2 and then played for 0.4 s, the clip passes 0.5 just once, after being enabled
    // again.
    EXPECT_EQ(receiver->Count("Half"), 1);
}

TEST_F(AnimatorTest, ReenabledAnimatorStartsOverUnlessPlayedMeanwhile) {
    Use(ToyController());
    animator->SetTrigger("play");
    runner.Step(0.05f);
    ASSERT_EQ(animator->CurrentStateName(), "play");
    animator->SetTrigger("stop");
    // KeepStateOnDisable is not set here, so going off and on returns to the default state and
    // drops the stored trigger.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FALSE(animator->IsTriggerSet("stop"));

    object->SetActive(false);
    // Played while the object is inactive, the state must survive the activation instead of being
    // replaced by the default.
    animator->Play("play");
    object->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "play");
}

TEST_F(AnimatorTest, SpeedsScaleTheStateTime) {
    auto c = std::make_shared<AnimatorController>();
    auto& s = c->AddState("fast", ClipOfLength("fast", 1.0f));
    s.speed = 2.0f;
    s.loop = true;
    Use(c);
    animator->Speed = 0.5f;
    Run(0.2f, 0.05f);
    // The two speeds multiply: 0.2 s * 2 * 0.5 = 0.2 s of a one-second clip.
    EXPECT_NEAR(animator->NormalizedTime(), 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedAndIgnored) {
    LogCapture log;
    Use(ToyController());
    animator->SetTrigger("jump");
    // The name exists but belongs to a trigger. The call must be refused rather than set it, as
    // the last check confirms.
    animator->SetBool("play", true);
    animator->Play("Fly");
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_TRUE(log.Contains("Animator.SetTrigger: Toy has no parameter \"jump\"."));
    EXPECT_TRUE(log.Contains("Animator.SetBool: parameter \"play\" of Toy is a trigger, not a bool."));
    EXPECT_TRUE(log.Contains("Animator.Play: Toy has no state \"Fly\"."));
    EXPECT_FALSE(animator->IsTriggerSet("play"));
}

TEST_F(AnimatorTest, EventWithoutReceiverIsLoggedOnce) {
    LogCapture log;
    // A second object in the fixture's scene, without a Receiver, so that nothing takes the event.
    auto root = SceneObject::CreateDetached("Lonely");
    auto& anim = root->AddComponent<Animator>();
    auto clip = ClipOfLength("loop", 0.1f);
    clip->AddEvent(0.05f, "Nobody");
    auto c = std::make_shared<AnimatorController>();
    c->AddState("loop", clip).loop = true;
    anim.SetController(c);
    runner.GetScene().AddRoot(std::move(root));
    // The 0.1 s clip loops about ten times, so the event comes up again and again but is logged
    // once.
    Run(1.0f, 0.05f);
    EXPECT_EQ(log.Count("Animator: nothing on Lonely handles the event \"Nobody\" of clip \"loop\"."), 1);
}

TEST_F(AnimatorTest, FieldsShowStateTimeAndParameters) {
    auto c = ToyController();
    // Start values are given as floats whatever the type: 1.0 reads as true for the bool and 2.0
    // as 2 for the int.
    c->AddParameter("loader", AnimatorParameterType::Bool, 1.0f);
    c->AddParameter("count", AnimatorParameterType::Int, 2.0f);
    Use(c);
    animator->SetTrigger("play");
    runner.Step(0.05f);
    EXPECT_EQ(FieldJsonText(*animator, "CurrentState"), std::optional<std::string>("\"play\""));
    // Parameters appear in the order they were added. "play" is false because the transition has
    // consumed it.
    EXPECT_EQ(FieldJsonText(*animator, "Parameters"),
              std::optional<std::string>("{\"play\":false,\"stop\":false,\"loader\":true,\"count\":2}"));
    ASSERT_TRUE(FieldJsonText(*animator, "NormalizedTime"));
    // One step of 0.05 s in the 0.5 s clip.
    EXPECT_NEAR(std::stof(*FieldJsonText(*animator, "NormalizedTime")), 0.1f, 1e-5f);
    auto* speed = FieldPointer<float>(*animator, "Speed");
    ASSERT_NE(speed, nullptr);
    *speed = 0.0f;
    // Writing through the field pointer changes the animator itself: with speed 0 the step adds no
    // time.
    runner.Step(0.05f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.1f, 1e-5f);
}

TEST_F(AnimatorTest, AnEventAtTheVeryEndOfAClipFiresBeforeTheExitTimeLeavesIt) {
    Time::SetMaximumDeltaTime(1.0f);  // one frame may cover the whole clip
    // These frame lengths reach 0.7 in different ways: some sums meet it up to rounding, while
    // 1/60 has to fit 42 frames into it. The event must not be lost or doubled in any of them.
    for (float dt : {1.0f / 60, 0.07f, 0.1f, 0.35f, 0.7f}) {
        SCOPED_TRACE(dt);
        auto c = std::make_shared<AnimatorController>();
        auto taps = ClipOfLength("taps", 0.7f);
        // The event and the exit time fall on the same moment, so the event has to be delivered
        // before the state is left.
        taps->AddEvent(0.7f, "Finished");
        c->AddState("Taps", taps);
        c->AddState("Idle", ClipOfLength("idle", 1.0f)).loop = true;
        c->AddTransition("Taps", "Idle").AfterExitTime(1.0f);
        Use(c);
        // The receiver is shared by all the frame lengths, so earlier calls must be cleared before
        // counting.
        receiver->calls.clear();
        Run(1.4f, dt);
        EXPECT_EQ(receiver->Count("Finished"), 1);
        EXPECT_EQ(animator->CurrentStateName(), "Idle");
    }
}

TEST_F(AnimatorTest, AnEventAtTheEndFiresInAStateEnteredFromAnotherStatesEvent) {
    auto c = std::make_shared<AnimatorController>();
    auto appear = std::make_shared<AnimationClip>("appear");
    appear->AddEvent(0.25f, "Appeared");
    auto taps = std::make_shared<AnimationClip>("taps");
    // No length is set, so it comes from the last key and the event, both at 1.1.
    taps->SetCurve("", AnimatedProperty::WidgetAlpha, AnimationCurve({{0, 1}, {1.1f, 0}}));
    taps->AddEvent(1.1f, "Finished");
    c->AddState("Idle", ClipOfLength("idle", 0.1f));
    c->AddState("Appears", appear);
    c->AddState("Taps", taps);
    c->AddTransition("Taps", "Idle").AfterExitTime(1.0f);
    Use(c);
    receiver->onMessage = [this](std::string_view name) {
        // Starts "Taps" in the middle of the event handling for "Appears", so its time begins from
        // there and not from a plain step.
        if (name == "Appeared") animator->Play("Taps");
    };
    animator->Play("Appears");
    // 0.25 s and 1.1 s are over well before 3 s, which leaves time for a wrongly repeated event to
    // show up.
    Run(3.0f, 1.0f / 60);
    EXPECT_EQ(receiver->Count("Appeared"), 1);
    EXPECT_EQ(receiver->Count("Finished"), 1);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}
