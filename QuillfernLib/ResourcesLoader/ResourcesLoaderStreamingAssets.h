#pragma once
// The loader over asset bundles in the streaming-assets folder. Which bundles are loaded, and when, is
// decided by the application's StreamingAssetsHelperBase, found in the scene when the loader is made;
// every Load searches the loaded bundles for "Assets/Resources/" + path (see BundleAssetSearch).

#include <string>
#include <vector>

#include "QuillfernLib/ResourcesLoader/BundleAssetSearch.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "engine/core/Handle.h"

namespace QuillfernLib::ResourcesLoader {

class StreamingAssetsHelperBase;

class ResourcesLoaderStreamingAssets : public ResourcesLoaderBase {
  public:
    // Finds the first StreamingAssetsHelperBase of the current scene and calls its Init; warns
    // "Can't find StreamingAssetsHelper." when there is none.
    ResourcesLoaderStreamingAssets();

    // Loads each file of the streaming-assets folder not loaded yet, in order. A file that gives no
    // bundle is still remembered under its name.
    void LoadBundles(const std::vector<std::string>& loadPaths, bool isLoadAsync);
    // Unloads the loaded bundle of that bundle name; nothing when none is loaded.
    void UnloadBundle(const std::string& name, bool isUnloadAllLoadedObjects);
    const AssetBundleList& GetLoadedAssetBundles() const { return _loadedAssetBundles; }
    const std::vector<std::string>& LoadedAssetBundlesFileNames() const {
        return _loadedAssetBundlesFileNames;
    }

    // std::invalid_argument "Incorrect asset name:" + the lower-cased full name when no loaded bundle
    // holds it.
    std::shared_ptr<engine::Asset> LoadAsset(const std::string& path, AssetKind kind) override;
    // A loaded bundle is unloaded (keeping what was loaded from it); then every asset nothing refers
    // to any more is released.
    void Unload(const std::shared_ptr<engine::Asset>& asset) override;
    void Unload(engine::SceneObject* object) override;
    void Unload(engine::Component* component) override;
    // The sprites of the first bundle asset under the path without extension; empty when none has.
    std::vector<std::shared_ptr<engine::Sprite>> ExtractSprites(
        const std::string& path, const std::shared_ptr<engine::Texture2D>& texture) override;
    // Handed on to the helper.
    void SetNavigationController(Pages::NavigationControllerBase* navigationController) override;

  private:
    AssetBundleList _loadedAssetBundles;
    std::vector<std::string> _loadedAssetBundlesFileNames;
    engine::Handle<StreamingAssetsHelperBase> _helper;
};

}  // namespace QuillfernLib::ResourcesLoader
