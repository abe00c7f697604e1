#pragma once
// A value from 0 to 1 set by pressing or dragging along the slider's track.
//
// The track is the box collider on the slider's object (its local x extent, or y when Vertical),
// lowest value at the left (bottom). A press on the track jumps to that point; dragging follows the
// pointer. With NumberOfSteps of 2 or more the value snaps to step / (NumberOfSteps - 1).
//
// Shown by an optional Foreground widget whose width (height when Vertical) is its full size, as it is
// when the slider wakes, times the value, and an optional Thumb moved to the value's point on the track.
// OnChange is raised after every real change of the value, with the new value.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/IUIEventHandler.h"

namespace engine {

class Transform;
class UIWidget;

class UISlider : public Component, public IUIEventHandler {
  public:
    enum class Direction { Horizontal, Vertical };

    Direction FillDirection = Direction::Horizontal;
    int NumberOfSteps = 0;  // 0 or 1: continuous
    Handle<UIWidget> Foreground;
    Handle<Transform> Thumb;
    Event<UISlider, float> OnChange;

    float Value() const { return _value; }
    // Clamped to 0..1 and snapped to the steps.
    void SetValue(float value);

    // The value of the track point under a screen position.
    float ValueAtScreenPoint(const Vector2& screen) const;

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

    const FieldTable& Fields() const override;

  protected:
    void Awake() override;

  private:
    float Snap(float value) const;
    // Track ends in the slider's local space.
    void Track(Vector3& from, Vector3& to) const;
    void ShowValue();
    void FollowPointer();

    float _value = 1.0f;
    int _fullForegroundSize = 0;
};

}  // namespace engine
