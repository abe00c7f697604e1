#pragma once
// The loader over the built-in resources folder.

#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"

namespace QuillfernLib::ResourcesLoader {

class ResourcesLoaderDefault : public ResourcesLoaderBase {
  public:
    std::shared_ptr<engine::Asset> LoadAsset(const std::string& path, AssetKind kind) override;
    // Releases the asset singly.
    void Unload(const std::shared_ptr<engine::Asset>& asset) override;
    // Destroys it.
    void Unload(engine::SceneObject* object) override;
    void Unload(engine::Component* component) override;
    // Every sprite under the path's directory and file name without extension; the texture is unused.
    std::vector<std::shared_ptr<engine::Sprite>> ExtractSprites(
        const std::string& path, const std::shared_ptr<engine::Texture2D>& texture) override;
    void SetNavigationController(Pages::NavigationControllerBase*) override {}

    // "Art/Pages/sky.png" -> "Art/Pages/sky"; backslashes become "/".
    static std::string PathWithoutExtension(const std::string& path);
};

}  // namespace QuillfernLib::ResourcesLoader
