/*
 * Draws a chosen part of a texture over the widget's rectangle. DrawnTexture decides which texture
 * counts, and both Fill and MakePixelPerfect go through it, so the size always matches the picture
 * shown. The JSON helpers at the end write the rectangle and material field types as text.
 */
#include "engine/ui/UITexture.h"

#include <cmath>

#include "engine/core/FieldJson.h"
#include "engine/ui/UIGeometry.h"

namespace engine {

std::shared_ptr<const Texture> UITexture::DrawnTexture() {
    // A texture set directly wins over the material's.
    if (_mainTexture) return _mainTexture;
    if (_material) return _material->MainTexture();
    return nullptr;
}

void UITexture::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    auto t = DrawnTexture();
    if (!t) return;
    // A negative rectangle size still yields a positive widget size; a 256 wide texture with a
    // rectangle width of 0.5 gives 128.
    SetDimensions(int(std::lround(t->Width() * std::abs(_uvRect.width))),
                  int(std::lround(t->Height() * std::abs(_uvRect.height))));
}

void UITexture::Fill(std::vector<LocalQuad>& out) {
    auto t = DrawnTexture();
    if (!t) return;
    detail::AddWrappedQuads(out, LocalRect(), {_uvRect.x, _uvRect.y, _uvRect.xMax(), _uvRect.yMax()},
                            t->WrapMode(), Vector2(float(t->Width()), float(t->Height())));
}

const FieldTable& UITexture::StaticFields() {
    static const auto table = FieldTable::Of<UITexture>(&UIWidget::StaticFields())
                                  .Add("MainTexture", &UITexture::_mainTexture)
                                  .Add("Material", &UITexture::_material)
                                  .Add("UVRect", &UITexture::_uvRect);
    return table;
}

std::string FieldToJson(const Rect& r) {
    return "{\"x\":" + JsonNumber(r.x) + ",\"y\":" + JsonNumber(r.y) + ",\"width\":" + JsonNumber(r.width) +
           ",\"height\":" + JsonNumber(r.height) + "}";
}

std::string FieldToJson(const std::shared_ptr<Material>& m) {
    // A material is written by its name alone, and a missing one as an unquoted JSON null.
    return m ? JsonQuote(m->Name()) : "null";
}

}  // namespace engine
