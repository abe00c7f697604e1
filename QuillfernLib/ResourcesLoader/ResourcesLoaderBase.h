#pragma once
// The one way own code obtains pictures, sounds and text by path, and gives them back. Paths are
// relative to the resources root, use "/" and carry no extension.
//
// Replacing a picture: Unload the texture shown, Load the new path, assign. Sprites from
// ExtractSprites are not given back on their own; the texture is.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "QuillfernLib/Application/Context/LoadTypes.h"
#include "engine/core/Asset.h"

namespace engine {
class AudioClip;
class Component;
class SceneObject;
class Sprite;
class TextAsset;
class Texture;
class Texture2D;
}  // namespace engine
namespace QuillfernLib::Pages {
class NavigationControllerBase;
}

namespace QuillfernLib::ResourcesLoader {

enum class AssetKind { Texture, Texture2D, Sprite, AudioClip, TextAsset };

template <class T>
constexpr AssetKind AssetKindOf() {
    if constexpr (std::is_same_v<T, engine::Texture2D>)
        return AssetKind::Texture2D;
    else if constexpr (std::is_same_v<T, engine::Texture>)
        return AssetKind::Texture;
    else if constexpr (std::is_same_v<T, engine::Sprite>)
        return AssetKind::Sprite;
    else if constexpr (std::is_same_v<T, engine::AudioClip>)
        return AssetKind::AudioClip;
    else {
        static_assert(std::is_same_v<T, engine::TextAsset>,
                      "the loaders give textures, sprites, clips and text");
        return AssetKind::TextAsset;
    }
}

class ResourcesLoaderBase {
  public:
    virtual ~ResourcesLoaderBase() = default;

    // The asset of type T at `path`, or nothing.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadAsset(path, AssetKindOf<T>()));
    }
    virtual std::shared_ptr<engine::Asset> LoadAsset(const std::string& path, AssetKind kind) = 0;

    // Gives back an asset, or destroys a scene object or component handed to the loader.
    virtual void Unload(const std::shared_ptr<engine::Asset>& asset) = 0;
    virtual void Unload(engine::SceneObject* object) = 0;
    virtual void Unload(engine::Component* component) = 0;

    // The sprites of the picture stored under `path` (which may carry the file's extension).
    virtual std::vector<std::shared_ptr<engine::Sprite>> ExtractSprites(
        const std::string& path, const std::shared_ptr<engine::Texture2D>& texture) = 0;

    virtual void SetNavigationController(Pages::NavigationControllerBase* controller) = 0;
};

// The loader for a load type: packed bytes, streaming-assets bundles, else the built-in folder.
std::unique_ptr<ResourcesLoaderBase> CreateResourcesLoader(Application::ResourcesLoadType loadType);

}  // namespace QuillfernLib::ResourcesLoader
