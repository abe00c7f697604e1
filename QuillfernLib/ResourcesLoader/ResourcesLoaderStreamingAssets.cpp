/*
 * Loads bundles from the streaming-assets folder and answers asset requests by searching them
 * through BundleAssetSearch. The constructor finds a helper in the scene and passes itself to it,
 * and the helper can then call LoadBundles and UnloadBundle. Bundles and their file names sit in
 * two parallel vectors, where the same index means the same file, so whatever adds to or erases
 * from one must do the same to the other.
 */
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderStreamingAssets.h"

#include <algorithm>

#include "QuillfernLib/ResourcesLoader/ResourcesLoaderDefault.h"
#include "QuillfernLib/ResourcesLoader/StreamingAssetsHelperBase.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/render/Sprite.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/Resources.h"

namespace QuillfernLib::ResourcesLoader {

namespace {

// Takes the first helper in the order of the scene's roots; null when there is no current scene or
// no root has one.
StreamingAssetsHelperBase* FindHelper() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    for (engine::SceneObject* root : scene->Roots()) {
        if (auto* helper = root->GetComponentInChildren<StreamingAssetsHelperBase>(false)) return helper;
    }
    return nullptr;
}

}  // namespace

ResourcesLoaderStreamingAssets::ResourcesLoaderStreamingAssets() {
    if (StreamingAssetsHelperBase* helper = FindHelper()) {
        _helper = engine::Handle<StreamingAssetsHelperBase>(helper);
        // Runs inside the constructor, but after all members are initialised, so Init may already
        // call LoadBundles.
        helper->Init(*this);
    } else {
        engine::Log::Warning("Can't find StreamingAssetsHelper.");
    }
}

void ResourcesLoaderStreamingAssets::LoadBundles(const std::vector<std::string>& loadPaths,
                                                 bool isLoadAsync) {
    for (const std::string& fileName : loadPaths) {
        // Names are recorded as the loop goes, so a repeat within one call is skipped too: "a",
        // "b", "a" loads two files.
        if (std::find(_loadedAssetBundlesFileNames.begin(), _loadedAssetBundlesFileNames.end(), fileName) !=
            _loadedAssetBundlesFileNames.end()) {
            continue;
        }
        const std::string fullPath = engine::Application::StreamingAssetsPath() + "/" + fileName;
        std::shared_ptr<engine::AssetBundle> bundle =
            isLoadAsync ? engine::AssetBundle::LoadFromFileAsync(fullPath).assetBundle()
                        : engine::AssetBundle::LoadFromFile(fullPath);
        // Both vectors grow even when the bundle is null, which keeps the indexes aligned and
        // stops a later call from trying that file again. Searches pass over null entries.
        _loadedAssetBundlesFileNames.push_back(fileName);
        _loadedAssetBundles.push_back(std::move(bundle));
    }
}

// Matches the bundle's own name, not the file name given to LoadBundles; the index found here is
// what links the two.
void ResourcesLoaderStreamingAssets::UnloadBundle(const std::string& name, bool isUnloadAllLoadedObjects) {
    const auto it = std::find_if(_loadedAssetBundles.begin(), _loadedAssetBundles.end(),
                                 [&](const auto& bundle) { return bundle && bundle->Name() == name; });
    if (it == _loadedAssetBundles.end()) return;
    const auto index = it - _loadedAssetBundles.begin();
    const std::shared_ptr<engine::AssetBundle> bundle = *it;
    engine::Log::Info("Unloading Bundle " + bundle->Name());
    bundle->Unload(isUnloadAllLoadedObjects);
    _loadedAssetBundles.erase(it);
    _loadedAssetBundlesFileNames.erase(_loadedAssetBundlesFileNames.begin() + index);
}

std::shared_ptr<engine::Asset> ResourcesLoaderStreamingAssets::LoadAsset(const std::string& path,
                                                                         AssetKind kind) {
    // "Art/sky" is searched as "Assets/Resources/Art/sky", which FindAsset lowers before matching.
    return BundleAssetSearch::FindAsset(_loadedAssetBundles, BundleAssetSearch::FullName(path), kind);
}

void ResourcesLoaderStreamingAssets::Unload(const std::shared_ptr<engine::Asset>& asset) {
    // The asset may itself be a bundle, and is compared with the loaded ones by pointer. Null
    // skips the search and leads straight to the sweep.
    const auto it = asset ? std::find(_loadedAssetBundles.begin(), _loadedAssetBundles.end(), asset)
                          : _loadedAssetBundles.end();
    if (it != _loadedAssetBundles.end()) {
        // The index and a copy of the pointer are taken first, because the erase invalidates the
        // iterator and drops the list's reference.
        const auto index = it - _loadedAssetBundles.begin();
        const std::shared_ptr<engine::AssetBundle> bundle = *it;
        _loadedAssetBundles.erase(it);
        bundle->Unload(false);
        _loadedAssetBundlesFileNames.erase(_loadedAssetBundlesFileNames.begin() + index);
    }
    // Runs on every call. An asset that is not a loaded bundle is not released singly; this sweep
    // is all that happens for it.
    engine::Resources::UnloadUnusedAssets();
}

// Neither this overload nor the one for components touches its argument; both only run the sweep.
void ResourcesLoaderStreamingAssets::Unload(engine::SceneObject*) {
    engine::Resources::UnloadUnusedAssets();
}

void ResourcesLoaderStreamingAssets::Unload(engine::Component*) {
    engine::Resources::UnloadUnusedAssets();
}

std::vector<std::shared_ptr<engine::Sprite>> ResourcesLoaderStreamingAssets::ExtractSprites(
    const std::string& path, const std::shared_ptr<engine::Texture2D>& /*texture*/) {
    // "Art/sky.png" becomes "Assets/Resources/Art/sky", a prefix that matches the picture whatever
    // extension the bundle lists. A miss gives an empty vector, where LoadAsset would throw.
    const std::string name = BundleAssetSearch::FullName(ResourcesLoaderDefault::PathWithoutExtension(path));
    return BundleAssetSearch::FindSprites(_loadedAssetBundles, name)
        .value_or(std::vector<std::shared_ptr<engine::Sprite>>{});
}

void ResourcesLoaderStreamingAssets::SetNavigationController(
    Pages::NavigationControllerBase* navigationController) {
    // Does nothing when the handle gives no helper.
    if (auto* helper = _helper.Get()) helper->InitNavigationControllerActions(navigationController);
}

}  // namespace QuillfernLib::ResourcesLoader
