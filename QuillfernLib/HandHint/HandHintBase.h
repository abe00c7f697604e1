#pragma once
// An animated hand that shows a child what to do. A hint is two objects: an outer object that is
// moved, and inside it the object with the hint and its Animator, whose states and triggers draw the
// hand. Every position the hint sets goes to the outer object (the parent of the hint's own object),
// with z = 0, as a local position when IsLocalPosition is set, else as a world position.
//
// The Animator's clips call the hint back by name (clip events sent to the hint's object); each kind
// of hint lists the names it answers. A hint is animating from Play until its last callback or Stop;
// disabling its object stops it.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class Animator;
class SceneObject;
class Transform;
}  // namespace engine

namespace QuillfernLib::Animations {
class Storyboard;
}

namespace QuillfernLib::HandHint {

class HandHintBase : public engine::Component {
  public:
    // When set, the start position is copied from its world position (on the frame after it is
    // assigned, and afresh by Play).
    engine::Handle<engine::SceneObject> InitObject;
    engine::Vector2 InitPosition{0.0f};
    bool IsLocalPosition = false;

    bool IsAnimating() const { return _isAnimating; }

    virtual void Play() = 0;
    virtual void Stop() = 0;

    const engine::FieldTable& Fields() const override;

  protected:
    // Finds the animator among the hint's children (its own object first).
    void Awake() override;
    // Follows a newly assigned InitObject.
    void Update() override;
    void OnDisable() override;

    void SetIsAnimating(bool value) { _isAnimating = value; }

    // The object that every hint position moves: the parent of the hint's object (the object itself
    // when it has no parent).
    engine::Transform& OuterTransform() const;
    // Puts `target` at `position` (z = 0), local to its parent or in the world as IsLocalPosition says.
    void PlaceAt(engine::Transform& target, const engine::Vector2& position) const;
    void PlaceHand(const engine::Vector2& position) const { PlaceAt(OuterTransform(), position); }
    // The world x and y of an object.
    static engine::Vector2 WorldXY(const engine::SceneObject& object);
    // Reads the start position from InitObject if it is set.
    void RefreshInitPosition();

    // Runs a 2-D value from `from` to `to` over `seconds` (default easing) on a new storyboard on the
    // hint's object, which replaces the one in `slot`. `tick` gets every value; `completed` runs once.
    void StartMove(engine::Handle<Animations::Storyboard>& slot, const engine::Vector2& from,
                   const engine::Vector2& to, float seconds, std::function<void(engine::Vector2)> tick,
                   std::function<void()> completed);
    // Stops and removes the storyboard in `slot`, if any.
    static void StopMove(engine::Handle<Animations::Storyboard>& slot);
    // Animator calls that do nothing when the hint has no animator.
    void PlayState(const char* state) const;
    void SetTrigger(const char* trigger) const;
    void ResetTrigger(const char* trigger) const;

    engine::Handle<engine::Animator> _animator;

  private:
    engine::Handle<engine::SceneObject> _initObject;
    bool _isAnimating = false;
    engine::Subscriptions _moveSubscriptions;
};

}  // namespace QuillfernLib::HandHint
