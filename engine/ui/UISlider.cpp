/*
 * Turns a pointer position into a value from 0 to 1 and shows that value. A press or drag goes
 * through FollowPointer and ValueAtScreenPoint to SetValue, which snaps, stores, redraws with
 * ShowValue and then raises OnChange. Track supplies the ends both for reading the pointer and for
 * placing the thumb, so the two agree. Awake must measure the foreground before its first
 * ShowValue, because that call resizes it.
 */
#include "engine/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"

namespace engine {

void UISlider::Awake() {
    if (UIWidget* fg = Foreground.Get()) {
        _fullForegroundSize = FillDirection == Direction::Horizontal ? fg->Width() : fg->Height();
    }
    // The field table points at _value itself, so a value written that way has not been through
    // Snap. OnChange is not raised here.
    _value = Snap(_value);
    ShowValue();
}

float UISlider::Snap(float value) const {
    value = Clamp01(value);
    if (NumberOfSteps >= 2) {
        // 5 steps make 4 intervals: 0.4 * 4 = 1.6 rounds to 2, and 2 / 4 gives 0.5. A single step
        // would divide by zero, hence the check for 2.
        const float steps = static_cast<float>(NumberOfSteps - 1);
        value = std::round(value * steps) / steps;
    }
    return value;
}

void UISlider::SetValue(float value) {
    value = Snap(value);
    // Compared after snapping, so a drag that stays within one step raises no event.
    if (value == _value) return;
    _value = value;
    ShowValue();
    OnChange.Invoke(_value);
}

void UISlider::Track(Vector3& from, Vector3& to) const {
    Vector3 center(0.0f);
    Vector3 size(0.0f);
    // The collider wins over the widget; with neither, both ends stay at the origin and the track
    // has no length.
    if (const BoxCollider* box = GetComponent<BoxCollider>()) {
        center = box->Center();
        size = box->Size();
    } else if (const UIWidget* w = GetComponent<UIWidget>()) {
        const auto corners = w->LocalCorners();
        center = (corners[0] + corners[2]) * 0.5f;
        size = corners[2] - corners[0];
    }
    const Vector3 half = FillDirection == Direction::Horizontal ? Vector3(size.x * 0.5f, 0.0f, 0.0f)
                                                                : Vector3(0.0f, size.y * 0.5f, 0.0f);
    from = center - half;
    to = center + half;
}

float UISlider::ValueAtScreenPoint(const Vector2& screen) const {
    const Vector3 world = UICamera::ScreenToWorldForLayer(screen, GetSceneObject().Layer());
    const Vector3 local = GetTransform().InverseTransformPoint(world);
    Vector3 from, to;
    Track(from, to);
    const int axis = FillDirection == Direction::Horizontal ? 0 : 1;
    const float length = to[axis] - from[axis];
    // A track without length cannot be divided by, so the value stays as it is.
    if (length == 0.0f) return _value;
    // On a track from -100 to 100 a local position of 50 gives 150 / 200 = 0.75; points beyond an
    // end give that end.
    return Clamp01((local[axis] - from[axis]) / length);
}

void UISlider::FollowPointer() {
    if (const UIPointer* p = UICamera::CurrentPointer()) SetValue(ValueAtScreenPoint(p->position));
}

void UISlider::OnPress(bool pressed) {
    if (pressed) FollowPointer();
}

void UISlider::OnDrag(Vector2 /*delta*/) {
    FollowPointer();
}

void UISlider::ShowValue() {
    if (UIWidget* fg = Foreground.Get(); fg && _fullForegroundSize > 0) {
        // Scaled from the size remembered in Awake, since the current size already carries the
        // previous value: 200 at 0.25 gives 50.
        const int size = static_cast<int>(std::lround(static_cast<float>(_fullForegroundSize) * _value));
        if (FillDirection == Direction::Horizontal) {
            fg->SetWidth(size);
        } else {
            fg->SetHeight(size);
        }
    }
    if (Transform* thumb = Thumb.Get()) {
        Vector3 from, to;
        Track(from, to);
        const Vector3 world = GetTransform().TransformPoint(from + (to - from) * _value);
        // Only x and y follow the track; the thumb keeps its own world z.
        Vector3 p = thumb->Position();
        p.x = world.x;
        p.y = world.y;
        thumb->SetPosition(p);
    }
}

const FieldTable& UISlider::Fields() const {
    static const FieldTable table = FieldTable::Of<UISlider>(&Component::Fields())
                                        .Add("Value", &UISlider::_value)
                                        .Add("NumberOfSteps", &UISlider::NumberOfSteps);
    return table;
}

}  // namespace engine
