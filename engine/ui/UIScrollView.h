#pragma once
// Drag-to-scroll content inside a clipping panel.
//
// Lives on the object of a UIPanel that clips; the content is everything below that object. Dragging
// moves the object and shifts the panel's clip offset back by the same amount, so the window stays
// where it is on the screen while the content slides through it. On release the content glides on
// with the speed it had (momentum) and slows down; with RestrictWithinPanel it is kept inside the
// window: content smaller than the window sits at its left / top edge, larger content may not leave
// a gap at either end. With MomentumAndSpring content pulled past an end follows the finger at half
// speed and springs back after the release; otherwise it stops at the end.
//
// Presses and drags come from a collider on this object or, through UIDragScrollView, from colliders
// of the content (rows, buttons), in screen pixels.

#include <optional>

#include "engine/core/Component.h"
#include "engine/ui/IUIEventHandler.h"

namespace engine {

class UIPanel;

class UIScrollView : public Component, public IUIEventHandler {
  public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    enum class DragEffect { None, Momentum, MomentumAndSpring };

    struct Bounds {
        Vector2 min{0.0f};
        Vector2 max{0.0f};
    };

    Movement MovementType = Movement::Vertical;
    DragEffect Effect = DragEffect::MomentumAndSpring;
    bool RestrictWithinPanel = true;
    bool DisableDragIfFits = false;
    float MomentumAmount = 1.0f;   // times the release speed
    float Dampen = 6.0f;           // how fast a glide slows down, per second
    float SpringStrength = 13.0f;  // how fast content springs back, per second

    // --- Driving (UIDragScrollView calls these)
    void Press(bool pressed);
    void Drag(Vector2 screenDelta);
    // Moves the content by `delta` in the parent's space, keeping the window in place.
    void MoveRelative(const Vector3& delta);

    // --- Geometry, in the panel's own units
    // The rectangle around the content's widgets; none without widgets.
    std::optional<Bounds> ContentBounds() const;
    Bounds ViewBounds() const;
    // The shift that brings the content inside the window (zero when it already is).
    Vector2 ConstrainOffset() const;
    // Moves the content inside the window at once (instant) or lets the spring do it; returns
    // whether it was outside.
    bool RestrictWithinBounds(bool instant);
    // Content to its start: left edge (horizontal) and top edge (vertical) at the window's.
    void ResetPosition();
    // Whether the content is larger than the window along a direction it may move in.
    bool ShouldMove() const;

    bool IsPressed() const { return _pressed; }
    // Glide speed in the parent's units per second.
    Vector3 Velocity() const { return _velocity; }
    UIPanel* Panel() const;

    void OnPress(bool pressed) override { Press(pressed); }
    void OnDrag(Vector2 delta) override { Drag(delta); }

  protected:
    void Awake() override;
    void Update() override;

  private:
    Vector3 ScreenDeltaToParent(Vector2 screenDelta) const;
    Vector3 OwnToParent(Vector2 own) const;
    Vector2 Restricted(Vector2 v) const;

    bool _pressed = false;
    bool _gliding = false;
    bool _springing = false;
    Vector3 _dragThisFrame{0.0f};
    Vector3 _velocity{0.0f};
};

}  // namespace engine
