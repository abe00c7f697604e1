/*
 * Scrolls a panel's content by moving the object and shifting the clip offset the other way, so
 * the content slides while the clip window stays put. Press and Drag feed the motion, and Update
 * carries it on after release, first as a damped glide and then as a spring back to the ends.
 * ConstrainOffset says how far the content is out of place in the panel's own units, OwnToParent
 * converts that, and MoveRelative applies it in the parent's. _pressed, _gliding and _springing
 * choose what a frame does.
 */
#include "engine/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {

constexpr float StopSpeed = 1.0f;     // units per second below which a glide ends
constexpr float SnapDistance = 0.5f;  // units from the end at which the spring snaps home

float Offset(float viewMin, float viewMax, float contentMin, float contentMax, bool alignMin) {
    if (contentMax - contentMin <= viewMax - viewMin) {
        // Fits: stick to the start edge (left for x, top for y).
        return alignMin ? viewMin - contentMin : viewMax - contentMax;
    }
    // Content 20..220 in a view 0..100 leaves a gap at the start and yields -20; content -150..50
    // falls short of the end and yields 50.
    if (contentMin > viewMin) return viewMin - contentMin;
    if (contentMax < viewMax) return viewMax - contentMax;
    return 0.0f;
}

}  // namespace

UIPanel* UIScrollView::Panel() const {
    return GetComponent<UIPanel>();
}

void UIScrollView::Awake() {
    if (!Panel()) Log::Error("UIScrollView needs a UIPanel on its object.");
}

Vector2 UIScrollView::Restricted(Vector2 v) const {
    if (MovementType == Movement::Horizontal) v.y = 0.0f;
    if (MovementType == Movement::Vertical) v.x = 0.0f;
    return v;
}

std::optional<UIScrollView::Bounds> UIScrollView::ContentBounds() const {
    std::optional<Bounds> b;
    const Transform& self = GetTransform();
    // Starts at the children, so a widget on the scroll view's own object is not content. In these
    // local coordinates scrolling leaves the content where it is; the view bounds move instead,
    // through the clip offset.
    for (SceneObject* child : GetSceneObject().Children()) {
        for (const UIWidget* w : child->GetComponentsInChildren<UIWidget>()) {
            for (const Vector3& corner : w->WorldCorners()) {
                const Vector2 p(self.InverseTransformPoint(corner));
                if (!b) {
                    b = Bounds{p, p};
                } else {
                    b->min = glm::min(b->min, p);
                    b->max = glm::max(b->max, p);
                }
            }
        }
    }
    return b;
}

UIScrollView::Bounds UIScrollView::ViewBounds() const {
    const UIPanel* panel = Panel();
    if (!panel) return {};
    const Vector4 r = panel->FinalClipRegion();
    const Vector2 half(r.z * 0.5f, r.w * 0.5f);
    return {Vector2(r.x, r.y) - half, Vector2(r.x, r.y) + half};
}

Vector2 UIScrollView::ConstrainOffset() const {
    const auto content = ContentBounds();
    if (!content || !Panel()) return Vector2(0.0f);
    const Bounds view = ViewBounds();
    const Vector2 o(Offset(view.min.x, view.max.x, content->min.x, content->max.x, true),
                    Offset(view.min.y, view.max.y, content->min.y, content->max.y, false));
    return Restricted(o);
}

bool UIScrollView::ShouldMove() const {
    const auto content = ContentBounds();
    if (!content || !Panel()) return false;
    const Bounds view = ViewBounds();
    // The slack keeps rounding in the corner transforms from making exactly fitting content
    // draggable.
    const float eps = 0.01f;
    const bool wider = content->max.x - content->min.x > view.max.x - view.min.x + eps;
    const bool taller = content->max.y - content->min.y > view.max.y - view.min.y + eps;
    switch (MovementType) {
        case Movement::Horizontal:
            return wider;
        case Movement::Vertical:
            return taller;
        case Movement::Unrestricted:
            return wider || taller;
    }
    return false;
}

Vector3 UIScrollView::OwnToParent(Vector2 own) const {
    const Vector3 s = GetTransform().LocalScale();
    return Vector3(own.x * s.x, own.y * s.y, 0.0f);
}

Vector3 UIScrollView::ScreenDeltaToParent(Vector2 screenDelta) const {
    const int layer = GetSceneObject().Layer();
    const Vector3 w =
        UICamera::ScreenToWorldForLayer(screenDelta, layer) - UICamera::ScreenToWorldForLayer({0, 0}, layer);
    Vector3 d = w;
    if (const Transform* parent = GetTransform().Parent()) {
        // Subtracting the transformed origin cancels the parent's position, leaving a pure
        // displacement.
        d = parent->InverseTransformPoint(w) - parent->InverseTransformPoint(Vector3(0.0f));
    }
    const Vector2 r = Restricted(Vector2(d));
    return Vector3(r, 0.0f);
}

