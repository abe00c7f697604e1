#pragma once
// A named part of a texture: a rectangle in pixels (origin at the texture's bottom-left corner), a
// pivot (0..1 of the rectangle), a size in pixels per world unit and a nine-slice border in pixels
// (left, bottom, right, top).

#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/math/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Asset {
  public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f,
                                          Vector4 border = Vector4(0.0f), std::string name = {});

    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    const Rect& GetRect() const { return _rect; }
    const Vector2& Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    const Vector4& Border() const { return _border; }
    // Size in world units (rectangle size / pixels per unit).
    Vector2 Bounds() const;

  private:
    std::shared_ptr<Texture> _texture;
    Rect _rect;
    Vector2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = 100.0f;
    Vector4 _border{0.0f};
};

// For the test driver: a sprite field reads as its name.
std::string FieldToJson(const std::shared_ptr<Sprite>& sprite);

}  // namespace engine
