/*
 * Loads one texture or one atlas from PathForLoading, puts it on the assigned widget and takes it
 * off again on unload. The loaded asset is held in a member between Load and Unload, which run
 * when the component is enabled and disabled. UpdatePathForLoad derives the loading path from a
 * project path and records the outcome in CurrentPathStatus. Problems are logged under the scene
 * object's name, and the widget is then left as it was.
 */
#include "QuillfernLib/ResourcesHelpers/Widgets/ResourcesLoaderDeprecated.h"

#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#include "QuillfernLib/ResourcesHelpers/ResourcesWrapper.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture.h"
#include "engine/render/UIAtlas.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

namespace QuillfernLib::ResourcesHelpers {

std::string ResourcesLoaderDeprecated::Prefix() const {
    return "ResourcesLoaderDeprecated on " + GetSceneObject().Name();
}

void ResourcesLoaderDeprecated::Load() {
    if (TargetTexture) TypeOfResource = ResourceKind::Texture;
    if (TargetSprite) TypeOfResource = ResourceKind::SceneObject;
    if (!TargetTexture && !TargetSprite) {
        engine::Log::Error(Prefix() + ": set TargetTexture or TargetSprite.");
        return;
    }
    if (PathForLoading.empty()) {
        engine::Log::Error(Prefix() + ": get correct PathForLoading.");
        return;
    }
    // The texture widget comes first: when both targets are set, this branch returns and no atlas
    // is loaded.
    if (auto* widget = TargetTexture.Get()) {
        _loadedTexture =
            ResourcesWrapper::Load(PathForLoading, TextureFormat::RGBA32, engine::FilterMode::Bilinear);
        if (_loadedTexture) {
            widget->SetMainTexture(_loadedTexture);
        } else {
            engine::Log::Error(Prefix() + ": Can not load Texture. Get correct PathForLoading.");
        }
        return;
    }
    // Atlases are assets of the resources folder here rather than scene objects holding one.
    _loadedTemplate = engine::Resources::Load<engine::UIAtlas>(PathForLoading);
    if (_loadedTemplate) {
        // TargetSprite is set at this point, since the check at the top returned when both targets
        // were missing and the branch above handled the texture widget.
        TargetSprite->SetAtlas(_loadedTemplate);
    } else {
        engine::Log::Error(Prefix() + ": Can not load Atlas template. Get correct PathForLoading.");
    }
}

void ResourcesLoaderDeprecated::Unload() {
    if (auto* widget = TargetTexture.Get()) {
        widget->SetMainTexture(nullptr);
    } else if (auto* sprite = TargetSprite.Get()) {
        sprite->SetAtlas(nullptr);
    }
    // The exchange leaves the member null, so a repeated Unload passes null, which UnloadAsset
    // ignores.
    ResourcesWrapper::UnloadAsset(std::exchange(_loadedTexture, nullptr));
    // The atlas is not unloaded by name. Its reference is dropped before the sweep for unused
    // assets, so this component no longer holds it by then.
    _loadedTemplate = nullptr;
    engine::Resources::UnloadUnusedAssets();
}

// Works on the text of the path alone and does not check that the file exists.
void ResourcesLoaderDeprecated::UpdatePathForLoad() {
    if (FullPath.empty()) {
        PathForLoading.clear();
        CurrentPathStatus = PathStatus::EmptyPath;
        return;
    }
    const std::filesystem::path full(FullPath);
    std::vector<std::string> parts;
    // The generic form separates folders with '/' on each platform, which the split relies on.
    // Only the parent folders are split, so a file that is itself called "Resources" does not
    // count.
    std::stringstream directory(full.parent_path().generic_string());
    for (std::string part; std::getline(directory, part, '/');) parts.push_back(part);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] != "Resources") continue;
        // "Assets/Resources/Art/sky.png" has the folders Assets, Resources and Art. The match is
        // at index 1, path becomes "Art/" and the result is "Art/sky". The first match wins, so a
        // deeper "Resources" folder stays in the path, and stem removes only the last extension.
        std::string path;
        for (std::size_t j = i + 1; j < parts.size(); ++j) path += parts[j] + "/";
        PathForLoading = path + full.stem().string();
        CurrentPathStatus = PathStatus::CorrectPath;
        return;
    }
    engine::Log::Error(Prefix() + " Please place the file " + full.filename().string() +
                       " inside the 'Resources' folder");
    PathForLoading.clear();
    CurrentPathStatus = PathStatus::OutsideOfResources;
}

bool ResourcesLoaderDeprecated::TextureOrSpriteAssigned() const {
    return TargetTexture || TargetSprite;
}

// Clears both widgets independently but keeps the loaded assets held; Unload is what gives them
// up.
void ResourcesLoaderDeprecated::RemoveResourceFromInspector() {
    if (auto* widget = TargetTexture.Get()) widget->SetMainTexture(nullptr);
    if (auto* sprite = TargetSprite.Get()) sprite->SetAtlas(nullptr);
}

// A resource whose kind does not fit an assigned target is ignored. So is null, since both casts
// then fail, and this method can not be used to clear a widget.
void ResourcesLoaderDeprecated::SetResource(const std::shared_ptr<engine::Asset>& resource) {
    if (auto texture = std::dynamic_pointer_cast<engine::Texture>(resource); texture && TargetTexture) {
        TargetTexture->SetMainTexture(texture);
    } else if (auto atlas = std::dynamic_pointer_cast<engine::UIAtlas>(resource); atlas && TargetSprite) {
        TargetSprite->SetAtlas(atlas);
    }
}

const engine::FieldTable& ResourcesLoaderDeprecated::Fields() const {
    static const auto table = engine::FieldTable::Of<ResourcesLoaderDeprecated>()
                                  .Add("PathForLoading", &ResourcesLoaderDeprecated::PathForLoading)
                                  .Add("FullPath", &ResourcesLoaderDeprecated::FullPath);
    return table;
}

}  // namespace QuillfernLib::ResourcesHelpers
