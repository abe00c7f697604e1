/*
 * Serves assets directly from the engine's built-in resources, keeping no cache or other state,
 * and provides the factory that picks a loader for a load type. The byte and streaming-assets
 * loaders borrow its path helper, and the byte loader also passes it the kinds it does not decode.
 */
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderDefault.h"

#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBytes.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderStreamingAssets.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Destroy.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace QuillfernLib::ResourcesLoader {

std::shared_ptr<engine::Asset> ResourcesLoaderDefault::LoadAsset(const std::string& path, AssetKind kind) {
    switch (kind) {
        case AssetKind::Texture:
            return engine::Resources::Load<engine::Texture>(path);
        case AssetKind::Texture2D:
            return engine::Resources::Load<engine::Texture2D>(path);
        case AssetKind::Sprite:
            return engine::Resources::Load<engine::Sprite>(path);
        case AssetKind::AudioClip:
            return engine::Resources::Load<engine::AudioClip>(path);
        case AssetKind::TextAsset:
            return engine::Resources::Load<engine::TextAsset>(path);
    }
    // Reached only by a value outside the enumeration, as each enumerator returns above.
    return nullptr;
}

void ResourcesLoaderDefault::Unload(const std::shared_ptr<engine::Asset>& asset) {
    if (asset) engine::Resources::UnloadAsset(asset);
}

void ResourcesLoaderDefault::Unload(engine::SceneObject* object) {
    engine::Destroy(object);
}

void ResourcesLoaderDefault::Unload(engine::Component* component) {
    engine::Destroy(component);
}

// Only the file part is searched for a dot, so "Art\v1.2\sky" becomes "Art/v1.2/sky" with the
// directory's dot intact. Just the last extension goes ("sky.a.png" gives "sky.a"), and a dot in
// first place is kept, so ".sky" stays whole.
std::string ResourcesLoaderDefault::PathWithoutExtension(const std::string& path) {
    std::string p = path;
    for (char& c : p) {
        // Must come before the split below, which knows only "/".
        if (c == '\\') c = '/';
    }
    const auto slash = p.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : p.substr(0, slash);
    std::string file = slash == std::string::npos ? p : p.substr(slash + 1);
    if (const auto dot = file.rfind('.'); dot != std::string::npos && dot > 0) file.erase(dot);
    return dir.empty() ? file : dir + "/" + file;
}

std::vector<std::shared_ptr<engine::Sprite>> ResourcesLoaderDefault::ExtractSprites(
    const std::string& path, const std::shared_ptr<engine::Texture2D>& /*texture*/) {
    // Resource paths carry no extension, while callers may pass one, so it is stripped first.
    return engine::Resources::LoadAll<engine::Sprite>(PathWithoutExtension(path));
}

std::unique_ptr<ResourcesLoaderBase> CreateResourcesLoader(Application::ResourcesLoadType loadType) {
    switch (loadType) {
        case Application::ResourcesLoadType::Bytes:
            return std::make_unique<ResourcesLoaderBytes>();
        // The constructor searches the current scene for its helper at once, so the scene must
        // already hold the helper when the factory is called.
        case Application::ResourcesLoadType::StreamingAssets:
            return std::make_unique<ResourcesLoaderStreamingAssets>();
        case Application::ResourcesLoadType::Default:
            break;
    }
    // Serves Default and also any value the switch does not list, so the result is never null.
    return std::make_unique<ResourcesLoaderDefault>();
}

}  // namespace QuillfernLib::ResourcesLoader
