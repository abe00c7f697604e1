#pragma once
// The import description beside a picture ("atlas.png.meta", in a YAML-like layout): its pixels per
// unit, wrap and filter modes and, for a sprite sheet, the sprites cut out of it. The asset pipeline
// writes one beside every picture it packs (with the JSON sheet that engine/resources reads). The
// layout is documented in engine/render/README.md; in short:
//
//   TextureImporter:
//     spritePixelsToUnits: 100
//     textureSettings:
//       filterMode: 1
//       wrapMode: 1
//     spriteSheet:
//       sprites:
//       - name: star
//         rect:
//           x: 0
//           y: 64
//           width: 64
//           height: 64
//         pivot: {x: 0.5, y: 0.5}
//         border: {x: 0, y: 0, z: 0, w: 0}
//
// Rectangles are whole pixels counted from the bottom-left corner of the picture.

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

struct TextureMeta {
    struct Entry {
        std::string name;
        Rect rect;
        Vector2 pivot{0.5f, 0.5f};
        Vector4 border{0.0f};  // left, bottom, right, top
    };

    float pixelsPerUnit = 100.0f;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
    FilterMode filterMode = FilterMode::Bilinear;
    // False for a description of a single picture ("sprites: []" or no sprite section).
    bool hasSprites = false;
    std::vector<Entry> sprites;

    // Nothing, with the reason in `error`, when the text is not a readable description: values that
    // are not numbers, a sprite without a size, a rectangle of no area, binary data.
    static std::optional<TextureMeta> Parse(const std::string& text, std::string* error = nullptr);
};

}  // namespace engine
