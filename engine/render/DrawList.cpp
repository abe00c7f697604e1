/*
 * Builds up a frame's list: AddClip returns the index that AddQuad stores in a quad, so Clear
 * empties clips and quads together.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
    clips.clear();
    quads.clear();
}

int DrawList::AddClip(const PixelRect& rect) {
    if (!clips.empty() && clips.back() == rect) return int(clips.size()) - 1;
    clips.push_back(rect);
    return int(clips.size()) - 1;
}

void DrawList::AddQuad(std::shared_ptr<const Texture> texture, const std::array<Vector2, 4>& position,
                       const std::array<Vector2, 4>& uv, Color32 color, int clip, int frameRate) {
    DrawQuad q;
    // Read before the move below empties the pointer; without a texture both numbers stay 0.
    if (texture) {
        q.textureId = texture->Id();
        q.textureVersion = texture->Version();
    }
    q.texture = std::move(texture);
    q.position = position;
    q.uv = uv;
    q.color = color;
    q.clip = clip;
    q.frameRate = frameRate;
    quads.push_back(std::move(q));
}

}  // namespace engine
