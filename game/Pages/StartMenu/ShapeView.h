#pragma once
// One shape hanging on an elastic string: it drops in with a springy bounce to a random resting
// length, follows a finger while held, and swings back when let go.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class BoxCollider;
class UISprite;
}  // namespace engine
namespace QuillfernLib::Animations {
class Storyboard;
}

namespace game {

class ShapeView : public engine::Component {
  public:
    // The grab area.
    engine::Handle<engine::BoxCollider> Collider;
    // The string's length when retracted.
    int MinHeight = 200;
    // Lower and upper bound of the resting length.
    engine::Vector2 MaxHeightRange{300.0f, 500.0f};
    // The sprite that hangs from the shape's pivot; its height is the string's length.
    engine::Handle<engine::UISprite> View;
    // The shape's picture, kept at the end of the string, so it turns with it.
    engine::Handle<engine::SceneObject> Hanger;

    void Init();
    void SetHeight(int height);
    int Height() const;
    void ShowDownAnimation();
    void StartBackAnimation();
    void StopAnimation();
    int DefaultHeight() const { return _defaultHeight; }

    const engine::FieldTable& Fields() const override;

  private:
    QuillfernLib::Animations::Storyboard& NewStoryboard();

    int _defaultHeight = 0;
    engine::Handle<QuillfernLib::Animations::Storyboard> _storyboard;
};

}  // namespace game
