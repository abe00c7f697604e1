#pragma once
// Which parts of the target two consecutive frames' draw lists may paint differently. A pixel outside
// every damaged rectangle is covered by the same quads, in the same order, with the same textures,
// colours and clips in both lists, so it keeps its colour; only the damaged rectangles need drawing.

#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// The pixels both rectangles hold (no area when they do not meet).
PixelRect Intersection(const PixelRect& a, const PixelRect& b);
// Whether the rectangles share a pixel.
bool Overlap(const PixelRect& a, const PixelRect& b);

// The pixels a quad may touch: its corners' bounding box grown by a pixel (filtering, rounding),
// cut to its clip and to the target.
PixelRect QuadBounds(const DrawList& list, const DrawQuad& quad);

// Rectangles that together hold every pixel `after` may paint differently from `before`; the whole
// target when the lists differ in size, clear colour or revision, or when the damage is spread so
// widely that one redraw of everything costs less. Empty when the lists paint the same.
// `frameRate`, when given, gets the frames a second the changes need: the highest of the changed
// quads' rates, 0 (every frame) as soon as one of them needs every frame.
std::vector<PixelRect> DamagedRects(const DrawList& before, const DrawList& after, int* frameRate = nullptr);

}  // namespace engine