void UIScrollView::MoveRelative(const Vector3& delta) {
    Transform& t = GetTransform();
    t.SetLocalPosition(t.LocalPosition() + delta);
    if (UIPanel* panel = Panel()) {
        const Vector3 s = t.LocalScale();
        // With a scale of 0.5, a parent delta of 10 is 20 own units, and the clip offset drops by
        // 20. An axis with zero scale gets no shift instead of a division by zero.
        const Vector2 own(s.x != 0.0f ? delta.x / s.x : 0.0f, s.y != 0.0f ? delta.y / s.y : 0.0f);
        panel->SetClipOffset(panel->ClipOffset() - own);
        panel->SetDirty();
    }
}

void UIScrollView::Press(bool pressed) {
    if (pressed) {
        _pressed = true;
        _gliding = false;
        _springing = false;
        _velocity = Vector3(0.0f);
        _dragThisFrame = Vector3(0.0f);
        return;
    }
    if (!_pressed) return;
    _pressed = false;
    _velocity *= MomentumAmount;
    // A glide does its own end checks in Update, so the bounds are enforced here only when none
    // starts.
    _gliding = Effect != DragEffect::None && glm::length(_velocity) > StopSpeed;
    if (RestrictWithinPanel && !_gliding) RestrictWithinBounds(Effect != DragEffect::MomentumAndSpring);
}

void UIScrollView::Drag(Vector2 screenDelta) {
    if (DisableDragIfFits && !ShouldMove()) return;
    Vector3 d = ScreenDeltaToParent(screenDelta);
    if (RestrictWithinPanel) {
        if (Effect == DragEffect::MomentumAndSpring) {
            // Past an end the content follows the finger at half speed: it feels held by a spring.
            if (glm::length(ConstrainOffset()) > 0.001f) d *= 0.5f;
        }
    }
    MoveRelative(d);
    // Without the spring effect the content is put back within the same drag, so it does not stay
    // pulled past an end.
    if (RestrictWithinPanel && Effect != DragEffect::MomentumAndSpring) RestrictWithinBounds(true);
    _dragThisFrame += d;
}

bool UIScrollView::RestrictWithinBounds(bool instant) {
    const Vector2 o = ConstrainOffset();
    if (glm::length(o) <= 0.001f) {
        _springing = false;
        return false;
    }
    if (instant) {
        MoveRelative(OwnToParent(o));
        _springing = false;
    } else {
        // The spring is only flagged here; Update moves the content step by step.
        _springing = true;
    }
    return true;
}

void UIScrollView::ResetPosition() {
    const auto content = ContentBounds();
    if (!content || !Panel()) return;
    const Bounds view = ViewBounds();
    // Lines up the top-left corners, also for content larger than the view.
    const Vector2 o = Restricted({view.min.x - content->min.x, view.max.y - content->max.y});
    MoveRelative(OwnToParent(o));
    _gliding = _springing = false;
    _velocity = Vector3(0.0f);
}

void UIScrollView::Update() {
    const float dt = Time::deltaTime();
    // The drag speed below divides by dt; a zero-length frame leaves the collected drag for the
    // next one.
    if (dt <= 0.0f) return;
    if (_pressed) {
        // Average the drag speed over the last few frames, so a flick keeps its speed after the lift.
        const Vector3 now = _dragThisFrame / dt;
        // A steady 100 units per second, starting from 0, reads 50, 75 and 87.5 on successive
        // frames.
        _velocity = glm::mix(_velocity, now, 0.5f);
        _dragThisFrame = Vector3(0.0f);
        return;
    }
    if (_gliding) {
        MoveRelative(_velocity * dt);
        // Exponential decay makes the slow-down independent of frame rate: two steps of dt/2 scale
        // the speed as much as one of dt.
        _velocity *= std::exp(-Dampen * dt);
        const bool outside = RestrictWithinPanel && glm::length(ConstrainOffset()) > 0.001f;
        if (outside && Effect != DragEffect::MomentumAndSpring) {
            RestrictWithinBounds(true);
            _gliding = false;
        } else if (outside || glm::length(_velocity) < StopSpeed) {
            // With the spring effect, leaving the bounds ends the glide; RestrictWithinBounds then
            // sets _springing, and the spring step below runs in this same frame.
            _gliding = false;
            if (RestrictWithinPanel) RestrictWithinBounds(false);
        }
        if (_gliding) return;
    }
    if (_springing) {
        const Vector2 o = ConstrainOffset();
        if (glm::length(o) <= SnapDistance) {
            MoveRelative(OwnToParent(o));
            _springing = false;
        } else {
            // Covers a share of the remaining gap each frame, which alone would only approach the
            // end, so the SnapDistance test finishes it.
            MoveRelative(OwnToParent(o * (1.0f - std::exp(-SpringStrength * dt))));
        }
    }
}

}  // namespace engine
