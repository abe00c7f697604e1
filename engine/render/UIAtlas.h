#pragma once
// A texture with named sprites cut out of it (a sprite sheet). Sprite widgets draw with the atlas's
// sprite material, whose main texture may be replaced or cleared at run time: the sprites keep their
// rectangles and show whatever picture the material holds.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureMeta.h"

namespace engine {

class UIAtlas : public Asset {
  public:
    UIAtlas(std::shared_ptr<Texture> texture, std::vector<std::shared_ptr<Sprite>> sprites,
            std::string name = {});

    // Picture and description from files; the description defaults to imagePath + ".meta".
    // Null, with a log line naming the damaged or missing file, on any failure.
    static std::shared_ptr<UIAtlas> LoadFromFiles(const std::string& imagePath, std::string sheetPath = {});
    // Sprites described by `sheetText` on `texture`; null and a log line naming `name` on failure
    // (also when a sprite lies outside the texture).
    static std::shared_ptr<UIAtlas> Create(std::shared_ptr<Texture> texture, const std::string& sheetText,
                                           const std::string& name);

    // The first sprite with that name, or null.
    std::shared_ptr<Sprite> GetSprite(std::string_view name) const;
    const std::vector<std::shared_ptr<Sprite>>& Sprites() const { return _sprites; }
    std::vector<std::string> GetListOfSprites() const;

    // The picture sprites are drawn from: the sprite material's main texture.
    std::shared_ptr<Texture> GetTexture() const;
    void SetTexture(std::shared_ptr<Texture> texture);
    const std::shared_ptr<Material>& SpriteMaterial() const { return _material; }
    // A null material is replaced by an empty one, so the atlas always has a material.
    void SetSpriteMaterial(std::shared_ptr<Material> material);

  private:
    std::shared_ptr<Material> _material;
    std::vector<std::shared_ptr<Sprite>> _sprites;
};

std::string FieldToJson(const std::shared_ptr<UIAtlas>& atlas);

}  // namespace engine
