#pragma once
// A loader that keeps a list of asset bundles handed to it from outside while it serves Load and
// ExtractSprites from the built-in resources folder. No load type installs it; an entry point that
// installs its own loader may.

#include <memory>
#include <string>

#include "QuillfernLib/ResourcesLoader/BundleAssetSearch.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderDefault.h"

namespace QuillfernLib::ResourcesLoader {

class ResourcesLoaderFromAssetBundle : public ResourcesLoaderBase {
  public:
    ResourcesLoaderFromAssetBundle() : _assetBundles(std::make_shared<AssetBundleList>()) {}

    // Keeps the list itself: later changes to it by its owner are seen here.
    void SetAssetBundles(std::shared_ptr<AssetBundleList> assetBundles);
    const std::shared_ptr<AssetBundleList>& AssetBundles() const { return _assetBundles; }
    // Unloads every bundle of the list with everything loaded from it, then empties the list.
    void UnloadAllAssetBundles();
    // True when a bundle of the list has exactly that bundle name.
    bool IsAssetBundleLoaded(const std::string& assetBundleName) const;

    // The first asset of the kind across the list whose full name begins with `assetName` (any letter
    // case); std::invalid_argument "Incorrect asset name:" + the lower-cased name otherwise.
    template <class T>
    std::shared_ptr<T> FindAssetByFullPath(const std::string& assetName) {
        return std::dynamic_pointer_cast<T>(
            BundleAssetSearch::FindAsset(*_assetBundles, assetName, AssetKindOf<T>()));
    }

    std::shared_ptr<engine::Asset> LoadAsset(const std::string& path, AssetKind kind) override {
        return _builtIn.LoadAsset(path, kind);
    }
    // Gives nothing back: the bundles' owner decides when their assets go.
    void Unload(const std::shared_ptr<engine::Asset>&) override {}
    void Unload(engine::SceneObject*) override {}
    void Unload(engine::Component*) override {}
    std::vector<std::shared_ptr<engine::Sprite>> ExtractSprites(
        const std::string& path, const std::shared_ptr<engine::Texture2D>& texture) override {
        return _builtIn.ExtractSprites(path, texture);
    }
    void SetNavigationController(Pages::NavigationControllerBase*) override {}

  protected:
    // The sprites of the first asset across the list that has any; none otherwise.
    std::optional<std::vector<std::shared_ptr<engine::Sprite>>> FindAssetsByFullPath(
        const std::string& assetName) const {
        return BundleAssetSearch::FindSprites(*_assetBundles, assetName);
    }

  private:
    ResourcesLoaderDefault _builtIn;
    std::shared_ptr<AssetBundleList> _assetBundles;
};

}  // namespace QuillfernLib::ResourcesLoader
