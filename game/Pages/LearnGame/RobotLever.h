#pragma once
// The robot's lever. The child swipes it down: a drag that goes more than 30 screen pixels down from
// where it started, more down than sideways, pulls it, unless a shape is being dragged (then the
// swipe is simply forgotten). A pull plays the lever sound, starts the lever's clip (trigger
// "onPress") and reports OnLeverPress; the clip calls LeverPress at its lowest point (OnLeverDown)
// and AnimationFinished at its end. No new pull starts before that end.

#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/ui/IUIEventHandler.h"

namespace engine {
class Animator;
class BoxCollider;
class UISprite;
}  // namespace engine

namespace game {

class MediaPlayer;
class Shape;

class RobotLever : public engine::Component, public engine::IUIEventHandler {
  public:
    // Screen pixels the finger must travel down before the lever goes.
    static constexpr float SwipeDistance = 30.0f;

    // The lever's animator; taken from the lever's own object when the scene leaves it empty.
    engine::Handle<engine::Animator> Animator;
    std::function<void()> OnLeverDown;
    std::function<void()> OnLeverPress;
    engine::Handle<engine::BoxCollider> Collider;
    // True while the lever moves (the scene keeps it in step with the lever's clip).
    bool IsAnimated = false;
    std::function<Shape*()> GetActiveShape;
    engine::Handle<engine::UISprite> Handle;

    // A finger on the lever at `touch` (screen pixels), as every drag notification reports it.
    void Drag(const engine::Vector2& touch);
    // The finger is lifted.
    void Release();
    void LeverPress();
    void AnimationFinished();
    void Stop();

    bool IsAnimationStarted() const { return _isAnimationStarted; }
    const std::optional<engine::Vector2>& StartSwipePosition() const { return _startSwipePosition; }

    void OnPress(bool pressed) override;
    void OnDrag(engine::Vector2 delta) override;
    bool HandleMessage(std::string_view name) override;
    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    std::optional<engine::Vector2> _startSwipePosition;
    bool _isAnimationStarted = false;
    MediaPlayer* _mediaPlayer = nullptr;
};

}  // namespace game
