/*
 * Opens asset bundles, keeps a list of the loaded ones so that a path is not loaded twice, and
 * turns archive entries into textures, sprites, atlases, sounds and texts. A request by name finds
 * the entry, checks its kind, then looks in the bundle's cache before it reads and decodes;
 * results are cached under kind and entry name, so repeated requests share one object. Atlases
 * build on sprites, and sprites on the texture. Unloading closes the bundle to further requests
 * and takes it off the list.
 */
#include "engine/resources/AssetBundle.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UIAtlas.h"
#include "engine/resources/AssetImport.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/TextAsset.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// The weak pointer keeps the list from holding a bundle alive; the path is stored in canonical
// form so that two spellings of one file compare equal.
struct LoadedBundle {
    std::weak_ptr<AssetBundle> bundle;
    std::string canonicalPath;
};

// Never destroyed: bundles held by other static objects still unregister themselves at exit.
std::vector<LoadedBundle>& Loaded() {
    static auto* loaded = new std::vector<LoadedBundle>();
    return *loaded;
}

// Drops bundles that are destroyed or unloaded. A bundle calling this from its destructor is
// dropped as well, since lock() already gives null by then.
void PruneLoaded() {
    auto& loaded = Loaded();
    loaded.erase(std::remove_if(loaded.begin(), loaded.end(),
                                [](const LoadedBundle& b) {
                                    auto bundle = b.bundle.lock();
                                    return !bundle || !bundle->IsLoaded();
                                }),
                 loaded.end());
}

// Falls back to the path as given when the file system reports an error, so a comparison is still
// possible.
std::string CanonicalPath(const std::string& path) {
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(path, ec);
    return ec ? path : canonical.string();
}

// The import description of an entry: none when it has none; `broken` when it has one that can not be
// read.
std::optional<TextureMeta> MetaOf(const BundleArchive& archive, const BundleEntry& entry, bool& broken) {
    broken = false;
    if (entry.meta.size == 0) return std::nullopt;
    auto bytes = archive.ReadMeta(entry);
    std::optional<TextureMeta> meta;
    // A failed read leaves meta empty and so counts as broken, just like a failed parse.
    if (bytes)
        meta =
            AssetImport::ParseMeta(*bytes, archive.Path() + ":" + entry.name + AssetImport::MetaPathFor(""));
    broken = !meta;
    return meta;
}

}  // namespace

AssetBundle::AssetBundle(BundleArchive archive) : _archive(std::move(archive)) {
    SetName(_archive.BundleName());
}

AssetBundle::~AssetBundle() {
    // A bundle unloaded earlier has nothing left to do. Objects handed out stay with their
    // holders, hence false.
    if (_loaded) Unload(false);
}

std::shared_ptr<AssetBundle> AssetBundle::Register(std::optional<BundleArchive> archive,
                                                   const std::string& path) {
    if (!archive) return nullptr;
    // Pruning comes first, so a bundle that was unloaded but is still held somewhere does not
    // block its path from being loaded again.
    PruneLoaded();
    const std::string canonical = CanonicalPath(path);
    for (const LoadedBundle& b : Loaded()) {
        if (b.canonicalPath == canonical) {
            Log::Error("AssetBundle: \"" + path + "\" is already loaded");
            return nullptr;
        }
    }
    std::shared_ptr<AssetBundle> bundle(new AssetBundle(std::move(*archive)));
    Loaded().push_back({bundle, canonical});
    return bundle;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    return Register(BundleArchive::Open(path), path);
}

AssetBundleCreateRequest AssetBundle::LoadFromFileAsync(const std::string& path) {
    AssetBundleCreateRequest request;
    request._pending = std::make_shared<AssetBundleCreateRequest::Pending>();
    request._pending->path = path;
    // Only opening the archive runs on the worker. Its error text is carried back, and logging and
    // registering wait for assetBundle(), so the worker never touches the list of loaded bundles.
    // The path is captured by copy because the caller's string may be gone by then.
    // std::launch::async matters to isDone(): a deferred future would never report ready. Dropping
    // the last copy of the request early waits for the worker to finish.
    request._pending->future = std::async(std::launch::async, [path] {
        std::string error;
        auto archive = BundleArchive::Open(path, &error);
        return std::make_pair(std::move(archive), std::move(error));
    });
    return request;
}

