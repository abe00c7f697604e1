/*
 * Keeps loaded assets in two maps, one for single assets and one for the sprite lists of pictures,
 * and hands out the same shared pointers until an entry is dropped. Sprites, atlases and textures
 * refer to each other, so dropping has to follow those links. Forget does it by comparing
 * addresses, ReleaseUnused by reading reference counts round after round.
 */
#include "engine/resources/AssetCache.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/UIAtlas.h"

namespace engine {

std::shared_ptr<Asset> AssetCache::Find(AssetKind kind, const std::string& key) const {
    auto it = _assets.find({kind, key});
    return it == _assets.end() ? nullptr : it->second;
}

void AssetCache::Put(AssetKind kind, const std::string& key, std::shared_ptr<Asset> asset) {
    _assets[{kind, key}] = std::move(asset);
}

// The pointer leads into the map and holds until this key's entry is erased; PutSprites on the
// same key replaces the list behind it.
const std::vector<std::shared_ptr<Sprite>>* AssetCache::FindSprites(const std::string& key) const {
    auto it = _sprites.find(key);
    return it == _sprites.end() ? nullptr : &it->second;
}

void AssetCache::PutSprites(const std::string& key, std::vector<std::shared_ptr<Sprite>> sprites) {
    _sprites[key] = std::move(sprites);
}

namespace {

bool AtlasHolds(const Asset& held, const Asset* asset) {
    const auto* atlas = dynamic_cast<const UIAtlas*>(&held);
    if (!atlas) return false;
    if (atlas->GetTexture().get() == asset) return true;
    return std::any_of(atlas->Sprites().begin(), atlas->Sprites().end(),
                       [&](const auto& sprite) { return sprite.get() == asset; });
}

}  // namespace

// `asset` is only compared by address, as erasing an entry may destroy the object itself.
// Forgetting one sprite drops its whole list but leaves the texture cached under its own key.
bool AssetCache::Forget(const Asset* asset) {
    if (!asset) return false;
    bool dropped = false;
    for (auto it = _assets.begin(); it != _assets.end();) {
        if (it->second.get() == asset || AtlasHolds(*it->second, asset)) {
            it = _assets.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    for (auto it = _sprites.begin(); it != _sprites.end();) {
        const bool holds = std::any_of(it->second.begin(), it->second.end(), [&](const auto& sprite) {
            return sprite.get() == asset || sprite->GetTexture().get() == asset;
        });
        if (holds) {
            it = _sprites.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    return dropped;
}

int AssetCache::ReleaseUnused() {
    int released = 0;
    bool changed = true;
    // Erasing a list or an atlas can leave the cache as a texture's last owner. Texture keys sort
    // before Atlas keys, so a texture freed by an atlas is seen only in the next round.
    while (changed) {
        changed = false;
        for (auto it = _sprites.begin(); it != _sprites.end();) {
            const bool unused = std::all_of(it->second.begin(), it->second.end(),
                                            [](const auto& sprite) { return sprite.use_count() == 1; });
            if (unused) {
                // An unused picture with 3 sprites adds 3 here, and its cached texture, if held by
                // nobody else, 1 more below.
                released += static_cast<int>(it->second.size());
                it = _sprites.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
        for (auto it = _assets.begin(); it != _assets.end();) {
            if (it->second.use_count() == 1) {
                ++released;
                it = _assets.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
    }
    return released;
}

void AssetCache::ReleaseAll() {
    for (auto& [key, asset] : _assets) AssetImport::Release(*asset);
    for (auto& [key, list] : _sprites) {
        for (auto& sprite : list) {
            // Runs once per sprite, so a shared texture is released repeatedly and
            // Texture2D::Release must stand that.
            if (sprite->GetTexture()) AssetImport::Release(*sprite->GetTexture());
        }
    }
    Clear();
}

void AssetCache::Clear() {
    _assets.clear();
    _sprites.clear();
}

std::size_t AssetCache::Count() const {
    std::size_t count = _assets.size();
    for (const auto& [key, list] : _sprites) count += list.size();
    return count;
}

}  // namespace engine
