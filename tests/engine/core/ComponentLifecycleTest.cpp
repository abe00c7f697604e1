/*
 * Checks the order in which components get their callbacks as objects are added, switched,
 * destroyed and stepped. Each table case plays a short story on a fresh runner, with Recorder
 * components writing every callback into a shared log, which is then compared as one string. Awake
 * and OnEnable come as soon as a component is live in the scene, while Start and the updates wait
 * for the next Step. A "|" pushed between actions shows on which side of it a callback fell.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Recorder.h"
#include "engine/core/Destroy.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"

using engine::Runner;
using engine::SceneObject;
using enginetest::CallLog;
using enginetest::Recorder;

namespace {

// No case makes more than three steps, 0.015 in all, so no FixedUpdate turns up in the expected
// strings; a fourth would reach the 0.02 that the last test uses to get one.
constexpr float kFrame = 0.005f;  // the few frames of a case stay below one fixed step

struct LifecycleCase {
    const char* name;
    std::function<void(Runner&, CallLog&)> play;
    const char* expected;
};

void PlayActiveFromStart(Runner& r, CallLog& log) {
    auto obj = SceneObject::CreateDetached("A");
    obj->AddComponent<Recorder>(log, "a");
    // A detached object stays silent until it is added here, which is what wakes it.
    r.GetScene().AddRoot(std::move(obj));
    r.Step(kFrame);
}

void PlayCreatedInactive(Runner& r, CallLog& log) {
    auto obj = SceneObject::CreateDetached("A");
    // Switched off before it is added, so nothing is logged before the "|"; even Awake waits for
    // the first activation.
    obj->SetActive(false);
    obj->AddComponent<Recorder>(log, "a");
    SceneObject& o = r.GetScene().AddRoot(std::move(obj));
    r.Step(kFrame);
    log.calls.push_back("|");
    o.SetActive(true);
    r.Step(kFrame);
}

void PlayAddedAtRunTime(Runner& r, CallLog& log) {
    SceneObject& o = r.GetScene().CreateRoot("A");
    r.Step(kFrame);
    // The object is already live, so Awake and OnEnable run inside this call, ahead of the "|",
    // and Start is left for the next step.
    o.AddComponent<Recorder>(log, "a");
    log.calls.push_back("|");
    r.Step(kFrame);
}

void PlayParentToggled(Runner& r, CallLog& log) {
    auto parent = SceneObject::CreateDetached("P");
    SceneObject& child = SceneObject::Create("C", parent.get());
    child.AddComponent<Recorder>(log, "c");
    SceneObject& p = r.GetScene().AddRoot(std::move(parent));
    r.Step(kFrame);
    log.calls.push_back("|");
    p.SetActive(false);
    r.Step(kFrame);
    log.calls.push_back("|");
    // Only OnEnable and Update follow: Awake and Start are not repeated when the object comes
    // back.
    p.SetActive(true);
    r.Step(kFrame);
}

void PlayDestroyedInOwnUpdate(Runner& r, CallLog& log) {
    auto obj = SceneObject::CreateDetached("A");
    auto& rec = obj->AddComponent<Recorder>(log, "a");
    // Destroys the object from inside its own update. OnDisable and OnDestroy still arrive within
    // the same step, and the next one logs nothing.
    rec.onUpdate = [](Recorder& self) { engine::Destroy(&self.GetSceneObject()); };
    r.GetScene().AddRoot(std::move(obj));
    r.Step(kFrame);
    log.calls.push_back("|");
    r.Step(kFrame);
}

void PlayComponentDisabledAndEnabled(Runner& r, CallLog& log) {
    SceneObject& o = r.GetScene().AddRoot(SceneObject::CreateDetached("A"));
    auto& rec = o.AddComponent<Recorder>(log, "a");
    r.Step(kFrame);
    log.calls.push_back("|");
    rec.SetEnabled(false);
    // A step while disabled, which must add no Update between OnDisable and OnEnable.
    r.Step(kFrame);
    rec.SetEnabled(true);
    r.Step(kFrame);
}

void PlayChildBeforeSiblingOrder(Runner& r, CallLog& log) {
    auto root = SceneObject::CreateDetached("R");
    root->AddComponent<Recorder>(log, "r");
    SceneObject& child = SceneObject::Create("C", root.get());
    child.AddComponent<Recorder>(log, "c");
    // Added after the child, yet it wakes before it: an object's own components all go first, then
    // its children. No step is made, so no Start appears.
    root->AddComponent<Recorder>(log, "r2");
    r.GetScene().AddRoot(std::move(root));
}

void PlayFocusAndPause(Runner& r, CallLog& log) {
    SceneObject& o = r.GetScene().AddRoot(SceneObject::CreateDetached("A"));
    o.AddComponent<Recorder>(log, "a");
    // Drops the Awake and OnEnable entries, so only the focus and pause calls are compared.
    log.calls.clear();
    r.SendFocus(false);
    r.SendPause(true);
    r.SendPause(false);
    r.SendFocus(true);
}

void PlayAwakeDeactivatesOwnObject(Runner& r, CallLog& log) {
    auto obj = SceneObject::CreateDetached("A");
    auto& first = obj->AddComponent<Recorder>(log, "a");
    // Switching the object off in the first Awake also stops that component's own OnEnable and the
    // Awake of the second one.
    first.onAwake = [](Recorder& self) { self.GetSceneObject().SetActive(false); };
    obj->AddComponent<Recorder>(log, "b");
    r.GetScene().AddRoot(std::move(obj));
    r.Step(kFrame);
}

const LifecycleCase kCases[] = {
    {"ActiveFromStart", PlayActiveFromStart, "a.Awake a.OnEnable a.Start a.Update"},
    {"CreatedInactive", PlayCreatedInactive, "| a.Awake a.OnEnable a.Start a.Update"},
    {"AddedAtRunTime", PlayAddedAtRunTime, "a.Awake a.OnEnable | a.Start a.Update"},
    {"ParentDeactivatedAndReactivated", PlayParentToggled,
     "c.Awake c.OnEnable c.Start c.Update | c.OnDisable | c.OnEnable c.Update"},
    {"DestroyedDuringOwnUpdate", PlayDestroyedInOwnUpdate,
     "a.Awake a.OnEnable a.Start a.Update a.OnDisable a.OnDestroy |"},
    {"ComponentDisabledAndEnabled", PlayComponentDisabledAndEnabled,
     "a.Awake a.OnEnable a.Start a.Update | a.OnDisable a.OnEnable a.Update"},
    {"ObjectWakesBeforeItsChildren", PlayChildBeforeSiblingOrder,
     "r.Awake r.OnEnable r2.Awake r2.OnEnable c.Awake c.OnEnable"},
    {"FocusAndPauseReachLiveComponents", PlayFocusAndPause, "a.Focus- a.Pause+ a.Pause- a.Focus+"},
    {"AwakeThatDeactivatesItsObjectStopsTheRest", PlayAwakeDeactivatesOwnObject, "a.Awake"},
};

class ComponentLifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(ComponentLifecycle, CallbacksArriveInEngineOrder) {
    CallLog log;  // outlives the runner, whose teardown still records
    Runner runner;
    GetParam().play(runner, log);
    // Read while the runner still lives, so the callbacks of its teardown are not part of the
    // comparison.
    EXPECT_EQ(log.Joined(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ComponentLifecycle, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComponentLifecycle, AwakeRunsOnceAcrossManyActivations) {
    CallLog log;  // outlives the runner, whose teardown still records
    Runner runner;
    SceneObject& o = runner.GetScene().AddRoot(SceneObject::CreateDetached("A"));
    o.AddComponent<Recorder>(log, "a");
    for (int i = 0; i < 3; ++i) {
        o.SetActive(false);
        o.SetActive(true);
    }
    int awakes = 0;
    // The comparison counts as 1 when true, so this adds up the matching entries.
    for (const auto& c : log.calls) awakes += c == "a.Awake";
    EXPECT_EQ(awakes, 1);
}

TEST(ComponentLifecycle, FixedUpdateRunsBeforeUpdateInAFrameThatDueAStep) {
    CallLog log;  // outlives the runner, whose teardown still records
    Runner runner;
    runner.GetScene().AddRoot(SceneObject::CreateDetached("A")).AddComponent<Recorder>(log, "a");
    log.calls.clear();
    // Long enough for exactly one fixed step. Start still comes first, so FixedUpdate does not run
    // on a component that has not started.
    runner.Step(0.02f);
    EXPECT_EQ(log.Joined(), "a.Start a.FixedUpdate a.Update");
}

}  // namespace
