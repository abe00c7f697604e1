/*
 * Loads textures either directly from the built-in resources or by decoding byte resources,
 * depending on the running entry point's load type. Decoded textures are kept in one static list
 * shared by the whole program. UnloadAsset uses that list to decide how a texture must be freed.
 */
#include "QuillfernLib/ResourcesHelpers/ResourcesWrapper.h"

#include <algorithm>

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace QuillfernLib::ResourcesHelpers {

std::vector<std::shared_ptr<engine::Asset>> ResourcesWrapper::_texturesFromBytes;

std::shared_ptr<engine::Texture> ResourcesWrapper::Load(const std::string& path, TextureFormat format,
                                                        engine::FilterMode filterMode) {
    // Without a current entry point the built-in resources are used.
    const auto* entryPoint = Application::EntryPointContext::Current;
    if (entryPoint && entryPoint->LoadType == Application::ResourcesLoadType::Bytes) {
        return LoadBytes(path, format, filterMode);
    }
    return engine::Resources::Load<engine::Texture>(path);
}

std::shared_ptr<engine::Texture2D> ResourcesWrapper::LoadBytes(const std::string& path,
                                                               TextureFormat /*format*/,
                                                               engine::FilterMode filterMode) {
    auto bytes = engine::Resources::Load<engine::TextAsset>(path);
    if (!bytes) bytes = engine::Resources::Load<engine::TextAsset>(path + ".png");
    if (!bytes) return nullptr;

    // A small placeholder that decoding resizes to the picture (it stays 2 x 2 if the bytes are not one).
    auto texture = engine::Texture2D::Create(2, 2);
    texture->SetName(path);
    texture->SetFilterMode(filterMode);
    texture->LoadImage(bytes->Bytes());
    // The list holds a shared reference, so the texture stays alive until UnloadAsset, even if the
    // caller drops its own. Loading one path twice adds two textures, each needing its own unload.
    _texturesFromBytes.push_back(texture);
    return texture;
}

void ResourcesWrapper::UnloadAsset(const std::shared_ptr<engine::Asset>& asset) {
    if (!asset) return;
    // The search compares pointers, not names, so only the very object made by LoadBytes matches.
    const auto it = std::find(_texturesFromBytes.begin(), _texturesFromBytes.end(), asset);
    if (it != _texturesFromBytes.end()) {
        _texturesFromBytes.erase(it);
        if (auto* texture = dynamic_cast<engine::Texture2D*>(asset.get())) texture->Release();
        return;
    }
    engine::Resources::UnloadAsset(asset);
}

}  // namespace QuillfernLib::ResourcesHelpers
