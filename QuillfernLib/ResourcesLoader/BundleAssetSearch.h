#pragma once
// Finding an asset across asset bundles by its full name ("Assets/Resources/Art/x"), as the bundle
// loaders do: the name is lower-cased and matches every listed name that begins with it, bundles in
// load order, names in each bundle's order. Empty (unloaded or missing) bundles are passed over.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"

namespace engine {
class AssetBundle;
}

namespace QuillfernLib::ResourcesLoader {

using AssetBundleList = std::vector<std::shared_ptr<engine::AssetBundle>>;

class BundleAssetSearch {
  public:
    BundleAssetSearch() = delete;

    // "Assets/Resources/" + path.
    static std::string FullName(const std::string& path);
    static std::string ToLower(std::string text);

    // The first matching asset of that kind; std::invalid_argument "Incorrect asset name:" + the
    // lower-cased name when no bundle gives one.
    static std::shared_ptr<engine::Asset> FindAsset(const AssetBundleList& bundles,
                                                    const std::string& assetName, AssetKind kind);
    // The sprites of the first matching asset that has any; none when no asset has.
    static std::optional<std::vector<std::shared_ptr<engine::Sprite>>> FindSprites(
        const AssetBundleList& bundles, const std::string& assetName);
};

}  // namespace QuillfernLib::ResourcesLoader
