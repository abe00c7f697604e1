#pragma once
// Base of every pop-up: a panel shown above a page, created by the page's navigation control from a
// template and closed by back navigation or by its own buttons.
//
// Life of a pop-up: created (with animations on, its moving part is hidden for the rest of the frame
// so that the caller can fill it) -> opening: drops in from the top with an overshoot while the dim
// background fades in (0.6 s) -> shown -> Close: buttons go dead, it falls off the bottom (0.6 s) ->
// the completion given to Close -> deactivated and destroyed -> ClosedEvent.
// With AnimateOpenClose off nothing moves and Close calls its completion at once.

#include <any>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Transform;
}

namespace QuillfernLib::Popup {

class PopUpBase : public engine::Component {
  public:
    // Process-wide. Read when a pop-up is created and again when it closes, so a caller may clear it
    // around the creation of one pop-up and set it again afterwards.
    static bool AnimateOpenClose;

    // Opacity of the dim background when fully shown.
    float MaxAlphaForGrayBackground = 0.5f;
    // Raised when the pop-up is destroyed.
    engine::Event<PopUpBase> ClosedEvent;
    // The open and close animations pass their background progress (a float, boxed) to this; each
    // kind adds its OnTick at creation. The back easing makes the progress overshoot past 0 and 1.
    engine::Event<PopUpBase, const std::any&> EnableDisableAnimationTick;

    virtual void OnClosedEvent();
    // The transform that moves when the pop-up opens and closes; null when there is none.
    virtual engine::Transform* ObjectForOpenCloseAnimation() const = 0;
    virtual engine::Coroutine AnimateOpenRoutine();
    // Runs the close animation and then onComplete (which may be empty).
    virtual void Close(std::function<void()> onComplete);
    // Kinds switch off the box colliders of their buttons, so nothing is pressed while closing.
    virtual void DisableTouches() {}

    bool HasPendingCompletion() const { return static_cast<bool>(_onPopupDestroy); }

    const engine::FieldTable& Fields() const override;

  protected:
    // The creation step: starts the opening (see the class comment).
    void Awake() override;
    void OnEnable() override;
    void Start() override {}
    void Update() override {}
    // Delivers the completion of the last Close, also when the pop-up is disabled before its close
    // animation has ended. Text pop-ups replace this.
    void OnDisable() override;
    void OnDestroy() override;

    // Screen height in the units of the pop-up's parent.
    float AnimationHeight() const;
    void RunOpenAnimation(engine::Transform& target);
    void RunCloseAnimation(engine::Transform& target);
    void RaiseAnimationTick(float value) { EnableDisableAnimationTick.Invoke(std::any(value)); }

    std::function<void()> _onPopupDestroy;

  private:
    bool _openRoutinePending = false;
    engine::Subscriptions _animationSubscriptions;
};

}  // namespace QuillfernLib::Popup
