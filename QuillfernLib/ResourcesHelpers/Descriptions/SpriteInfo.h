#pragma once
// One sprite of a sheet as its description lists it.

#include <optional>
#include <string>

#include "engine/math/Rect.h"

namespace QuillfernLib::ResourcesHelpers {

class SpriteInfo {
  public:
    // None until a name line is read.
    std::optional<std::string> Name;
    // x, y, width, height in pixels of the picture, each read as a whole number.
    engine::Rect Rect{0.0f, 0.0f, 0.0f, 0.0f};
    // Pixels per unit; 0 unless a size line is read while this sprite is collected.
    float Size = 0.0f;
};

}  // namespace QuillfernLib::ResourcesHelpers
