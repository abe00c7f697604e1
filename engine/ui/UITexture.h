#pragma once
// A widget that shows a texture, or the main texture of its material. The texture rectangle (UVRect,
// 0..1 with (0, 0) at the picture's bottom-left) picks the part shown; moving it scrolls the picture,
// and parts outside 0..1 repeat or stretch the edge according to the texture's wrap mode.

#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Material.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UITexture : public UIWidget {
  public:
    const std::shared_ptr<Texture>& MainTexture() const { return _mainTexture; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { _mainTexture = std::move(texture); }
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }
    const Rect& UVRect() const { return _uvRect; }
    void SetUVRect(const Rect& rect) { _uvRect = rect; }

    // Size = texture size times the texture rectangle's size.
    void MakePixelPerfect() override;

    std::shared_ptr<const Texture> DrawnTexture() override;
    void Fill(std::vector<LocalQuad>& out) override;

    static const FieldTable& StaticFields();
    const FieldTable& Fields() const override { return StaticFields(); }

  private:
    std::shared_ptr<Texture> _mainTexture;
    std::shared_ptr<Material> _material;
    Rect _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

std::string FieldToJson(const Rect& rect);
std::string FieldToJson(const std::shared_ptr<Material>& material);

}  // namespace engine
