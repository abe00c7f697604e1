#pragma once
// Lets keyframe clips animate a sprite widget through three plain fields: the sprite to show, the
// widget depth and the colour. Changes are applied every frame.

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {
class Sprite;
class UISprite;
}  // namespace engine

namespace QuillfernLib::Animations {

class SpriteAnimationAdapter : public engine::Component {
  public:
    std::shared_ptr<engine::Sprite> Sprite;
    // Truncated to an integer when applied.
    float Depth = 0.0f;
    engine::Color Color{1.0f, 1.0f, 1.0f, 1.0f};

    void SetUISprite(engine::UISprite* widget);

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    engine::Handle<engine::UISprite> _target;
    std::shared_ptr<engine::Sprite> _appliedSprite;
    float _appliedDepth = 0.0f;
    engine::Color _appliedColor{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace QuillfernLib::Animations
