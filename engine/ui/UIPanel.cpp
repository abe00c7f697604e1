/*
 * Keeps a registry of panels and computes each one's clip rectangle. The constructor enters the
 * raw pointer and the destructor removes it, so the registry owns nothing and also holds disabled
 * panels; List and NextUnusedDepth filter those out. FinalClipRegion is the single source for
 * size, corners and visibility tests, given as centre and size in the panel's own units.
 */
#include "engine/ui/UIPanel.h"

#include <algorithm>
#include <climits>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UIRevision.h"

namespace engine {

namespace {
std::vector<UIPanel*>& Registry() {
    // Never destroyed: objects that outlive static destruction order (prefab specimens) still leave it.
    static auto* all = new std::vector<UIPanel*>();
    return *all;
}
}  // namespace

UIPanel::UIPanel() : _order(detail::NextUIOrder()) {
    Registry().push_back(this);
}

UIPanel::~UIPanel() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

const std::vector<UIPanel*>& UIPanel::All() {
    // A live reference: creating or destroying a panel while looping over it invalidates the
    // iteration.
    return Registry();
}

void UIPanel::SetAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

Vector4 UIPanel::FinalClipRegion() const {
    if (_clipping == Clipping::None) {
        return {0.0f, 0.0f, float(Screen::width()), float(Screen::height())};
    }
    // Only the centre moves with the offset: base (0, 0, 300, 200) with offset (10, -20) gives
    // (10, -20, 300, 200).
    return {_baseClipRegion.x + _clipOffset.x, _baseClipRegion.y + _clipOffset.y, _baseClipRegion.z,
            _baseClipRegion.w};
}

Vector2 UIPanel::GetViewSize() const {
    const Vector4 r = FinalClipRegion();
    return {r.z, r.w};
}

std::array<Vector3, 4> UIPanel::WorldCorners() const {
    const Vector4 r = FinalClipRegion();
    const float x0 = r.x - r.z * 0.5f, x1 = r.x + r.z * 0.5f;
    const float y0 = r.y - r.w * 0.5f, y1 = r.y + r.w * 0.5f;
    const Matrix4 m = GetTransform().LocalToWorldMatrix();
    std::array<Vector3, 4> c = {Vector3(x0, y0, 0), Vector3(x0, y1, 0), Vector3(x1, y1, 0),
                                Vector3(x1, y0, 0)};
    for (auto& v : c) v = Vector3(m * Vector4(v, 1.0f));
    return c;
}

bool UIPanel::IsVisible(const Vector3& worldPoint) const {
    if (_clipping == Clipping::None) return true;
    // Testing in local space keeps the check right for moved, scaled or rotated panels. Points on
    // the edge count as visible, and ConstrainButDontClip is tested like SoftClip.
    const Vector3 p = GetTransform().InverseTransformPoint(worldPoint);
    const Vector4 r = FinalClipRegion();
    return std::abs(p.x - r.x) <= r.z * 0.5f && std::abs(p.y - r.y) <= r.w * 0.5f;
}

void UIPanel::SetDirty() {
    detail::BumpUIRevision();
}

UIPanel* UIPanel::Find(const SceneObject& object) {
    return object.GetComponentInParent<UIPanel>();
}

std::vector<UIPanel*> UIPanel::List() {
    std::vector<UIPanel*> out;
    for (UIPanel* p : Registry()) {
        if (p->IsActiveAndEnabled()) out.push_back(p);
    }
    std::sort(out.begin(), out.end(), [](const UIPanel* a, const UIPanel* b) {
        // std::sort is not stable, so creation order has to settle ties, or panels of equal depth
        // could swap between calls.
        return a->_depth != b->_depth ? a->_depth < b->_depth : a->_order < b->_order;
    });
    return out;
}

int UIPanel::NextUnusedDepth() {
    int best = INT_MIN;
    for (UIPanel* p : Registry()) {
        if (p->IsActiveAndEnabled()) best = std::max(best, p->_depth);
    }
    // INT_MIN stands for no enabled panel. Depths 0 and 4 give 5, and -3 alone gives -2.
    return best == INT_MIN ? 0 : best + 1;
}

const FieldTable& UIPanel::Fields() const {
    static const auto table = FieldTable::Of<UIPanel>()
                                  .Add("Depth", &UIPanel::_depth)
                                  .Add("Alpha", &UIPanel::_alpha)
                                  .Add("Clipping", &UIPanel::_clipping)
                                  .Add("BaseClipRegion", &UIPanel::_baseClipRegion)
                                  .Add("ClipOffset", &UIPanel::_clipOffset);
    return table;
}

}  // namespace engine
