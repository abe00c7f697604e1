/*
 * Builds the quads that draw one atlas sprite over the widget's rectangle. Fill looks up the
 * sprite and the atlas texture anew on each call, turns the sprite's pixel rectangle into texture
 * coordinates, and adds one quad for a simple sprite or up to nine for a sliced one.
 */
#include "engine/ui/UISprite.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UIGeometry.h"

namespace engine {

std::shared_ptr<Sprite> UISprite::GetAtlasSprite() const {
    return _atlas ? _atlas->GetSprite(_spriteName) : nullptr;
}

std::shared_ptr<const Texture> UISprite::DrawnTexture() {
    return _atlas ? _atlas->GetTexture() : nullptr;
}

void UISprite::MakePixelPerfect() {
    // The base call rounds the position, which applies to sliced sprites too.
    UIWidget::MakePixelPerfect();
    if (_type != Type::Simple) return;
    if (auto s = GetAtlasSprite()) {
        SetDimensions(int(std::lround(s->GetRect().width)), int(std::lround(s->GetRect().height)));
    }
}

void UISprite::Fill(std::vector<LocalQuad>& out) {
    auto sprite = GetAtlasSprite();
    auto texture = DrawnTexture();
    if (!sprite || !texture) return;
    const float tw = float(texture->Width()), th = float(texture->Height());
    const Rect& r = sprite->GetRect();
    const Vector4 local = LocalRect();
    const Vector4 uv{r.x / tw, r.y / th, r.xMax() / tw, r.yMax() / th};
    const Vector4 border = sprite->Border();
    // Without a border only the middle cell would have any area, so a single quad gives the same
    // picture.
    if (_type == Type::Simple || border == Vector4(0.0f)) {
        detail::AddQuad(out, local, uv);
        return;
    }
    // Border sizes in local units; shrunk together when the widget is smaller than both borders.
    const float w = local.z - local.x, h = local.w - local.y;
    // Borders of 20 and 20 in a width of 30 give 30 / 40 = 0.75, so each is drawn 15 wide and the
    // middle column has no width left.
    const float sx = border.x + border.z > w ? w / (border.x + border.z) : 1.0f;
    const float sy = border.y + border.w > h ? h / (border.y + border.w) : 1.0f;
    const float xs[4] = {local.x, local.x + border.x * sx, local.z - border.z * sx, local.z};
    const float ys[4] = {local.y, local.y + border.y * sy, local.w - border.w * sy, local.w};
    // These cuts use the full border even when the drawn one is shrunk, so corners are squeezed
    // rather than cropped.
    const float us[4] = {uv.x, (r.x + border.x) / tw, (r.xMax() - border.z) / tw, uv.z};
    const float vs[4] = {uv.y, (r.y + border.y) / th, (r.yMax() - border.w) / th, uv.w};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Skips cells without area, which come from a border side of zero or a middle that was
            // squeezed out.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            detail::AddQuad(out, {xs[i], ys[j], xs[i + 1], ys[j + 1]}, {us[i], vs[j], us[i + 1], vs[j + 1]});
        }
    }
}

const FieldTable& UISprite::StaticFields() {
    static const auto table = FieldTable::Of<UISprite>(&UIWidget::StaticFields())
                                  .Add("Atlas", &UISprite::_atlas)
                                  .Add("SpriteName", &UISprite::_spriteName)
                                  .Add("Type", &UISprite::_type);
    return table;
}

}  // namespace engine
