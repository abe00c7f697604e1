/*
 * Holds what the hints share: placing objects in local or world space, gliding a 2-D value on a
 * storyboard, and driving the animator found in Awake. A derived hint passes its own storyboard
 * handle as the slot; StartMove clears that slot before filling it, so it holds one glide at a
 * time. Start positions come from InitObject in two ways: Update copies a newly assigned object
 * once, and RefreshInitPosition reads it again on demand.
 */
#include "QuillfernLib/HandHint/HandHintBase.h"

#include <chrono>
#include <cmath>

#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/Animations/Vector2Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace QuillfernLib::HandHint {

void HandHintBase::Awake() {
    _animator = engine::Handle<engine::Animator>(GetComponentInChildren<engine::Animator>(true));
}

void HandHintBase::Update() {
    engine::SceneObject* init = InitObject.Get();
    // Compares with the object copied last, so an InitPosition set by hand later is not
    // overwritten on every frame.
    if (init && init != _initObject.Get()) {
        InitPosition = WorldXY(*init);
        _initObject = InitObject;
    }
}

void HandHintBase::OnDisable() {
    // Called whether or not a hint is playing, so each Stop must also work from rest.
    Stop();
}

engine::Transform& HandHintBase::OuterTransform() const {
    engine::SceneObject* parent = GetSceneObject().Parent();
    return parent ? parent->GetTransform() : GetTransform();
}

void HandHintBase::PlaceAt(engine::Transform& target, const engine::Vector2& position) const {
    const engine::Vector3 p(position.x, position.y, 0.0f);
    if (IsLocalPosition) {
        target.SetLocalPosition(p);
    } else {
        target.SetPosition(p);
    }
}

engine::Vector2 HandHintBase::WorldXY(const engine::SceneObject& object) {
    const engine::Vector3 p = object.GetTransform().Position();
    return {p.x, p.y};
}

void HandHintBase::RefreshInitPosition() {
    if (engine::SceneObject* init = InitObject.Get()) InitPosition = WorldXY(*init);
}

void HandHintBase::StartMove(engine::Handle<Animations::Storyboard>& slot, const engine::Vector2& from,
                             const engine::Vector2& to, float seconds,
                             std::function<void(engine::Vector2)> tick, std::function<void()> completed) {
    StopMove(slot);
    auto& storyboard = GetSceneObject().AddComponent<Animations::Storyboard>();
    auto& move = storyboard.Add<Animations::Vector2Animation>();
    move.From = from;
    move.To = to;
    // Rounded to the nearest millisecond, not cut: 0.0016 seconds gives 2 ms, not 1.
    move.Duration = std::chrono::milliseconds(std::lround(seconds * 1000.0f));
    _moveSubscriptions += move.Tick.Subscribe(std::move(tick));
    // The glide back of a drag passes no callback. Calling an empty std::function would throw, so
    // nothing is subscribed for it.
    if (completed)
        _moveSubscriptions += storyboard.Completed.Subscribe(
            [completed = std::move(completed)](Animations::Storyboard&) { completed(); });
    // The slot is filled before Begin, so a callback that runs as early as that already finds its
    // storyboard there to stop.
    slot = engine::Handle<Animations::Storyboard>(storyboard);
    storyboard.Begin();
}

void HandHintBase::StopMove(engine::Handle<Animations::Storyboard>& slot) {
    if (Animations::Storyboard* old = slot.Get()) {
        old->Stop();
        engine::Destroy(old);
    }
    slot.Reset();
}

void HandHintBase::PlayState(const char* state) const {
    if (engine::Animator* animator = _animator.Get()) animator->Play(state);
}

void HandHintBase::SetTrigger(const char* trigger) const {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
}

void HandHintBase::ResetTrigger(const char* trigger) const {
    if (engine::Animator* animator = _animator.Get()) animator->ResetTrigger(trigger);
}

const engine::FieldTable& HandHintBase::Fields() const {
    static const auto table = engine::FieldTable::Of<HandHintBase>()
                                  .Add("InitObject", &HandHintBase::InitObject)
                                  .Add("InitPosition", &HandHintBase::InitPosition)
                                  .Add("IsLocalPosition", &HandHintBase::IsLocalPosition)
                                  .Add("IsAnimating", &HandHintBase::_isAnimating);
    return table;
}

}  // namespace QuillfernLib::HandHint
