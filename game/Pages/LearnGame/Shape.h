#pragma once
// A shape on the lower conveyor that the child drags into the box. Its View is drawn with its
// bottom-right corner at the object's origin, so that the clamps of MoveTo keep the whole picture on
// the screen and the row's positions name the right edge of each piece.
//
// While it slides along the conveyor (MoveAnimate) IsAnimationStart is set and the page will not
// pick it up. Dragging: SaveConveyorPosition and SaveHookDelta when the finger takes it, MoveTo for
// every move, BackToConveyor when it is let go short of the box.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class BoxCollider;
class UITexture;
}  // namespace engine
namespace QuillfernLib::Animations {
class Storyboard;
}

namespace game {

class Box;
class ShapesTasks;

class Shape : public engine::Component {
  public:
    // World distance from the box below which a dragged piece drops into it.
    static constexpr float LoadingRadius = 0.28f;
    // Drawing depth added while the piece is dragged.
    static constexpr int DraggedDepthRaise = 10;

    engine::Handle<engine::UITexture> View;
    engine::Handle<engine::BoxCollider> Collider;
    std::string ObjectName;
    bool IsAnimationStart = false;
    std::string ShapeName;
    std::string SilhouetteName;

    // The picture is the shape's, narrow for the catalogue's thin objects; the previous one is given back.
    void Init(const std::string& shapeName, const std::string& objectName);
    void Unload();
    // Slides to local x `toX` in 3 s (z becomes 0); `callback` (may be empty) runs on arrival.
    void MoveAnimate(float toX, std::function<void()> callback);
    void SaveConveyorPosition();
    void SaveHookDelta(const engine::Vector3& touch);
    // Follows the finger (world position), kept on the screen.
    void MoveTo(const engine::Vector3& touch);
    void BackToConveyor();
    bool Nearly(const Box& box) const;

    const engine::Vector3& ConveyorPosition() const { return _conveyorPosition; }

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Vector3 _conveyorPosition{0.0f};
    engine::Handle<QuillfernLib::Animations::Storyboard> _storyboard;
    engine::Vector3 _hookDelta{0.0f};
    int _defaultDepth = 0;
    float _halfScreenWidth = 1.0f;
    float _width = 0.0f;
    float _height = 0.0f;
    const ShapesTasks* _shapesTasks = nullptr;
    engine::Subscriptions _subscriptions;
};

}  // namespace game
