/*
 * Measures a widget's corners in screen pixels, compares them with the safe area and shifts the
 * widget sideways by the part that sticks out. The camera takes the corners from world space to
 * pixels, and the widget's own width in both measures takes the shift back to local units. Only x
 * is changed.
 */
#include "QuillfernLib/Layout/Widgets/NotchLayoutWidget.h"

#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIWidget.h"

namespace QuillfernLib::Layout {

namespace {
// Left and bottom edges belong to the area, right and top edges do not.
bool InSafeArea(const engine::ScreenRect& area, const engine::Vector3& p) {
    return p.x >= area.x && p.x < area.xMax() && p.y >= area.y && p.y < area.yMax();
}
}  // namespace

void NotchLayoutWidget::Start() {
    if (engine::Application::isPlaying()) UpdatePosition();
}

void NotchLayoutWidget::UpdatePosition() {
    engine::Camera* camera = MainCamera ? MainCamera.Get() : engine::Camera::main();
    engine::UIWidget* widget = Widget.Get();
    if (!camera || !widget || !IsActiveAndEnabled()) return;

    const auto world = widget->WorldCorners();
    const engine::Vector3 s0 = camera->WorldToScreenPoint(world[0]);
    const engine::Vector3 s2 = camera->WorldToScreenPoint(world[2]);
    const engine::ScreenRect area = engine::Screen::safeArea();
    // Corners 0 and 2 serve as the two ends of the diagonal, so testing both covers an upright
    // rectangle.
    if (InSafeArea(area, s0) && InSafeArea(area, s2)) return;

    float shift = 0.0f;
    float direction = 1.0f;  // to the right
    // The left side is tested first, so a widget that sticks out on both sides moves right, by its
    // left overhang.
    if (s0.x < area.x) {
        shift = area.x - s0.x;
    } else if (s2.x > area.xMax()) {
        shift = s2.x - area.xMax();
        direction = -1.0f;
    }
    const float pixels = s2.x - s0.x;
    // A widget with no width on the screen gives no scale, and the next division would be by zero.
    if (pixels == 0.0f) return;
    const auto local = widget->LocalCorners();
    // A width of 200 local units shown over 100 pixels gives 2, so an overhang of 30 pixels with
    // an Offset of 5 moves the widget by 60 + 10 = 70 units.
    const float unitsPerPixel = (local[2].x - local[0].x) / pixels;

    engine::Transform& t = widget->GetTransform();
    engine::Vector3 p = t.LocalPosition();
    p.x += direction * unitsPerPixel * shift;
    p.x += direction * unitsPerPixel * Offset;
    t.SetLocalPosition(p);
}

const engine::FieldTable& NotchLayoutWidget::Fields() const {
    static const auto table = engine::FieldTable::Of<NotchLayoutWidget>()
                                  .Add("MainCamera", &NotchLayoutWidget::MainCamera)
                                  .Add("Widget", &NotchLayoutWidget::Widget)
                                  .Add("Offset", &NotchLayoutWidget::Offset);
    return table;
}

}  // namespace QuillfernLib::Layout
