#pragma once
// Building quads for widgets (internal to the UI area).

#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/UIWidget.h"

namespace engine::detail {

// Fills the local rectangle (x0, y0)-(x1, y1) with the texture part u0..u1, v0..v1 (0..1, v from the
// bottom of the picture), split so that every piece's coordinates stay within 0..1: repeating the
// picture, or stretching its edge pixels, as the wrap mode says. A stretched edge is drawn from the
// whole edge row or column of the picture (`textureSize` in pixels), never from a range of no width.
void AddWrappedQuads(std::vector<UIWidget::LocalQuad>& out, Vector4 localRect, Vector4 uvRect,
                     TextureWrapMode wrap, Vector2 textureSize);

// One quad with no splitting; uv given as u0, v0 (bottom), u1, v1 (top), v from the bottom.
void AddQuad(std::vector<UIWidget::LocalQuad>& out, Vector4 localRect, Vector4 uvRect);

}  // namespace engine::detail