// A request that was never started counts as done. `taken` is tested first because get() leaves
// the future without a state, and wait_for() must not be called on it then.
bool AssetBundleCreateRequest::isDone() const {
    if (!_pending) return true;
    return _pending->taken || _pending->future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Blocks until the worker has finished if it is called before isDone(). The future can be read
// only once, so the outcome is kept in Pending, which copies of the request share; later calls
// return the same bundle, or the same null. The stored result also keeps the bundle alive as long
// as the request.
std::shared_ptr<AssetBundle> AssetBundleCreateRequest::assetBundle() {
    if (!_pending) return nullptr;
    if (!_pending->taken) {
        _pending->taken = true;
        auto [archive, error] = _pending->future.get();
        if (!error.empty()) Log::Error(error);
        _pending->result = AssetBundle::Register(std::move(archive), _pending->path);
    }
    return _pending->result;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() {
    PruneLoaded();
    std::vector<std::shared_ptr<AssetBundle>> bundles;
    // Pruning has just removed the expired entries, so lock() finds a bundle for each one left.
    for (const LoadedBundle& b : Loaded()) bundles.push_back(b.bundle.lock());
    return bundles;
}

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    // Walks a separate list of strong references, because Unload() erases from the registered list
    // while this loop runs.
    for (auto& bundle : GetAllLoadedAssetBundles()) bundle->Unload(unloadAllObjects);
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (!_loaded) return names;
    names.reserve(_archive.Entries().size());
    for (const BundleEntry& entry : _archive.Entries()) names.push_back(entry.name);
    return names;
}

bool AssetBundle::Contains(std::string_view name) const {
    return _loaded && FindEntry(name) != nullptr;
}

// Tries the full name first, ignoring case in the request. A name without a slash may then match
// an entry's file stem: "STAR" finds an entry whose stem is "Star", as both are lowered. The first
// match in archive order wins, so a later entry with the same stem needs its full name. The
// pointer refers into the archive and must not outlive the bundle.
const BundleEntry* AssetBundle::FindEntry(std::string_view name) const {
    const std::string lowered = ResourcePath::Lower(name);
    if (const BundleEntry* entry = _archive.Find(lowered)) return entry;
    if (lowered.find('/') != std::string::npos) return nullptr;
    for (const BundleEntry& entry : _archive.Entries()) {
        if (ResourcePath::Lower(ResourcePath::FileStem(entry.name)) == lowered) return &entry;
    }
    return nullptr;
}

bool AssetBundle::CheckLoaded(std::string_view name) const {
    if (!_loaded) {
        Log::Warning("AssetBundle: \"" + Name() + "\" is unloaded; can not load \"" + std::string(name) +
                     "\"");
    }
    return _loaded;
}

std::string AssetBundle::Origin(const BundleEntry& entry) const {
    return _archive.Path() + ":" + entry.name;
}

// The texture is cached, so sprites and atlas of the same entry share it. A failure is not cached,
// and the next request tries again.
std::shared_ptr<Texture2D> AssetBundle::TextureOf(const BundleEntry& entry) {
    if (auto cached = _cache.Find(AssetKind::Texture, entry.name))
        return std::static_pointer_cast<Texture2D>(cached);
    auto bytes = _archive.ReadData(entry);
    if (!bytes) return nullptr;
    bool broken = false;
    // A broken description does not stop the texture, which is then decoded without one; SpritesOf
    // refuses the same entry.
    const auto meta = MetaOf(_archive, entry, broken);
    auto texture = AssetImport::DecodeTexture(*bytes, Origin(entry), ResourcePath::FileStem(entry.name),
                                              meta ? &*meta : nullptr);
    if (texture) _cache.Put(AssetKind::Texture, entry.name, texture);
    return texture;
}

std::vector<std::shared_ptr<Sprite>> AssetBundle::SpritesOf(const BundleEntry& entry) {
    // Returns a copy of the cached list, so callers can move from or change theirs without
    // touching the cache.
    if (const auto* cached = _cache.FindSprites(entry.name)) return *cached;
    auto texture = TextureOf(entry);
    if (!texture) return {};
    bool broken = false;
    const auto meta = MetaOf(_archive, entry, broken);
    // Without this test a broken description would look like a missing one, and CutSprites would
    // be called as for a plain picture.
    if (broken) return {};
    auto sprites = AssetImport::CutSprites(texture, meta ? &*meta : nullptr,
                                           ResourcePath::FileStem(entry.name), Origin(entry));
    if (sprites.empty()) return {};
    _cache.PutSprites(entry.name, sprites);
    return sprites;
}

// Shared path for assets decoded from an entry's data alone, without a description. T and `kind`
// must belong together: the cast from the cache is not checked at run time, so a wrong pair would
// yield an object of the wrong type.
template <class T>
std::shared_ptr<T> AssetBundle::Simple(const BundleEntry& entry, AssetKind kind) {
    if (auto cached = _cache.Find(kind, entry.name)) return std::static_pointer_cast<T>(cached);
    auto bytes = _archive.ReadData(entry);
    if (!bytes) return nullptr;
    std::shared_ptr<T> asset;
    if constexpr (std::is_same_v<T, AudioClip>) {
        asset = AssetImport::DecodeAudio(*bytes, Origin(entry), ResourcePath::FileStem(entry.name));
    } else {
        asset = AssetImport::DecodeText(std::move(*bytes), ResourcePath::FileStem(entry.name));
    }
    if (asset) _cache.Put(kind, entry.name, asset);
    return asset;
}

template <>
std::shared_ptr<Texture2D> AssetBundle::LoadAsset<Texture2D>(std::string_view name) {
    if (!CheckLoaded(name)) return nullptr;
    const BundleEntry* entry = FindEntry(name);
    // The kind is judged from the entry's name before anything is read. A missing entry and one of
    // another kind both give null without a log line here.
    if (!entry || AssetImport::KindOfName(entry->name) != AssetKind::Texture) return nullptr;
    return TextureOf(*entry);
}

template <>
std::shared_ptr<Texture> AssetBundle::LoadAsset<Texture>(std::string_view name) {
    return LoadAsset<Texture2D>(name);
}

// Gives the first sprite of the picture; the loaded check and the kind check happen in the call it
// makes.
template <>
std::shared_ptr<Sprite> AssetBundle::LoadAsset<Sprite>(std::string_view name) {
    auto sprites = LoadAssetWithSubAssets<Sprite>(name);
    return sprites.empty() ? nullptr : sprites.front();
}

template <>
std::shared_ptr<UIAtlas> AssetBundle::LoadAsset<UIAtlas>(std::string_view name) {
    if (!CheckLoaded(name)) return nullptr;
    const BundleEntry* entry = FindEntry(name);
    if (!entry || AssetImport::KindOfName(entry->name) != AssetKind::Texture) return nullptr;
    if (auto cached = _cache.Find(AssetKind::Atlas, entry->name))
        return std::static_pointer_cast<UIAtlas>(cached);
    // Sprites come first: cutting them puts the texture in the cache, so TextureOf below returns
    // the very texture they were cut from. An entry without sprites gives no atlas.
    auto sprites = SpritesOf(*entry);
    if (sprites.empty()) return nullptr;
    auto atlas =
        std::make_shared<UIAtlas>(TextureOf(*entry), std::move(sprites), ResourcePath::FileStem(entry->name));
    _cache.Put(AssetKind::Atlas, entry->name, atlas);
    return atlas;
}

template <>
std::shared_ptr<AudioClip> AssetBundle::LoadAsset<AudioClip>(std::string_view name) {
    if (!CheckLoaded(name)) return nullptr;
    const BundleEntry* entry = FindEntry(name);
    if (!entry || AssetImport::KindOfName(entry->name) != AssetKind::Audio) return nullptr;
    return Simple<AudioClip>(*entry, AssetKind::Audio);
}

template <>
std::shared_ptr<TextAsset> AssetBundle::LoadAsset<TextAsset>(std::string_view name) {
    if (!CheckLoaded(name)) return nullptr;
    const BundleEntry* entry = FindEntry(name);
    if (!entry || AssetImport::KindOfName(entry->name) != AssetKind::Text) return nullptr;
    return Simple<TextAsset>(*entry, AssetKind::Text);
}

template <>
std::vector<std::shared_ptr<Sprite>> AssetBundle::LoadAssetWithSubAssets<Sprite>(std::string_view name) {
    if (!CheckLoaded(name)) return {};
    const BundleEntry* entry = FindEntry(name);
    if (!entry || AssetImport::KindOfName(entry->name) != AssetKind::Texture) return {};
    return SpritesOf(*entry);
}

namespace {
// Null becomes an empty list rather than a list holding null, so callers can loop over the result
// without testing each item.
template <class T>
std::vector<std::shared_ptr<T>> Alone(std::shared_ptr<T> asset) {
    if (!asset) return {};
    return {std::move(asset)};
}
}  // namespace

template <>
std::vector<std::shared_ptr<Texture2D>> AssetBundle::LoadAssetWithSubAssets<Texture2D>(
    std::string_view name) {
    return Alone(LoadAsset<Texture2D>(name));
}

template <>
std::vector<std::shared_ptr<AudioClip>> AssetBundle::LoadAssetWithSubAssets<AudioClip>(
    std::string_view name) {
    return Alone(LoadAsset<AudioClip>(name));
}

template <>
std::vector<std::shared_ptr<TextAsset>> AssetBundle::LoadAssetWithSubAssets<TextAsset>(
    std::string_view name) {
    return Alone(LoadAsset<TextAsset>(name));
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!_loaded) return;
    // Has to be cleared before PruneLoaded() below, which recognises this bundle by it and takes
    // it off the list; the path can then be loaded again. It also makes a second call do nothing.
    _loaded = false;
    if (unloadAllLoadedObjects) {
        _cache.ReleaseAll();
    } else {
        _cache.Clear();
    }
    PruneLoaded();
}

// Nothing here records which bundle an asset came from, so the cache of each loaded bundle is
// told.
void AssetBundle::ForgetInLoadedBundles(const Asset* asset) {
    for (auto& bundle : GetAllLoadedAssetBundles()) bundle->_cache.Forget(asset);
}

// Returns the sum over the loaded bundles. The list holds strong references, so no bundle can
// vanish while its cache is being worked on.
int AssetBundle::ReleaseUnusedInLoadedBundles() {
    int released = 0;
    for (auto& bundle : GetAllLoadedAssetBundles()) released += bundle->_cache.ReleaseUnused();
    return released;
}

}  // namespace engine
