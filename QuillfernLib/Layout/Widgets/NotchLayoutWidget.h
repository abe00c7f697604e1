#pragma once
// Pushes a widget sideways back inside the screen's safe area (clear of notches and rounded corners)
// on the first frame. A widget whose corners already lie in the safe area stays where it is; one that
// does not is moved by the part that sticks out on the left or right, plus Offset, in screen pixels.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Camera;
class UIWidget;
}  // namespace engine

namespace QuillfernLib::Layout {

class NotchLayoutWidget : public engine::Component {
  public:
    // None: the main camera.
    engine::Handle<engine::Camera> MainCamera;
    engine::Handle<engine::UIWidget> Widget;
    // Extra shift in screen pixels, in the direction of the move.
    float Offset = 0.0f;

    void UpdatePosition();
    // The editor's reset of the component's values: nothing to reset.
    void Reset() {}

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;
};

}  // namespace QuillfernLib::Layout
