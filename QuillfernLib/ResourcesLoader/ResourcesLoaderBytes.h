#pragma once
// The loader for builds whose pictures are stored as byte resources (the image file, "x.png" kept as
// "x.png.bytes" or as it is) beside their descriptions ("x.png.meta"), decoded on request. Everything
// that is not a texture comes from the built-in resources folder.
//
// The texture and sprites of every picture whose sprites were asked for are cached for the whole
// process until the texture is given back, because decoding and cutting a picture is costly.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QuillfernLib/ResourcesHelpers/Descriptions/SpriteInfo.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "engine/render/Texture.h"

namespace QuillfernLib::ResourcesLoader {

class ResourcesLoaderBytes : public ResourcesLoaderBase {
  public:
    // Tried in this order for the byte resource of a picture.
    static constexpr const char* Extensions[] = {".png", ".jpg", ".jpeg", ".bmp", ".tif", ".tga", ".psd"};

    // Textures: a new texture decoded from the byte resource of `path` (or the cached one of that
    // path); std::invalid_argument "Incorrect asset name:" + path when there is none. Other kinds: the
    // built-in resources folder.
    std::shared_ptr<engine::Asset> LoadAsset(const std::string& path, AssetKind kind) override;
    // Releases the texture of a cache entry (dropping the entry), or the asset itself.
    void Unload(const std::shared_ptr<engine::Asset>& asset) override;
    void Unload(engine::SceneObject* object) override;
    void Unload(engine::Component* component) override;
    // Cut by the sheet description of `path` + extension, else one sprite of the whole texture; cached
    // by `path` exactly as given. ResourcesHelpers::FormatError for a damaged description.
    std::vector<std::shared_ptr<engine::Sprite>> ExtractSprites(
        const std::string& path, const std::shared_ptr<engine::Texture2D>& texture) override;
    void SetNavigationController(Pages::NavigationControllerBase*) override {}

    using CacheEntry =
        std::pair<std::shared_ptr<engine::Texture2D>, std::vector<std::shared_ptr<engine::Sprite>>>;
    static const std::map<std::string, CacheEntry>& TexturesFromBytes() { return _texturesFromBytes; }
    // Forgets the cache without releasing anything (tests).
    static void ResetCacheForTests() { _texturesFromBytes.clear(); }

  private:
    static std::optional<std::vector<ResourcesHelpers::SpriteInfo>> ReadMeta(const std::string& path);
    static engine::TextureWrapMode ReadWrapModeFromMeta(const std::string& path);
    static float ReadSpriteSizeFromMeta(const std::string& path);

    static std::map<std::string, CacheEntry> _texturesFromBytes;
};

}  // namespace QuillfernLib::ResourcesLoader
