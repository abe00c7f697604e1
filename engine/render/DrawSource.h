#pragma once
// Base of components that draw geometry of their own besides the widgets (particle systems). The UI
// draws a source right after the widget its UIWidgetSort names, inside that widget's panel; sources
// without one are drawn after all panels, in order of creation.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// A quad in world space. Texture coordinates run 0..1 with (0, 0) at the bottom-left of the
// picture; corners are bottom-left, top-left, top-right, bottom-right.
struct WorldQuad {
    std::shared_ptr<const Texture> texture;
    std::array<Vector3, 4> corners{};
    std::array<Vector2, 4> uv{Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

class DrawSource : public Component {
  public:
    DrawSource();
    ~DrawSource() override;

    // This frame's quads, appended in drawing order. Called only while the source is active and enabled.
    virtual void AppendWorldQuads(std::vector<WorldQuad>& out) = 0;

    long CreationOrder() const { return _order; }
    // Every source that exists (active or not), in no particular order.
    static const std::vector<DrawSource*>& All();

  private:
    long _order;
};

}  // namespace engine
