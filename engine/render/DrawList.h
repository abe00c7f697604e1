#pragma once
// One frame's drawing as plain values: the quads to draw in order, each with its texture, corners,
// texture coordinates, colour and clip rectangle. Collecting it costs no rasterising, and two lists
// compare by value, so a window redraws only when what it would show has changed.
//
// Positions are target pixels with the origin at the top-left (the renderer's own convention);
// texture coordinates run 0..1 with (0, 0) at the top-left of the picture. Corners are listed as the
// quad's bottom-left, top-left, top-right and bottom-right as seen in the world.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct DrawQuad {
    // Null: a plain colour fill.
    std::shared_ptr<const Texture> texture;
    std::uint64_t textureId = 0;
    std::uint64_t textureVersion = 0;
    std::array<Vector2, 4> position{};
    std::array<Vector2, 4> uv{};
    Color32 color{255, 255, 255, 255};
    // Index into DrawList::clips; -1 for the whole target.
    int clip = -1;
    // Frames a second its changes need (a slow idle loop moves it); 0: every frame. Not part of
    // the comparison: it says how often to look, not what is shown.
    int frameRate = 0;

    // By value: the texture by its id and version, never by address.
    friend bool operator==(const DrawQuad& a, const DrawQuad& b) {
        return a.textureId == b.textureId && a.textureVersion == b.textureVersion &&
               a.position == b.position && a.uv == b.uv && a.color == b.color && a.clip == b.clip;
    }
};

class DrawList {
  public:
    int width = 0;
    int height = 0;
    Color32 clearColor{0, 0, 0, 255};
    // Goes up when something was marked changed that the quads cannot show; part of the comparison.
    std::uint64_t revision = 0;
    std::vector<PixelRect> clips;
    std::vector<DrawQuad> quads;

    void Clear();
    // Index of `rect` among the clips, reusing the last one when equal.
    int AddClip(const PixelRect& rect);
    void AddQuad(std::shared_ptr<const Texture> texture, const std::array<Vector2, 4>& position,
                 const std::array<Vector2, 4>& uv, Color32 color, int clip, int frameRate = 0);

    friend bool operator==(const DrawList& a, const DrawList& b) {
        return a.width == b.width && a.height == b.height && a.clearColor == b.clearColor &&
               a.revision == b.revision && a.clips == b.clips && a.quads == b.quads;
    }
};

}  // namespace engine
