/*
 * Builds sprites over a shared texture, works out their world size and writes a sprite field as
 * its quoted name.
 */
#include "engine/render/Sprite.h"

#include "engine/core/FieldJson.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border, std::string name) {
    auto s = std::make_shared<Sprite>();
    s->_texture = std::move(texture);
    s->_rect = rect;
    s->_pivot = pivot;
    // Zero or less becomes 100, so Bounds never divides by zero: 200 x 50 pixels then measure 2 x
    // 0.5.
    s->_pixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    s->_border = border;
    s->SetName(std::move(name));
    return s;
}

Vector2 Sprite::Bounds() const {
    return _rect.size() / _pixelsPerUnit;
}

std::string FieldToJson(const std::shared_ptr<Sprite>& sprite) {
    return sprite ? JsonQuote(sprite->Name()) : "null";
}

}  // namespace engine
