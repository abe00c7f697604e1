#pragma once
// A group of widgets drawn together: every widget whose nearest panel (at or above its object) this
// is. Panels sort by depth (ties by creation order), their alpha multiplies their widgets' alpha, and
// a clipping panel shows its widgets only inside its clip region.
//
// The clip region is given in the panel's own units around its object: centre x, centre y, width,
// height. The clip offset moves it (scroll views move content and offset together).

#include <cstdint>
#include <vector>

#include "engine/ui/UIRect.h"

namespace engine {

class SceneObject;

class UIPanel : public UIRect {
  public:
    enum class Clipping { None = 0, SoftClip = 1, ConstrainButDontClip = 2 };

    UIPanel();
    ~UIPanel() override;

    int Depth() const { return _depth; }
    void SetDepth(int depth) { _depth = depth; }
    float Alpha() const override { return _alpha; }
    void SetAlpha(float alpha) override;

    Clipping GetClipping() const { return _clipping; }
    void SetClipping(Clipping clipping) { _clipping = clipping; }
    // True when widgets are cut at the clip region (SoftClip; edges are drawn hard).
    bool ClipsDrawing() const { return _clipping == Clipping::SoftClip; }
    Vector4 BaseClipRegion() const { return _baseClipRegion; }
    void SetBaseClipRegion(const Vector4& region) { _baseClipRegion = region; }
    Vector2 ClipOffset() const { return _clipOffset; }
    void SetClipOffset(const Vector2& offset) { _clipOffset = offset; }
    Vector2 ClipSoftness() const { return _clipSoftness; }
    void SetClipSoftness(const Vector2& softness) { _clipSoftness = softness; }
    // With clipping: the base region moved by the clip offset. Without: the whole logical screen
    // around the origin (0, 0, Screen width, Screen height).
    Vector4 FinalClipRegion() const;
    // Width and height of the final clip region.
    Vector2 GetViewSize() const;
    float Width() const { return GetViewSize().x; }
    float Height() const { return GetViewSize().y; }
    // Corners of the final clip region in the world.
    std::array<Vector3, 4> WorldCorners() const override;
    // Whether a world point lies inside the final clip region (always true without clipping).
    bool IsVisible(const Vector3& worldPoint) const;

    // Forces the next frame to be drawn (for changes the draw list cannot see).
    void SetDirty();
    std::uint64_t CreationOrder() const { return _order; }

    // The nearest panel at `object` or above it; none is created.
    static UIPanel* Find(const SceneObject& object);
    // A depth above every enabled panel: the largest depth + 1 (0 when there is none).
    static int NextUnusedDepth();
    // Enabled panels in draw order.
    static std::vector<UIPanel*> List();
    // Every panel that exists, in no particular order.
    static const std::vector<UIPanel*>& All();

    const FieldTable& Fields() const override;

  private:
    int _depth = 0;
    float _alpha = 1.0f;
    Clipping _clipping = Clipping::None;
    Vector4 _baseClipRegion{0.0f, 0.0f, 300.0f, 200.0f};
    Vector2 _clipOffset{0.0f};
    Vector2 _clipSoftness{4.0f};
    std::uint64_t _order;
};

}  // namespace engine
