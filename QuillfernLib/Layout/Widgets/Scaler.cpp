/*
 * Gives an object one scale factor so that its design size fits or fills a container, and does so
 * again when the screen's size differs from the one last scaled for. Scale records that size and
 * applies ScaledSize, which picks the container and leaves the choice of factor to the static
 * functions. Those can also be called without a Scaler.
 */
#include "QuillfernLib/Layout/Widgets/Scaler.h"

#include "QuillfernLib/Layout/Stretch.h"
#include "QuillfernLib/ResourcesHelpers/GraphicCoefficient.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UIPanel.h"

namespace QuillfernLib::Layout {

namespace {
// Reads the screen afresh on each call. Stretch::ScreenSize keeps its first answer, which would
// hide a resize from Update.
engine::Vector2 ScreenSize() {
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}
}  // namespace

void Scaler::Start() {
    Scale();
}

void Scaler::Update() {
    // Only the screen's size is watched: a panel whose view size changes alone does not cause a
    // rescale.
    if (_scaledFor != ScreenSize()) Scale();
}

void Scaler::Scale() {
    _scaledFor = ScreenSize();
    GetTransform().SetLocalScale(ScaledSize());
}

engine::Vector3 Scaler::ScaledSize() const {
    const engine::UIPanel* panel = Container.Get();
    const engine::Vector2 container = panel ? panel->GetViewSize()
                                            : engine::Vector2(static_cast<float>(engine::Screen::width()),
                                                              static_cast<float>(engine::Screen::height()));
    const float c = GetSmartScaleCoefficient(IsSmartScaler, IsUniform, container, SourceSize, WorkareaSize);
    return engine::Vector3(c);
}

float Scaler::GetSmartScaleCoefficient(bool smart, bool uniform, const engine::Vector2& container,
                                       const engine::Vector2& source, const engine::Vector2& workarea) {
    if (smart) {
        const float g = ResourcesHelpers::GraphicCoefficient::GetCoefficient();
        const auto w = static_cast<float>(engine::Screen::width());
        const auto h = static_cast<float>(engine::Screen::height());
        // The test is against the screen, not the container. With g = 0.5, source 2400 x 1600 and
        // workarea 1600 x 1000, a screen of 1000 x 600 passes, as 800 <= 1000 < 1200 and 500 <=
        // 600 < 800. At a width of 1200 the source no longer runs over the sides, and the simple
        // rule decides.
        if (workarea.x * g <= w && w < source.x * g && source.y * g > h && h >= workarea.y * g) return g;
    }
    return GetSimpleScaleCoefficient(uniform, container, source);
}

float Scaler::GetSimpleScaleCoefficient(bool uniform, const engine::Vector2& container,
                                        const engine::Vector2& source) {
    return uniform ? Stretch::FindScaleCoefficientUniform(container, source)
                   : Stretch::FindScaleCoefficientUniformToFill(container, source);
}

const engine::FieldTable& Scaler::Fields() const {
    static const auto table = engine::FieldTable::Of<Scaler>()
                                  .Add("Container", &Scaler::Container)
                                  .Add("IsSmartScaler", &Scaler::IsSmartScaler)
                                  .Add("IsUniform", &Scaler::IsUniform)
                                  .Add("SourceSize", &Scaler::SourceSize)
                                  .Add("WorkareaSize", &Scaler::WorkareaSize);
    return table;
}

}  // namespace QuillfernLib::Layout
