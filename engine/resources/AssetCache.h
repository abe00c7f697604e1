#pragma once
// The loaded assets of one source (the resources folder, or one bundle), so that loading twice gives
// the same object while it is cached. Assets are keyed by kind and a key string (a file path or a
// bundle entry name); the sprites of a picture are kept as one list that shares the cached texture.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/resources/AssetImport.h"

namespace engine {

class Sprite;
class Texture2D;

class AssetCache {
  public:
    std::shared_ptr<Asset> Find(AssetKind kind, const std::string& key) const;
    void Put(AssetKind kind, const std::string& key, std::shared_ptr<Asset> asset);

    // The cached sprites of the picture `key`, or nullptr.
    const std::vector<std::shared_ptr<Sprite>>* FindSprites(const std::string& key) const;
    void PutSprites(const std::string& key, std::vector<std::shared_ptr<Sprite>> sprites);

    // Drops every entry that holds `asset`: the asset itself, the sprite lists that contain it or are
    // cut from it, and the atlases made of it. True when one was dropped.
    bool Forget(const Asset* asset);

    // Drops what nothing outside the cache refers to (a sprite list counts as used while any of its
    // sprites is held), repeating until nothing more goes, since a dropped list frees its texture.
    // Returns how many assets were dropped.
    int ReleaseUnused();

    // Releases the data of every cached asset (AssetImport::Release), then forgets them all.
    void ReleaseAll();
    void Clear();

    // Assets held: single assets plus the sprites of every list.
    std::size_t Count() const;

  private:
    std::map<std::pair<AssetKind, std::string>, std::shared_ptr<Asset>> _assets;
    std::map<std::string, std::vector<std::shared_ptr<Sprite>>> _sprites;
};

}  // namespace engine
