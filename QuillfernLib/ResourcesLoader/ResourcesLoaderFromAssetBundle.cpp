/*
 * Manages a shared list of bundles: replacing it, unloading all of it, and looking a bundle up by
 * name.
 */
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderFromAssetBundle.h"

#include <algorithm>

#include "engine/resources/AssetBundle.h"

namespace QuillfernLib::ResourcesLoader {

void ResourcesLoaderFromAssetBundle::SetAssetBundles(std::shared_ptr<AssetBundleList> assetBundles) {
    // Null becomes an empty list, because the other methods dereference the pointer unchecked.
    _assetBundles = assetBundles ? std::move(assetBundles) : std::make_shared<AssetBundleList>();
}

void ResourcesLoaderFromAssetBundle::UnloadAllAssetBundles() {
    for (const auto& bundle : *_assetBundles) {
        if (bundle) bundle->Unload(true);
    }
    // The list is shared, so its owner sees it emptied too.
    _assetBundles->clear();
}

bool ResourcesLoaderFromAssetBundle::IsAssetBundleLoaded(const std::string& assetBundleName) const {
    return std::any_of(_assetBundles->begin(), _assetBundles->end(),
                       [&](const auto& bundle) { return bundle && bundle->Name() == assetBundleName; });
}

}  // namespace QuillfernLib::ResourcesLoader
