#pragma once
// One gondola of the Ferris wheel: it hangs from the rim at Angle (degrees, counter-clockwise from
// the wheel's right, 270 at the bottom) and shows the shape that its object must have. The hanger
// (Line) and the gondola (Box) take the look Type; the gondola itself never turns, it only moves along
// the rim. A loaded object becomes a child of Box.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class UISprite;
}
namespace QuillfernLib::Pages {
class UIButtonSimple;
}

namespace game {

class Cabin : public engine::Component {
  public:
    static constexpr float WheelRadius = 1554.0f;

    std::string ShapeName;
    // Runs when the cabin is tapped.
    std::function<void()> OnTap;
    float Angle = 0.0f;
    int Type = 1;
    engine::Handle<engine::UISprite> Line;
    engine::Handle<engine::UISprite> Box;
    engine::Handle<engine::UISprite> ShapeView;
    engine::Handle<QuillfernLib::Pages::UIButtonSimple> ButtonSimple;
    bool IsFull = false;

    // Empty, showing `shapeName` in the look `type` ("line_N", "cabin_N"), at `angle` on the rim.
    void Init(const std::string& shapeName, int type, float angle);
    // Moves the cabin to `degrees` on the rim.
    void SetAngle(float degrees);

    static std::string LineSpriteName(int type) { return "line_" + std::to_string(type); }
    static std::string BoxSpriteName(int type) { return "cabin_" + std::to_string(type); }

    const engine::FieldTable& Fields() const override;

  protected:
    // The objects loaded into the gondola give their pictures back.
    void OnDisable() override;

  private:
    float _wheelRadius = WheelRadius;
    engine::Subscription _tap;
};

}  // namespace game
