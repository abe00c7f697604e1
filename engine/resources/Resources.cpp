/*
 * Loads assets by resource path from the resources folder and keeps them in one process-wide
 * cache. A load checks the path, finds the file below the root, looks in the cache under the asset
 * kind and file path, and only on a miss reads and decodes it. Pictures build in layers: sprites
 * need the texture, and an atlas needs both. Failed loads are not cached, so a later call tries
 * again. Unloading also reaches into the loaded bundles.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UIAtlas.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetCache.h"
#include "engine/resources/AssetImport.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/ResourceRoot.h"
#include "engine/resources/TextAsset.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// `rootFound` means the search has run, not that it succeeded; `root` may still be "" afterwards.
struct State {
    std::string explicitRoot;
    std::string root;
    bool rootFound = false;
    AssetCache cache;
};

State& S() {
    // Built on first use, so loading does not depend on the initialisation order of globals in
    // other source files.
    static State state;
    return state;
}

// The path in normal form, or none (logged) when it would leave the root.
std::optional<std::string> Checked(std::string_view path) {
    auto normal = ResourcePath::Normalize(path);
    if (!normal)
        Log::Error("Resources: refused path \"" + std::string(path) + "\" (outside the resources folder)");
    return normal;
}

// The file behind a resource path for an asset kind; empty when there is none.
fs::path FindResource(std::string_view path, AssetKind kind) {
    auto normal = Checked(path);
    // The empty path is the root folder itself, which can not be a single asset.
    if (!normal || normal->empty()) return {};
    const std::string& root = Resources::Root();
    if (root.empty()) return {};
    return ResourcePath::FindFile(root, *normal, AssetImport::Endings(kind));
}

std::optional<std::vector<unsigned char>> ReadOrLog(const fs::path& file) {
    auto bytes = ResourcePath::ReadFile(file);
    if (!bytes) Log::Error("Resources: can not read \"" + file.string() + "\"");
    return bytes;
}

std::string AssetName(const fs::path& file) {
    return ResourcePath::FileStem(file.filename().string());
}

// The picture's import description: none when it has none; `broken` when it has one that can not be
// read.
std::optional<TextureMeta> ReadMeta(const fs::path& picture, bool& broken) {
    // Tells the two empty results apart: none with `broken` false means there is no description,
    // none with `broken` true means one exists but failed to read or parse.
    broken = false;
    const fs::path description = AssetImport::MetaPathFor(picture.string());
    std::error_code ec;
    if (!fs::is_regular_file(description, ec)) return std::nullopt;
    auto bytes = ReadOrLog(description);
    std::optional<TextureMeta> meta;
    if (bytes) meta = AssetImport::ParseMeta(*bytes, description.string());
    broken = !meta;
    return meta;
}

std::shared_ptr<Texture2D> TextureOfFile(const fs::path& file) {
    // The key is the file that was found, not the path that was asked for, so different spellings
    // that resolve to one file share one object.
    const std::string key = file.string();
    if (auto cached = S().cache.Find(AssetKind::Texture, key))
        return std::static_pointer_cast<Texture2D>(cached);
    auto bytes = ReadOrLog(file);
    if (!bytes) return nullptr;
    bool broken = false;
    const auto meta = ReadMeta(file, broken);
    // A damaged description does not stop the texture: it is decoded as if it had none.
    // SpritesOfFile is where `broken` makes the load fail.
    auto texture = AssetImport::DecodeTexture(*bytes, key, AssetName(file), meta ? &*meta : nullptr);
    if (texture) S().cache.Put(AssetKind::Texture, key, texture);
    return texture;
}

std::vector<std::shared_ptr<Sprite>> SpritesOfFile(const fs::path& file) {
    const std::string key = file.string();
    if (const auto* cached = S().cache.FindSprites(key)) return *cached;
    // The texture comes first because the sprites are cut from it. It goes into the cache on its
    // own, and stays there even when the description turns out to be damaged.
    auto texture = TextureOfFile(file);
    if (!texture) return {};
    bool broken = false;
    const auto meta = ReadMeta(file, broken);
    if (broken) return {};
    auto sprites = AssetImport::CutSprites(texture, meta ? &*meta : nullptr, AssetName(file), key);
    if (sprites.empty()) return {};
    S().cache.PutSprites(key, sprites);
    return sprites;
}

// Shared by the kinds that are decoded straight from one file's bytes. T and `kind` must match,
// because the cached object is cast to T without a check.
template <class T>
std::shared_ptr<T> LoadSimple(std::string_view path, AssetKind kind) {
    const fs::path file = FindResource(path, kind);
    if (file.empty()) return nullptr;
    const std::string key = file.string();
    if (auto cached = S().cache.Find(kind, key)) return std::static_pointer_cast<T>(cached);
    auto bytes = ReadOrLog(file);
    if (!bytes) return nullptr;
    std::shared_ptr<T> asset;
    // Decided at compile time, since only the matching decoder returns a pointer that converts to
    // T. The text branch hands over the bytes instead of copying them; they are not used
    // afterwards.
    if constexpr (std::is_same_v<T, AudioClip>) {
        asset = AssetImport::DecodeAudio(*bytes, key, AssetName(file));
    } else {
        asset = AssetImport::DecodeText(std::move(*bytes), AssetName(file));
    }
    if (asset) S().cache.Put(kind, key, asset);
    return asset;
}

}  // namespace

const std::string& Resources::Root() {
    State& s = S();
    // A search that finds nothing is remembered too, so its error is logged once and not on each
    // load. SetRoot or ResetForTests allows a new search.
    if (!s.rootFound) {
        s.root = ResourceRoot::Find(ResourceRoot::ForThisProcess(s.explicitRoot));
        s.rootFound = true;
    }
    return s.root;
}

void Resources::SetRoot(std::string path) {
    State& s = S();
    s.explicitRoot = std::move(path);
    // Only marks the root as stale; the next Root() call does the search. Cached assets stay,
    // filed under the full paths of the old root.
    s.rootFound = false;
}

template <>
std::shared_ptr<Texture2D> Resources::Load<Texture2D>(std::string_view path) {
    const fs::path file = FindResource(path, AssetKind::Texture);
    return file.empty() ? nullptr : TextureOfFile(file);
}

template <>
std::shared_ptr<Texture> Resources::Load<Texture>(std::string_view path) {
    // Returns the same cached object as Load<Texture2D>, seen through its base class.
    return Load<Texture2D>(path);
}

template <>
std::shared_ptr<Sprite> Resources::Load<Sprite>(std::string_view path) {
    const fs::path file = FindResource(path, AssetKind::Texture);
    if (file.empty()) return nullptr;
    auto sprites = SpritesOfFile(file);
    return sprites.empty() ? nullptr : sprites.front();
}

template <>
std::shared_ptr<UIAtlas> Resources::Load<UIAtlas>(std::string_view path) {
    const fs::path file = FindResource(path, AssetKind::Atlas);
    if (file.empty()) return nullptr;
    const std::string key = file.string();
    if (auto cached = S().cache.Find(AssetKind::Atlas, key)) return std::static_pointer_cast<UIAtlas>(cached);
    // Goes through SpritesOfFile, so the atlas shares its sprite objects with Load<Sprite> and
    // LoadAll. A damaged description gives no sprites and therefore no atlas.
    auto sprites = SpritesOfFile(file);
    if (sprites.empty()) return nullptr;
    auto atlas = std::make_shared<UIAtlas>(TextureOfFile(file), std::move(sprites), AssetName(file));
    // The atlas has an entry of its own under AssetKind::Atlas, so the same file path can also
    // hold a texture without a clash.
    S().cache.Put(AssetKind::Atlas, key, atlas);
    return atlas;
}

template <>
std::shared_ptr<AudioClip> Resources::Load<AudioClip>(std::string_view path) {
    return LoadSimple<AudioClip>(path, AssetKind::Audio);
}

template <>
std::shared_ptr<TextAsset> Resources::Load<TextAsset>(std::string_view path) {
    return LoadSimple<TextAsset>(path, AssetKind::Text);
}

template <>
std::vector<std::shared_ptr<Sprite>> Resources::LoadAll<Sprite>(std::string_view path) {
    auto normal = Checked(path);
    if (!normal) return {};
    const std::string& root = Root();
    if (root.empty()) return {};
    // A picture wins over a folder of the same name: with "Art/x.png" and "Art/x/" present,
    // "Art/x" gives the picture's sprites. The empty path skips this step and covers the whole
    // root.
    if (!normal->empty()) {
        const fs::path file = ResourcePath::FindFile(root, *normal, AssetImport::Endings(AssetKind::Texture));
        if (!file.empty()) return SpritesOfFile(file);
    }
    const fs::path folder = ResourcePath::FindDirectory(root, *normal);
    if (folder.empty()) return {};
    std::vector<fs::path> pictures;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && ResourcePath::HasEnding(it->path().filename().string(),
                                                               AssetImport::Endings(AssetKind::Texture))) {
            pictures.push_back(it->path());
        }
    }
    // The iterator's order is unspecified; sorting keeps the order of the returned sprites stable
    // between runs.
    std::sort(pictures.begin(), pictures.end());
    std::vector<std::shared_ptr<Sprite>> all;
    for (const fs::path& picture : pictures) {
        // A picture that fails to load adds nothing here, and the others are still returned.
        auto sprites = SpritesOfFile(picture);
        all.insert(all.end(), sprites.begin(), sprites.end());
    }
    return all;
}

void Resources::UnloadAsset(const std::shared_ptr<Asset>& asset) {
    if (!asset) return;
    // The caches let go before the data is released, so a later load decodes the file afresh
    // instead of getting the emptied object. The caller's pointer keeps the object alive for
    // Release.
    S().cache.Forget(asset.get());
    AssetBundle::ForgetInLoadedBundles(asset.get());
    AssetImport::Release(*asset);
}

int Resources::UnloadUnusedAssets() {
    // The folder's cache and the loaded bundles hold their assets separately, so the result is the
    // sum of both.
    return S().cache.ReleaseUnused() + AssetBundle::ReleaseUnusedInLoadedBundles();
}

std::size_t Resources::CachedCount() {
    return S().cache.Count();
}

void Resources::ResetForTests() {
    State& s = S();
    s.cache.Clear();
    s.explicitRoot.clear();
    s.root.clear();
    // The next load searches again from scratch and reads SHAPES_RESOURCES anew.
    s.rootFound = false;
}

}  // namespace engine
