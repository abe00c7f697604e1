#pragma once
// The upper conveyor's belt: while IsAnimate is set the belt picture's texture rectangle slides by
// XSpeed (texture widths per second) along x every frame, so the belt seems to run.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class UITexture;
}

namespace game {

class Conveyor : public engine::Component {
  public:
    engine::Handle<engine::UITexture> View;
    float XSpeed = 0.0f;
    bool IsAnimate = false;

    const engine::FieldTable& Fields() const override;

  protected:
    void Update() override;
};

}  // namespace game
