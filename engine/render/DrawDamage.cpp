#include "engine/render/DrawDamage.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// At most this many rectangles (each one is a pass over the list): beyond it, those whose merging
// adds the fewest pixels are merged.
constexpr std::size_t maxRects = 8;

PixelRect Union(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

long Area(const PixelRect& r) {
    return long(r.w) * r.h;
}

// Pixels that one rectangle holding both would draw that neither holds.
long Waste(const PixelRect& a, const PixelRect& b) {
    return Area(Union(a, b)) - Area(a) - Area(b) + Area(Intersection(a, b));
}

// Rectangles are merged when that costs few pixels more than drawing both: shapes that hang side
// by side from strings stay apart, a box that moved a little is one rectangle.
bool WorthMerging(const PixelRect& a, const PixelRect& b) {
    return Waste(a, b) <= std::max(1024L, (Area(a) + Area(b)) / 8);
}

const PixelRect* ClipOf(const DrawList& list, const DrawQuad& q) {
    return q.clip >= 0 && q.clip < int(list.clips.size()) ? &list.clips[std::size_t(q.clip)] : nullptr;
}

// Equal quads with equal clip rectangles (clip indices may shift between lists).
bool SameQuad(const DrawList& la, const DrawQuad& a, const DrawList& lb, const DrawQuad& b) {
    if (a.textureId != b.textureId || a.textureVersion != b.textureVersion || a.position != b.position ||
        a.uv != b.uv || a.color != b.color) {
        return false;
    }
    const PixelRect* ca = ClipOf(la, a);
    const PixelRect* cb = ClipOf(lb, b);
    return ca == nullptr ? cb == nullptr : cb != nullptr && *ca == *cb;
}

void Add(std::vector<PixelRect>& rects, PixelRect r) {
    if (r.w <= 0 || r.h <= 0) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = rects.begin(); it != rects.end(); ++it) {
            if (WorthMerging(*it, r)) {
                r = Union(*it, r);
                rects.erase(it);
                merged = true;
                break;
            }
        }
    }
    rects.push_back(r);
}

}  // namespace

PixelRect Intersection(const PixelRect& a, const PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    const PixelRect both = Intersection(a, b);
    return both.w > 0 && both.h > 0;
}

PixelRect QuadBounds(const DrawList& list, const DrawQuad& q) {
    float minX = q.position[0].x, maxX = minX, minY = q.position[0].y, maxY = minY;
    for (const Vector2& p : q.position) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    const int x0 = int(std::floor(minX)) - 1, y0 = int(std::floor(minY)) - 1;
    const int x1 = int(std::ceil(maxX)) + 1, y1 = int(std::ceil(maxY)) + 1;
    PixelRect r = Intersection({x0, y0, x1 - x0, y1 - y0}, {0, 0, list.width, list.height});
    if (const PixelRect* c = ClipOf(list, q)) r = Intersection(r, *c);
    return r;
}

std::vector<PixelRect> DamagedRects(const DrawList& before, const DrawList& after, int* frameRate) {
    const PixelRect whole{0, 0, after.width, after.height};
    int needed = -1;  // none changed yet
    const auto changed = [&](const DrawQuad& q) {
        needed =
            needed < 0 ? q.frameRate : (needed == 0 || q.frameRate == 0 ? 0 : std::max(needed, q.frameRate));
    };
    if (frameRate) *frameRate = 0;
    if (before.width != after.width || before.height != after.height ||
        before.clearColor != after.clearColor || before.revision != after.revision) {
        return {whole};
    }
    const auto& a = before.quads;
    const auto& b = after.quads;
    // What both lists begin and end with paints alike; between them, every quad of either list may
    // paint differently. Quads in the middle that sit at the same place in both and are equal paint
    // alike too, when both middles are as long.
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && SameQuad(before, a[head], after, b[head])) ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           SameQuad(before, a[a.size() - 1 - tail], after, b[b.size() - 1 - tail])) {
        ++tail;
    }
    std::vector<PixelRect> rects;
    const std::size_t aEnd = a.size() - tail, bEnd = b.size() - tail;
    const bool aligned = aEnd - head == bEnd - head;
    for (std::size_t i = head; i < std::max(aEnd, bEnd); ++i) {
        const bool inA = i < aEnd, inB = i < bEnd;
        if (aligned && SameQuad(before, a[i], after, b[i])) continue;
        if (inA) {
            Add(rects, QuadBounds(before, a[i]));
            changed(a[i]);
        }
        if (inB) {
            Add(rects, QuadBounds(after, b[i]));
            changed(b[i]);
        }
    }
    if (frameRate) *frameRate = std::max(0, needed);
    while (rects.size() > maxRects) {
        std::size_t bestA = 0, bestB = 1;
        long best = -1;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const long waste = Waste(rects[i], rects[j]);
                if (best < 0 || waste < best) best = waste, bestA = i, bestB = j;
            }
        }
        const PixelRect merged = Union(rects[bestA], rects[bestB]);
        rects.erase(rects.begin() + std::ptrdiff_t(bestB));
        rects.erase(rects.begin() + std::ptrdiff_t(bestA));
        Add(rects, merged);
    }
    // Damage over most of the target is redrawn whole: one pass instead of several.
    long area = 0;
    for (const PixelRect& r : rects) area += long(r.w) * r.h;
    if (area * 4 > long(whole.w) * whole.h * 3) return {whole};
    return rects;
}

}  // namespace engine
