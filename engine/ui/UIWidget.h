#pragma once
// Base of everything the UI draws: a rectangle of Width x Height units around a pivot at the
// object's origin, with a colour, an alpha and a depth.
//
// Widget units are logical pixels under a UIRoot. A widget belongs to the nearest UIPanel at or above
// its object. Draw order: panel depth, then widget depth within the panel, then creation order.
// Every change of what a widget shows is picked up when the frame's draw list is collected;
// MarkAsChanged forces a redraw when something changed that the draw list cannot see.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIRect.h"

namespace engine {

class UIPanel;

class UIWidget : public UIRect {
  public:
    enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

    UIWidget();
    ~UIWidget() override;

    // --- Look
    int Depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }
    engine::Color Color() const { return _color; }
    // Sets all four channels, alpha included.
    void SetColor(const engine::Color& color);
    float Alpha() const override { return _color.a; }
    void SetAlpha(float alpha) override;

    // --- Geometry (local units)
    Pivot GetPivot() const { return _pivot; }
    void SetPivot(Pivot pivot) { _pivot = pivot; }
    // The pivot as a fraction of the size: (0, 0) bottom-left, (1, 1) top-right.
    Vector2 PivotOffset() const { return PivotOffsetOf(_pivot); }
    static Vector2 PivotOffsetOf(Pivot pivot);
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Sizes below MinWidth / MinHeight are raised to them.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetDimensions(int width, int height);
    Vector2 LocalSize() const { return {float(_width), float(_height)}; }
    virtual int MinWidth() const { return 2; }
    virtual int MinHeight() const { return 2; }
    // Corners of the rectangle in the object's own space and in the world; bottom-left, top-left,
    // top-right, bottom-right.
    std::array<Vector3, 4> LocalCorners() const;
    std::array<Vector3, 4> WorldCorners() const override;

    // Sizes the widget to its content's own pixel size (the texture, the sprite, the printed text)
    // and rounds its local position to whole units. The local scale is left as it is.
    virtual void MakePixelPerfect();
    // Forces the next frame to be drawn.
    void MarkAsChanged();

    // --- Belonging and order
    // The nearest panel at or above this object, or null.
    UIPanel* Panel() const;
    std::uint64_t CreationOrder() const { return _order; }
    // Every widget that exists (active or not), in no particular order.
    static const std::vector<UIWidget*>& All();

    // --- Drawing (used by the draw-list collection)
    // A quad in local units; texture coordinates 0..1 with (0, 0) at the top-left of the picture.
    struct LocalQuad {
        std::array<Vector2, 4> position;  // bottom-left, top-left, top-right, bottom-right
        std::array<Vector2, 4> uv;
    };
    // The picture this widget draws, or null for nothing.
    virtual std::shared_ptr<const Texture> DrawnTexture() { return nullptr; }
    // Appends the widget's quads; all are drawn with DrawnTexture and the widget's colour.
    virtual void Fill(std::vector<LocalQuad>& /*out*/) {}

    static const FieldTable& StaticFields();
    const FieldTable& Fields() const override { return StaticFields(); }
    // A value written by name is drawn anew.
    void OnFieldWritten(std::string_view name) override;

  protected:
    // The rectangle in local units: x0, y0, x1, y1.
    Vector4 LocalRect() const;

    int _depth = 0;
    engine::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    float _alpha = 1.0f;  // mirrors _color.a for readers of fields by name
    Pivot _pivot = Pivot::Center;
    int _width = 100;
    int _height = 100;

  private:
    std::uint64_t _order;
    std::size_t _registryIndex;
};

}  // namespace engine
