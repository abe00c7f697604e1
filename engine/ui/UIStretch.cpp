/*
 * Sizes an object from a screen rectangle in two stages. TargetScreenSize works out the wanted
 * size in pixels, with a negative component meaning that the axis is left alone. Apply measures
 * how many world units a pixel covers through the layer's camera, then divides by the object's
 * scale to set the widget's size, or by the parent's scale to set the local scale when there is no
 * widget.
 */
#include "engine/ui/UIStretch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"

namespace engine {

Vector2 UIStretch::TargetScreenSize() const {
    const Rect r = ScreenRectOf(Container.Get(), GetSceneObject().Layer());
    const Vector2 c = r.size();
    // Negative marks an axis as not asked for; zero is a real size, so it cannot serve as the
    // mark.
    Vector2 size(-1.0f);
    switch (StretchStyle) {
        case Style::None:
            break;
        case Style::Horizontal:
            size.x = RelativeSize.x * c.x;
            break;
        case Style::Vertical:
            size.y = RelativeSize.y * c.y;
            break;
        case Style::Both:
            size = RelativeSize * c;
            break;
        case Style::BasedOnHeight:
            // Both axes use the height: a 1920 x 1080 container with RelativeSize 0.5, 0.5 gives
            // 540 x 540.
            size = RelativeSize * c.y;
            break;
        case Style::BasedOnWidth:
            size = RelativeSize * c.x;
            break;
        case Style::FillKeepingRatio:
        case Style::FitInternalKeepingRatio: {
            // Avoids dividing by zero; both components stay negative, so Apply changes nothing.
            if (InitialSize.x <= 0.0f || InitialSize.y <= 0.0f) break;
            const float sx = c.x / InitialSize.x;
            const float sy = c.y / InitialSize.y;
            // For a 1000 x 500 container and InitialSize 200 x 200 the factors are 5 and 2.5:
            // filling takes 5 (1000 x 1000), fitting takes 2.5 (500 x 500).
            const float s = StretchStyle == Style::FillKeepingRatio ? std::max(sx, sy) : std::min(sx, sy);
            size = InitialSize * s * RelativeSize;
            break;
        }
    }
    // Padding is taken only from an axis that was asked for. Stopping at 0 keeps a large padding
    // from producing a negative size, which would read as "leave alone".
    if (size.x >= 0.0f) size.x = std::max(0.0f, size.x - 2.0f * BorderPadding.x);
    if (size.y >= 0.0f) size.y = std::max(0.0f, size.y - 2.0f * BorderPadding.y);
    return size;
}

void UIStretch::Apply() {
    const Vector2 pixels = TargetScreenSize();
    if (pixels.x < 0.0f && pixels.y < 0.0f) return;

    // World units per screen pixel through the camera of this layer (measured over a long span, so
    // that float rounding of far-off points does not show in the size).
    const int layer = GetSceneObject().Layer();
    constexpr float span = 1000.0f;
    const Vector3 o = UICamera::ScreenToWorldForLayer({0, 0}, layer);
    // Subtracting the world point of pixel (0, 0) removes the camera's position and leaves only
    // the distance covered.
    const float perPixelX = glm::length(UICamera::ScreenToWorldForLayer({span, 0}, layer) - o) / span;
    const float perPixelY = glm::length(UICamera::ScreenToWorldForLayer({0, span}, layer) - o) / span;

    Transform& t = GetTransform();
    if (UIWidget* w = GetComponent<UIWidget>()) {
        const Vector3 scale = t.LossyScale();
        if (pixels.x >= 0.0f && scale.x != 0.0f) {
            // The widget's world scale includes its own, so dividing by it gives local units: 300
            // pixels at 0.01 units each under scale 0.02 make 150. The absolute value keeps
            // mirrored objects at a positive size.
            const int width = static_cast<int>(std::lround(pixels.x * perPixelX / std::abs(scale.x)));
            // Apply can run every frame, so a size that already matches is not set again.
            if (width != w->Width()) w->SetWidth(width);
        }
        if (pixels.y >= 0.0f && scale.y != 0.0f) {
            const int height = static_cast<int>(std::lround(pixels.y * perPixelY / std::abs(scale.y)));
            if (height != w->Height()) w->SetHeight(height);
        }
        return;
    }
    // Without a widget the object is taken to be InitialSize big (one unit unless set), so that a group
    // designed at some size is scaled to cover the asked size rather than made that many units large.
    const Transform* parent = t.Parent();
    // The parent's scale is used, not the object's own, which holds the previous result and would
    // feed it back into the next one.
    const Vector3 parentScale = parent ? parent->LossyScale() : Vector3(1.0f);
    const float designX = InitialSize.x > 0.0f ? InitialSize.x : 1.0f;
    const float designY = InitialSize.y > 0.0f ? InitialSize.y : 1.0f;
    Vector3 local = t.LocalScale();
    if (pixels.x >= 0.0f && parentScale.x != 0.0f) {
        // 960 pixels at 0.01 units each, with parent scale 0.01 and a design width of 1920, give
        // 960 / 1920 = 0.5. The z scale, and an axis not asked for, keep their values.
        local.x = pixels.x * perPixelX / std::abs(parentScale.x) / designX;
    }
    if (pixels.y >= 0.0f && parentScale.y != 0.0f) {
        local.y = pixels.y * perPixelY / std::abs(parentScale.y) / designY;
    }
    t.SetLocalScale(local);
}

const FieldTable& UIStretch::Fields() const {
    static const FieldTable table = FieldTable::Of<UIStretch>(&Component::Fields())
                                        .Add("StretchStyle", &UIStretch::StretchStyle)
                                        .Add("RelativeSize", &UIStretch::RelativeSize)
                                        .Add("InitialSize", &UIStretch::InitialSize)
                                        .Add("BorderPadding", &UIStretch::BorderPadding)
                                        .Add("RunOnlyOnce", &UIStretch::RunOnlyOnce);
    return table;
}

}  // namespace engine
