/*
 * Cuts a texture range that may leave 0..1 into quads whose coordinates stay inside it. Split
 * handles one axis at a time, and AddWrappedQuads pairs every x piece with every y piece, placing
 * each by its fractions of the rectangle. Only AddQuad flips v; up to there it counts from the
 * bottom.
 */
#include "engine/ui/UIGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

struct Piece {
    float t0, t1;  // fraction across the quad
    float a, b;    // texture coordinate at t0 and t1, within 0..1
};

constexpr int maxRepeats = 256;

// The picture range that shows one texel at u (0..1) on its own: the whole texel around it.
Piece OneTexel(float u, float texels) {
    // The clamp keeps u = 1 in the last texel: with 4 texels, floor gives 4, which becomes 3 and
    // yields 0.75 to 1.
    const float n = std::max(texels, 1.0f);
    const float i = std::clamp(std::floor(u * n), 0.0f, n - 1.0f);
    return {0.0f, 1.0f, i / n, (i + 1.0f) / n};
}

void Split(float u0, float u1, TextureWrapMode wrap, float texels, std::vector<Piece>& out) {
    out.clear();
    const float span = u1 - u0;
    // A range of no width would make fraction() divide by zero, so one texel covers the whole
    // quad.
    if (span == 0.0f || !std::isfinite(span)) {
        const float u = wrap == TextureWrapMode::Repeat ? u0 - std::floor(u0) : std::clamp(u0, 0.0f, 1.0f);
        out.push_back(OneTexel(u, texels));
        return;
    }
    const float lo = std::min(u0, u1), hi = std::max(u0, u1);
    auto fraction = [&](float u) { return (u - u0) / span; };
    if (wrap == TextureWrapMode::Repeat) {
        // From 0.5 to 2 this gives two pieces: 0.5..1 over the first third and 0..1 over the rest.
        float k = std::floor(lo);
        for (int n = 0; k < hi && n < maxRepeats; ++n, k += 1.0f) {
            const float s0 = std::max(lo, k), s1 = std::min(hi, k + 1.0f);
            if (s1 <= s0) continue;
            // Forward pieces map s0 -> s1; a flipped range maps them the other way.
            const float ua = (u1 > u0 ? s0 : s1), ub = (u1 > u0 ? s1 : s0);
            out.push_back({fraction(ua), fraction(ub), ua - k, ub - k});
        }
    } else {
        // From -1 to 0.5 the cuts are -1, 0, 0.5, 0.5: edge texel over two thirds, picture over
        // the last third, and an empty piece that is skipped.
        const float cuts[] = {lo, std::clamp(0.0f, lo, hi), std::clamp(1.0f, lo, hi), hi};
        for (int i = 0; i < 3; ++i) {
            const float s0 = cuts[i], s1 = cuts[i + 1];
            if (s1 <= s0) continue;
            const float ua = (u1 > u0 ? s0 : s1), ub = (u1 > u0 ? s1 : s0);
            if (s1 <= 0.0f || s0 >= 1.0f) {
                // Beyond the picture: its edge texel, stretched.
                const Piece edge = OneTexel(s1 <= 0.0f ? 0.0f : 1.0f, texels);
                out.push_back({fraction(ua), fraction(ub), edge.a, edge.b});
            } else {
                out.push_back({fraction(ua), fraction(ub), ua, ub});
            }
        }
    }
    // A flipped range produces its pieces from the far end, so they are put back in order across
    // the quad.
    std::sort(out.begin(), out.end(), [](const Piece& p, const Piece& q) { return p.t0 < q.t0; });
}

}  // namespace

void AddQuad(std::vector<UIWidget::LocalQuad>& out, Vector4 r, Vector4 uv) {
    UIWidget::LocalQuad q;
    // Corners run (x0, y0), (x0, y1), (x1, y1), (x1, y0); the uv list must keep the same order.
    q.position = {Vector2(r.x, r.y), Vector2(r.x, r.w), Vector2(r.z, r.w), Vector2(r.z, r.y)};
    q.uv = {Vector2(uv.x, 1.0f - uv.y), Vector2(uv.x, 1.0f - uv.w), Vector2(uv.z, 1.0f - uv.w),
            Vector2(uv.z, 1.0f - uv.y)};
    out.push_back(q);
}

void AddWrappedQuads(std::vector<UIWidget::LocalQuad>& out, Vector4 r, Vector4 uv, TextureWrapMode wrap,
                     Vector2 textureSize) {
    std::vector<Piece> xs, ys;
    Split(uv.x, uv.z, wrap, textureSize.x, xs);
    Split(uv.y, uv.w, wrap, textureSize.y, ys);
    for (const Piece& py : ys) {
        const float y0 = r.y + (r.w - r.y) * py.t0, y1 = r.y + (r.w - r.y) * py.t1;
        for (const Piece& px : xs) {
            const float x0 = r.x + (r.z - r.x) * px.t0, x1 = r.x + (r.z - r.x) * px.t1;
            AddQuad(out, {x0, y0, x1, y1}, {px.a, py.a, px.b, py.b});
        }
    }
}

}  // namespace engine::detail
