/*
 * Places an object by going from world to screen pixels and back. ScreenRectOf boxes the
 * container's projected corners, TargetScreenPoint picks a point on that box and adds the offsets,
 * and Reposition converts it back and moves the transform. Both conversions use the anchored
 * object's layer, not the container's, so they go through the same view.
 */
#include "engine/ui/UIAnchor.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRect.h"

namespace engine {

Rect ScreenRectOf(const UIRect* rect, int layer) {
    if (!rect) return Rect(0.0f, 0.0f, float(Screen::width()), float(Screen::height()));
    bool first = true;
    Vector2 lo(0.0f), hi(0.0f);
    for (const Vector3& corner : rect->WorldCorners()) {
        const Vector2 s = UICamera::WorldToScreenForLayer(corner, layer);
        // The first corner replaces the zeros, which would otherwise stretch the box to pixel (0,
        // 0). A rotated container gives its enclosing upright box.
        lo = first ? s : glm::min(lo, s);
        hi = first ? s : glm::max(hi, s);
        first = false;
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

Rect UIAnchor::ContainerScreenRect() const {
    return ScreenRectOf(Container.Get(), GetSceneObject().Layer());
}

Vector2 UIAnchor::TargetScreenPoint() const {
    const Rect r = ContainerScreenRect();
    // Starts at the centre, and a case overrides only the axis its side fixes: Left keeps the
    // centre's y.
    float x = r.center().x;
    float y = r.center().y;
    switch (AnchorSide) {
        case Side::BottomLeft:
            x = r.xMin();
            y = r.yMin();
            break;
        case Side::Left:
            x = r.xMin();
            break;
        case Side::TopLeft:
            x = r.xMin();
            y = r.yMax();
            break;
        case Side::Top:
            y = r.yMax();
            break;
        case Side::TopRight:
            x = r.xMax();
            y = r.yMax();
            break;
        case Side::Right:
            x = r.xMax();
            break;
        case Side::BottomRight:
            x = r.xMax();
            y = r.yMin();
            break;
        case Side::Bottom:
            y = r.yMin();
            break;
        case Side::Center:
            break;
    }
    // Left on an 800 x 600 screen with RelativeOffset (0.1, 0) and PixelOffset (5, 0) gives x = 0
    // + 80 + 5 = 85 and y = 300.
    return Vector2(x, y) + RelativeOffset * r.size() + PixelOffset;
}

void UIAnchor::Reposition() {
    const Vector3 world = UICamera::ScreenToWorldForLayer(TargetScreenPoint(), GetSceneObject().Layer());
    Transform& t = GetTransform();
    const Vector3 now = t.Position();
    // Update may call this each frame, so an object already in place leaves its transform
    // untouched.
    if (now.x == world.x && now.y == world.y) return;
    t.SetPosition(Vector3(world.x, world.y, now.z));
}

const FieldTable& UIAnchor::Fields() const {
    static const FieldTable table = FieldTable::Of<UIAnchor>(&Component::Fields())
                                        .Add("AnchorSide", &UIAnchor::AnchorSide)
                                        .Add("RelativeOffset", &UIAnchor::RelativeOffset)
                                        .Add("PixelOffset", &UIAnchor::PixelOffset)
                                        .Add("RunOnlyOnce", &UIAnchor::RunOnlyOnce);
    return table;
}

}  // namespace engine
