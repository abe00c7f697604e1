/*
 * Looks an asset up in a list of bundles by the start of its lower-cased name. FindAsset and
 * FindSprites lower the name and share one walk, ForEachMatch, which hands every matching name to
 * a callback until the callback accepts one. FindAsset's callback loads by kind and FindSprites'
 * loads sub-assets, so a name that matches but yields nothing usable does not end the search.
 * FindAsset throws when the walk runs out, while FindSprites returns an empty optional.
 */
#include "QuillfernLib/ResourcesLoader/BundleAssetSearch.h"

#include <cctype>
#include <stdexcept>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/TextAsset.h"

namespace QuillfernLib::ResourcesLoader {

namespace {

std::shared_ptr<engine::Asset> LoadAs(engine::AssetBundle& bundle, const std::string& name, AssetKind kind) {
    switch (kind) {
        case AssetKind::Texture:
            return bundle.LoadAsset<engine::Texture>(name);
        case AssetKind::Texture2D:
            return bundle.LoadAsset<engine::Texture2D>(name);
        case AssetKind::Sprite:
            return bundle.LoadAsset<engine::Sprite>(name);
        case AssetKind::AudioClip:
            return bundle.LoadAsset<engine::AudioClip>(name);
        case AssetKind::TextAsset:
            return bundle.LoadAsset<engine::TextAsset>(name);
    }
    return nullptr;
}

// Compares only the first lowered.size() characters, so "assets/resources/art/sky" accepts
// "assets/resources/art/sky.png" and also "assets/resources/art/skyline.png"; the first one that
// visit accepts wins. A listed name shorter than the prefix cannot match. Returns true as soon as
// visit does.
template <class Visit>
bool ForEachMatch(const AssetBundleList& bundles, const std::string& lowered, Visit&& visit) {
    for (const auto& bundle : bundles) {
        if (!bundle || !bundle->IsLoaded()) continue;
        for (const std::string& name : bundle->GetAllAssetNames()) {
            if (name.compare(0, lowered.size(), lowered) == 0 && visit(*bundle, name)) return true;
        }
    }
    return false;
}

}  // namespace

std::string BundleAssetSearch::FullName(const std::string& path) {
    return "Assets/Resources/" + path;
}

std::string BundleAssetSearch::ToLower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char above 127 may be.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::shared_ptr<engine::Asset> BundleAssetSearch::FindAsset(const AssetBundleList& bundles,
                                                            const std::string& assetName, AssetKind kind) {
    const std::string lowered = ToLower(assetName);
    std::shared_ptr<engine::Asset> found;
    ForEachMatch(bundles, lowered, [&](engine::AssetBundle& bundle, const std::string& name) {
        found = LoadAs(bundle, name, kind);
        return found != nullptr;
    });
    if (!found) throw std::invalid_argument("Incorrect asset name:" + lowered);
    // Bundles list their names in lower case only; an asset found by its own name takes the letter case
    // it was asked for by, as the file it was made from had it (sound names in traces and logs).
    const auto slash = assetName.rfind('/');
    const std::string file = slash == std::string::npos ? assetName : assetName.substr(slash + 1);
    // Asking for "Assets/Resources/Art/Sky" renames an asset called "sky" to "Sky"; one reached
    // through a longer name, such as "skyline", differs from "sky" and keeps its name.
    if (found->Name() == ToLower(file)) found->SetName(file);
    return found;
}

std::optional<std::vector<std::shared_ptr<engine::Sprite>>> BundleAssetSearch::FindSprites(
    const AssetBundleList& bundles, const std::string& assetName) {
    std::optional<std::vector<std::shared_ptr<engine::Sprite>>> found;
    ForEachMatch(bundles, ToLower(assetName), [&](engine::AssetBundle& bundle, const std::string& name) {
        auto sprites = bundle.LoadAssetWithSubAssets<engine::Sprite>(name);
        if (sprites.empty()) return false;
        found = std::move(sprites);
        return true;
    });
    return found;
}

}  // namespace QuillfernLib::ResourcesLoader
