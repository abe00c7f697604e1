#pragma once
// An asset bundle: an archive file (layout in BundleArchive.h, made by BundleWriter) of assets listed by
// full name, e.g. "assets/resources/art/shapes/circle.png". Bundles normally live in the
// streaming-assets folder (Application::StreamingAssetsPath()).
//
// A bundle stays loaded until Unload() or until the last reference to it goes; while it is loaded,
// the same file can not be loaded a second time. Loading an asset twice gives the same object while the
// bundle caches it; Resources::UnloadUnusedAssets() drops the cached assets that nobody holds.

#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/BundleArchive.h"

namespace engine {

class AudioClip;
class Sprite;
class TextAsset;
class Texture;
class Texture2D;
class UIAtlas;
class AssetBundleCreateRequest;

class AssetBundle : public Asset {
  public:
    ~AssetBundle() override;

    // Nullptr and a log line naming the file when it is missing, not a bundle, damaged in its table,
    // or already loaded.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
    // Reads and checks the file on another thread; the request's assetBundle() waits for it.
    static AssetBundleCreateRequest LoadFromFileAsync(const std::string& path);

    // The loaded bundles, in load order.
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static void UnloadAllAssetBundles(bool unloadAllObjects);

    // Name() is the bundle's name: the one written into it, else its file name.
    const std::string& Path() const { return _archive.Path(); }
    bool IsLoaded() const { return _loaded; }

    // Full names in the bundle's order.
    std::vector<std::string> GetAllAssetNames() const;
    bool Contains(std::string_view name) const;

    // `name` is a full name in any letter case, or a file name without ending ("circle") when no full
    // name matches. T: Texture2D (or Texture), Sprite (the first of the picture's sprites), UIAtlas
    // (the picture with its sprites), AudioClip, TextAsset (entries with a text ending or none). Nullptr when
    // there is no such asset or it is of another type; nullptr and a log line when its bytes are damaged.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name);

    // The asset with its sub-assets of type T: for Sprite, the sprites of the picture (by its import
    // description, else one of the whole picture); for other types, the asset alone. Empty when the
    // description is damaged (logged).
    template <class T>
    std::vector<std::shared_ptr<T>> LoadAssetWithSubAssets(std::string_view name);

    // Closes the bundle; with `unloadAllLoadedObjects` also releases the data of every asset loaded
    // from it (textures held elsewhere then draw nothing), else those stay usable.
    void Unload(bool unloadAllLoadedObjects);

    // Used by Resources::UnloadAsset and Resources::UnloadUnusedAssets for every loaded bundle.
    static void ForgetInLoadedBundles(const Asset* asset);
    static int ReleaseUnusedInLoadedBundles();

  private:
    friend class AssetBundleCreateRequest;
    explicit AssetBundle(BundleArchive archive);
    static std::shared_ptr<AssetBundle> Register(std::optional<BundleArchive> archive,
                                                 const std::string& path);

    const BundleEntry* FindEntry(std::string_view name) const;
    bool CheckLoaded(std::string_view name) const;
    std::shared_ptr<Texture2D> TextureOf(const BundleEntry& entry);
    std::vector<std::shared_ptr<Sprite>> SpritesOf(const BundleEntry& entry);
    template <class T>
    std::shared_ptr<T> Simple(const BundleEntry& entry, AssetKind kind);
    std::string Origin(const BundleEntry& entry) const;

    BundleArchive _archive;
    AssetCache _cache;
    bool _loaded = true;
};

// The pending result of AssetBundle::LoadFromFileAsync.
class AssetBundleCreateRequest {
  public:
    bool isDone() const;
    // Waits for the load; the same bundle (or nullptr) on every call.
    std::shared_ptr<AssetBundle> assetBundle();

  private:
    friend class AssetBundle;
    struct Pending {
        std::string path;
        std::future<std::pair<std::optional<BundleArchive>, std::string>> future;
        bool taken = false;
        std::shared_ptr<AssetBundle> result;
    };
    std::shared_ptr<Pending> _pending;
};

template <>
std::shared_ptr<Texture2D> AssetBundle::LoadAsset<Texture2D>(std::string_view name);
template <>
std::shared_ptr<Texture> AssetBundle::LoadAsset<Texture>(std::string_view name);
template <>
std::shared_ptr<Sprite> AssetBundle::LoadAsset<Sprite>(std::string_view name);
template <>
std::shared_ptr<UIAtlas> AssetBundle::LoadAsset<UIAtlas>(std::string_view name);
template <>
std::shared_ptr<AudioClip> AssetBundle::LoadAsset<AudioClip>(std::string_view name);
template <>
std::shared_ptr<TextAsset> AssetBundle::LoadAsset<TextAsset>(std::string_view name);
template <>
std::vector<std::shared_ptr<Sprite>> AssetBundle::LoadAssetWithSubAssets<Sprite>(std::string_view name);
template <>
std::vector<std::shared_ptr<Texture2D>> AssetBundle::LoadAssetWithSubAssets<Texture2D>(std::string_view name);
template <>
std::vector<std::shared_ptr<AudioClip>> AssetBundle::LoadAssetWithSubAssets<AudioClip>(std::string_view name);
template <>
std::vector<std::shared_ptr<TextAsset>> AssetBundle::LoadAssetWithSubAssets<TextAsset>(std::string_view name);

}  // namespace engine
