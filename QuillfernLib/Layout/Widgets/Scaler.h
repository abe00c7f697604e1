#pragma once
// Scales a whole game area, designed at SourceSize, to its panel on the first frame, and again
// whenever the screen changes size (a window going full screen): uniformly to fit
// (IsUniform) or to fill. With IsSmartScaler, a screen on which the design already fits at the
// graphic coefficient (its must-see part WorkareaSize fits and the full SourceSize does not) gets
// exactly that coefficient.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class UIPanel;
}

namespace QuillfernLib::Layout {

class Scaler : public engine::Component {
  public:
    // The panel whose view size the area fits into; the screen when none is set.
    engine::Handle<engine::UIPanel> Container;
    bool IsSmartScaler = false;
    bool IsUniform = false;
    // The size the area was designed for.
    engine::Vector2 SourceSize{0.0f};
    // The part of it that must always be visible.
    engine::Vector2 WorkareaSize{0.0f};

    // Sets the object's local scale to ScaledSize().
    void Scale();
    engine::Vector3 ScaledSize() const;

    static float GetSmartScaleCoefficient(bool smart, bool uniform, const engine::Vector2& container,
                                          const engine::Vector2& source, const engine::Vector2& workarea);
    static float GetSimpleScaleCoefficient(bool uniform, const engine::Vector2& container,
                                           const engine::Vector2& source);

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Vector2 _scaledFor{0.0f};
};

}  // namespace QuillfernLib::Layout
