#pragma once
// The description that makes a texture a sprite sheet, and its import settings. It is a JSON file
// beside the picture: "Art/Nav/atlas.png" is described by "Art/Nav/atlas.sheet.json" (in a bundle it
// travels with the picture's entry). Every member is optional:
//
//   {
//     "pixelsPerUnit": 100,             default for the sprites below; 100 when absent
//     "wrapMode": "Clamp",              "Clamp" or "Repeat"; absent: the texture's default
//     "filterMode": "Bilinear",         "Bilinear" or "Point"; absent: the texture's default
//     "sprites": [                      absent: the whole picture is one sprite
//       { "name": "circle",             required, unique within the sheet
//         "rect": [0, 0, 64, 64],       x, y, width, height in pixels; origin at the bottom left
//         "pivot": [0.5, 0.5],          0..1 of the rectangle; default centre
//         "border": [0, 0, 0, 0],       left, bottom, right, top in pixels (nine-slicing); default 0
//         "pixelsPerUnit": 100 }        default: the sheet's
//     ]
//   }

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class SpriteSheet {
public:
    static constexpr std::string_view DescriptionEnding = ".sheet.json";

    struct Entry {
        std::string name;
        Rect rect;
        Vector2 pivot{0.5f, 0.5f};
        Vector4 border{0.0f, 0.0f, 0.0f, 0.0f};
        float pixelsPerUnit = 100.0f;
    };

    float pixelsPerUnit = 100.0f;
    std::optional<TextureWrapMode> wrapMode;
    std::optional<FilterMode> filterMode;
    // True when the description lists its sprites (possibly none); false: one sprite of the picture.
    bool hasSprites = false;
    std::vector<Entry> sprites;

    // None (and a log line naming `origin`) when the text is not a description as above.
    static std::optional<SpriteSheet> Parse(std::string_view json, const std::string& origin);

    // "Art/Nav/atlas.png" -> "Art/Nav/atlas.sheet.json" (the file's own ending replaced).
    static std::string DescriptionPathFor(std::string_view pictureFile);
};

}  // namespace engine
