/*
 * Holds what widgets have in common: size, pivot, colour and a place in a list of all widgets.
 * LocalRect derives the rectangle from pivot and size, and the corner methods build on it, so a
 * change there moves drawing and layout together. Each widget remembers its index in the list,
 * which lets the destructor remove it without a search.
 */
#include "engine/ui/UIWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRevision.h"

namespace engine {

namespace {
std::vector<UIWidget*>& Registry() {
    // Never destroyed: objects that outlive static destruction order (prefab specimens) still leave it.
    static auto* all = new std::vector<UIWidget*>();
    return *all;
}
}  // namespace

// The index is the list's size before the push below, which is exactly the slot this widget will
// take.
UIWidget::UIWidget() : _order(detail::NextUIOrder()), _registryIndex(Registry().size()) {
    Registry().push_back(this);
}

UIWidget::~UIWidget() {
    auto& r = Registry();
    // The last widget moves into the freed slot and its index is updated, so removal takes
    // constant time but the list does not keep creation order. When this widget is the last one,
    // it is written over itself and then popped.
    UIWidget* last = r.back();
    r[_registryIndex] = last;
    last->_registryIndex = _registryIndex;
    r.pop_back();
}

const std::vector<UIWidget*>& UIWidget::All() {
    return Registry();
}

void UIWidget::SetColor(const engine::Color& color) {
    _color = color;
    // Alpha is held both here and in the colour; the two setters keep them equal.
    _alpha = color.a;
}

void UIWidget::SetAlpha(float alpha) {
    _color.a = alpha;
    _alpha = alpha;
}

// Gives the pivot as a fraction of the size, counted from the bottom-left corner.
Vector2 UIWidget::PivotOffsetOf(Pivot pivot) {
    switch (pivot) {
        case Pivot::TopLeft:
            return {0.0f, 1.0f};
        case Pivot::Top:
            return {0.5f, 1.0f};
        case Pivot::TopRight:
            return {1.0f, 1.0f};
        case Pivot::Left:
            return {0.0f, 0.5f};
        case Pivot::Center:
            return {0.5f, 0.5f};
        case Pivot::Right:
            return {1.0f, 0.5f};
        case Pivot::BottomLeft:
            return {0.0f, 0.0f};
        case Pivot::Bottom:
            return {0.5f, 0.0f};
        case Pivot::BottomRight:
            return {1.0f, 0.0f};
    }
    // Reached only by a value outside the enum, which is treated as Center.
    return {0.5f, 0.5f};
}

void UIWidget::SetWidth(int width) {
    _width = std::max(width, MinWidth());
}
void UIWidget::SetHeight(int height) {
    _height = std::max(height, MinHeight());
}
void UIWidget::SetDimensions(int width, int height) {
    SetWidth(width);
    SetHeight(height);
}

Vector4 UIWidget::LocalRect() const {
    const Vector2 p = PivotOffset();
    // Puts the pivot at the local origin: width 100 with Center runs from -50 to 50, and height 40
    // with TopLeft runs from -40 to 0.
    const float x0 = -p.x * float(_width), y0 = -p.y * float(_height);
    return {x0, y0, x0 + float(_width), y0 + float(_height)};
}

std::array<Vector3, 4> UIWidget::LocalCorners() const {
    const Vector4 r = LocalRect();
    // The order is bottom-left, top-left, top-right, bottom-right. UISlider relies on corners 0
    // and 2 being opposite.
    return {Vector3(r.x, r.y, 0.0f), Vector3(r.x, r.w, 0.0f), Vector3(r.z, r.w, 0.0f),
            Vector3(r.z, r.y, 0.0f)};
}

std::array<Vector3, 4> UIWidget::WorldCorners() const {
    std::array<Vector3, 4> c = LocalCorners();
    const Matrix4 m = GetTransform().LocalToWorldMatrix();
    // The fourth component of 1 makes the matrix apply its translation as well.
    for (auto& v : c) v = Vector3(m * Vector4(v, 1.0f));
    return c;
}

void UIWidget::MakePixelPerfect() {
    Transform& t = GetTransform();
    Vector3 p = t.LocalPosition();
    // Only the position is rounded here; UISprite and UITexture call this first and then set their
    // size.
    p.x = std::round(p.x);
    p.y = std::round(p.y);
    p.z = std::round(p.z);
    t.SetLocalPosition(p);
}

void UIWidget::MarkAsChanged() {
    detail::BumpUIRevision();
}

UIPanel* UIWidget::Panel() const {
    return UIPanel::Find(GetSceneObject());
}

// Any field counts as a change, so the name is ignored.
void UIWidget::OnFieldWritten(std::string_view) {
    MarkAsChanged();
}

const FieldTable& UIWidget::StaticFields() {
    // UISprite and UITexture pass this table as the base of their own.
    static const auto table = FieldTable::Of<UIWidget>()
                                  .Add("Depth", &UIWidget::_depth)
                                  .Add("Color", &UIWidget::_color)
                                  .Add("Alpha", &UIWidget::_alpha)
                                  .Add("Pivot", &UIWidget::_pivot)
                                  .Add("Width", &UIWidget::_width)
                                  .Add("Height", &UIWidget::_height);
    return table;
}

}  // namespace engine
