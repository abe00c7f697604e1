#pragma once
// The robot of one visit: its head, its lever and the glass dome over the place where boxes are
// transformed. The glass picture is held only while the robot is enabled.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class UITexture;
}

namespace game {

class RobotHead;
class RobotLever;

class RobotContainer : public engine::Component {
  public:
    engine::Handle<RobotHead> Head;
    engine::Handle<RobotLever> Lever;
    engine::Handle<engine::UITexture> Glass;
    std::string GlassPath;

    const engine::FieldTable& Fields() const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
