/*
 * Decodes textures from image bytes stored as text assets and cuts them into sprites by the
 * descriptions stored beside them. A picture usually passes through LoadAsset, then
 * ExtractSprites, then Unload. Only ExtractSprites adds to the cache, which is static and so
 * shared by all instances; LoadAsset merely reads it, and therefore decodes a new texture on each
 * call until sprites have been extracted under the same path. Unload removes the entry that holds
 * the given texture.
 */
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBytes.h"

#include <stdexcept>

#include "QuillfernLib/ResourcesHelpers/Descriptions/YAMLParser.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderDefault.h"
#include "engine/core/Destroy.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace QuillfernLib::ResourcesLoader {

using ResourcesHelpers::SpriteInfo;
using ResourcesHelpers::YAMLParser;

// Keyed by the path string as the caller wrote it: "Art/sky" and "Art/sky.png" are separate keys,
// and LoadAsset finds only what ExtractSprites stored under the identical string.
std::map<std::string, ResourcesLoaderBytes::CacheEntry> ResourcesLoaderBytes::_texturesFromBytes;

namespace {

// "Art\Pages\sky.png" gives "sky": PathWithoutExtension has already turned backslashes into "/",
// so one search for the last slash is enough.
std::string FileNameWithoutExtension(const std::string& path) {
    const std::string stem = ResourcesLoaderDefault::PathWithoutExtension(path);
    const auto slash = stem.rfind('/');
    return slash == std::string::npos ? stem : stem.substr(slash + 1);
}

std::shared_ptr<engine::TextAsset> Text(const std::string& path) {
    return engine::Resources::Load<engine::TextAsset>(path);
}

}  // namespace

std::shared_ptr<engine::Asset> ResourcesLoaderBytes::LoadAsset(const std::string& path, AssetKind kind) {
    if (kind != AssetKind::Texture && kind != AssetKind::Texture2D) {
        // A temporary loader will do, since ResourcesLoaderDefault has no state of its own.
        return ResourcesLoaderDefault().LoadAsset(path, kind);
    }
    if (const auto cached = _texturesFromBytes.find(path); cached != _texturesFromBytes.end()) {
        return cached->second.first;
    }
    std::shared_ptr<engine::TextAsset> bytes;
    // For "Art/sky" this asks for "Art/sky.png", then "Art/sky.jpg" and so on; the first resource
    // that exists is used, so the order of Extensions decides between several.
    for (const char* extension : Extensions) {
        bytes = Text(path + extension);
        if (bytes) break;
    }
    if (!bytes) throw std::invalid_argument("Incorrect asset name:" + path);

    auto texture = engine::Texture2D::Create(2, 2);
    texture->SetFilterMode(engine::FilterMode::Bilinear);
    texture->SetWrapMode(ReadWrapModeFromMeta(path + ".png" + ".meta"));
    texture->LoadImage(bytes->Bytes());
    texture->SetName(FileNameWithoutExtension(path));
    return texture;
}

// A picture without a description gets Clamp.
engine::TextureWrapMode ResourcesLoaderBytes::ReadWrapModeFromMeta(const std::string& path) {
    const auto text = Text(path);
    return text ? YAMLParser::ParseWrapMode(text->Text()) : engine::TextureWrapMode::Clamp;
}

float ResourcesLoaderBytes::ReadSpriteSizeFromMeta(const std::string& path) {
    const auto text = Text(path);
    return text ? YAMLParser::ParseSpriteSize(text->Text()) : 100.0f;
}

// An empty optional for a missing description is what sends ExtractSprites on to the next
// extension.
std::optional<std::vector<SpriteInfo>> ResourcesLoaderBytes::ReadMeta(const std::string& path) {
    const auto text = Text(path);
    if (!text) return std::nullopt;
    return YAMLParser::ParseSpritesRect(text->Text());
}

std::vector<std::shared_ptr<engine::Sprite>> ResourcesLoaderBytes::ExtractSprites(
    const std::string& path, const std::shared_ptr<engine::Texture2D>& texture) {
    // On a hit the texture argument is ignored, and the sprites returned belong to the cached
    // texture.
    if (const auto cached = _texturesFromBytes.find(path); cached != _texturesFromBytes.end()) {
        return cached->second.second;
    }
    // Nothing to cut, and nothing worth caching under the path: the picture failed to load.
    if (!texture) return {};

    std::optional<std::vector<SpriteInfo>> sheet;
    for (const char* extension : Extensions) {
        sheet = ReadMeta(path + extension + ".meta");
        if (sheet) break;
    }
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    if (sheet) {
        for (const SpriteInfo& info : *sheet) {
            sprites.push_back(engine::Sprite::Create(texture, info.Rect, {0.5f, 0.5f}, info.Size,
                                                     engine::Vector4(0.0f),
                                                     info.Name.value_or(std::string())));
        }
    } else {
        // Reached when no extension gave a sheet. The description is looked up under the path as
        // given, so "Art/sky.png" asks for "Art/sky.png.meta"; without one the size is 100.
        const float pixelsPerUnit = ReadSpriteSizeFromMeta(path + ".meta");
        const engine::Rect whole(0.0f, 0.0f, static_cast<float>(texture->Width()),
                                 static_cast<float>(texture->Height()));
        sprites.push_back(engine::Sprite::Create(texture, whole, {0.5f, 0.5f}, pixelsPerUnit,
                                                 engine::Vector4(0.0f), FileNameWithoutExtension(path)));
    }
    // Stored last, so an exception from a damaged description leaves no half-made entry. The cache
    // and the caller share the same sprite objects.
    _texturesFromBytes[path] = CacheEntry{texture, sprites};
    return sprites;
}

void ResourcesLoaderBytes::Unload(const std::shared_ptr<engine::Asset>& asset) {
    if (!asset) return;
    // Null for an asset that is not a Texture2D; such an asset matches no entry and goes to the
    // plain release at the end.
    const auto* texture = dynamic_cast<const engine::Texture2D*>(asset.get());
    for (auto it = _texturesFromBytes.begin(); it != _texturesFromBytes.end(); ++it) {
        if (texture && it->second.first.get() == texture) {
            // Copied before the erase, which destroys the entry's own pointer and its references
            // to the sprites. The return must follow, because the erase leaves the iterator
            // invalid for another step of the loop.
            const std::shared_ptr<engine::Texture2D> held = it->second.first;
            _texturesFromBytes.erase(it);
            engine::Resources::UnloadAsset(held);
            return;
        }
    }
    engine::Resources::UnloadAsset(asset);
}

void ResourcesLoaderBytes::Unload(engine::SceneObject* object) {
    engine::Destroy(object);
}

void ResourcesLoaderBytes::Unload(engine::Component* component) {
    engine::Destroy(component);
}

}  // namespace QuillfernLib::ResourcesLoader
