#pragma once
// Hands as the scenes build them, for the hint tests: a page object, under it the outer object that
// the hint moves, and inside that the object with the hint and its Animator. The controllers have the
// states, triggers and clip events the hints expect, with short clips.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Event.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "tests/support/GameFrames.h"

namespace handtest {

constexpr float kAppear = 0.2f;   // "hand_Appears", then "Appeared"
constexpr float kTap = 0.3f;      // "hand_Taps", then "Finished"
constexpr float kPress = 0.2f;    // "Press" closes the hand, then "Taken"
constexpr float kOpen = 0.1f;     // into "Release": "VisualUnpressed"
constexpr float kRelease = 0.3f;  // end of "Release": "UnpressFinished"
constexpr float kSwipe = 0.4f;    // "hand_swipe", then "Finished"

inline std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, float length,
                                                   std::vector<std::pair<float, std::string>> events) {
    auto clip = std::make_shared<engine::AnimationClip>(name);
    clip->SetLength(length);
    for (auto& [time, function] : events) clip->AddEvent(time, function);
    return clip;
}

inline std::shared_ptr<engine::AnimatorController> TapController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("hand_Idle");
    c->AddState("hand_Appears", Clip("hand_Appears", kAppear, {{kAppear, "Appeared"}}));
    c->AddState("hand_Taps", Clip("hand_Taps", kTap, {{kTap, "Finished"}}));
    c->AddTransition("hand_Taps", "hand_Idle").AfterExitTime(1.0f);
    return c;
}

inline std::shared_ptr<engine::AnimatorController> DragController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddParameter("Press", engine::AnimatorParameterType::Trigger);
    c->AddParameter("Unpress", engine::AnimatorParameterType::Trigger);
    c->AddState("Idle");
    c->AddState("Pressing", Clip("Pressing", kPress, {{kPress, "Taken"}}));
    c->AddState("Release",
                Clip("Release", kRelease, {{kOpen, "VisualUnpressed"}, {kRelease, "UnpressFinished"}}));
    c->AddTransition("Idle", "Pressing").If("Press");
    c->AddTransition("Pressing", "Release").If("Unpress");
    c->AddTransition("Release", "Idle").AfterExitTime(1.0f);
    return c;
}

inline std::shared_ptr<engine::AnimatorController> SwipeController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Idle");
    c->AddState("hand_swipe", Clip("hand_swipe", kSwipe, {{kSwipe, "Finished"}}));
    c->AddTransition("hand_swipe", "Idle").AfterExitTime(1.0f);
    return c;
}

// The object with hint T and an Animator, detached, named "Hand".
template <class T>
std::unique_ptr<engine::SceneObject> BuildHand(std::shared_ptr<engine::AnimatorController> controller,
                                               T** hint = nullptr) {
    auto hand = engine::SceneObject::CreateDetached("Hand");
    T& h = hand->AddComponent<T>();
    hand->AddComponent<engine::Animator>().SetController(std::move(controller));
    if (hint) *hint = &h;
    return hand;
}

// The outer object "Hint" with the hand inside, detached.
template <class T>
std::unique_ptr<engine::SceneObject> BuildHint(std::shared_ptr<engine::AnimatorController> controller,
                                               T** hint = nullptr) {
    auto outer = engine::SceneObject::CreateDetached("Hint");
    outer->AddChild(BuildHand<T>(std::move(controller), hint));
    return outer;
}

// A page at (0.5, 0.25) with scale 2, so that local and world positions differ.
template <class T>
struct HintScene {
    std::vector<std::string> states;  // every state the hand's animator entered, in order
    engine::Runner runner;
    testsupport::GameFrames frames{runner};
    engine::Handle<engine::SceneObject> page;
    engine::Handle<T> hint;

    explicit HintScene(std::shared_ptr<engine::AnimatorController> controller) {
        auto pageObject = engine::SceneObject::CreateDetached("Page");
        pageObject->GetTransform().SetLocalPosition({0.5f, 0.25f, 0.0f});
        pageObject->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
        T* h = nullptr;
        pageObject->AddChild(BuildHint<T>(std::move(controller), &h));
        hint = engine::Handle<T>(h);
        page = engine::Handle<engine::SceneObject>(runner.GetScene().AddRoot(std::move(pageObject)));
        subscriptions +=
            Animator().StateEntered.Subscribe([this](const std::string& s) { states.push_back(s); });
        Step();
    }

    engine::Animator& Animator() const {
        return *hint->GetSceneObject().template GetComponent<engine::Animator>();
    }
    engine::Transform& Outer() const { return hint->GetSceneObject().Parent()->GetTransform(); }
    void Step(int count = 1) { frames.Frames(count); }
    // Steps until the hint stops animating; returns the seconds that took, or -1 after `limit`.
    float RunUntilIdle(float limit = 5.0f) {
        float t = 0.0f;
        while (hint->IsAnimating()) {
            if (t > limit) return -1.0f;
            Step();
            t += frames.FrameDelta();
        }
        return t;
    }
    engine::Subscriptions subscriptions;
};

}  // namespace handtest
