/*
 * Loads the textures listed for a page, hands them to their targets, and later clears those
 * targets and returns the textures to the current loader. Each entry keeps its texture in
 * LoadedTexture between the two phases, which is how the reset knows what to give back. Image
 * targets go through the setter table when their exact type is in it and through ReflectionLoader
 * otherwise, while material targets get the texture as their main texture. Enabling and disabling
 * the component start these phases when the matching switches are on.
 */
#include "QuillfernLib/ResourcesHelpers/ResourcesLoaderSettingsBase.h"

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/ResourcesHelpers/ReflectionLoader.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderDefault.h"
#include "engine/core/Destroy.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace QuillfernLib::ResourcesHelpers {

namespace {

ResourcesLoader::ResourcesLoaderBase* Loader() {
    return Application::EntryPointContext::ResourcesLoader;
}

// Loads by the path without its extension. The result is null without a loader, and the callers
// pass a null on to their targets like any other texture.
std::shared_ptr<engine::Texture2D> LoadTexture(const AssetToLoad& asset) {
    auto* loader = Loader();
    return loader ? loader->Load<engine::Texture2D>(asset.PathWithoutExtension()) : nullptr;
}

// Moves the texture out of the entry first, so the entry no longer holds it while the loader
// unloads it. A second call finds null and does nothing.
void GiveBack(AssetToLoad& asset) {
    std::shared_ptr<engine::Texture2D> texture = std::move(asset.LoadedTexture);
    asset.LoadedTexture = nullptr;
    if (auto* loader = Loader(); loader && texture) loader->Unload(texture);
}

// Loading and resetting share this test, so an entry skipped on load is skipped on reset too.
// Materials test only the path, so a material entry without targets still loads its texture.
bool SkippedImage(const AssetToLoad& asset) {
    return asset.Path.empty() || asset.ObjectsToLoading.empty();
}

// Only drops the references; these entries are not passed to the loader's Unload.
void ClearDetected(std::vector<AssetToLoad>& detected) {
    for (AssetToLoad& asset : detected) asset.LoadedTexture = nullptr;
}

}  // namespace

std::string AssetToLoad::PathWithoutExtension() const {
    return ResourcesLoader::ResourcesLoaderDefault::PathWithoutExtension(Path);
}

const std::vector<AccessResources>* ResourcesLoaderSettingsBase::SettersFor(
    const engine::Component& component) const {
    // Component is polymorphic, so typeid gives the type of the actual object. A class derived
    // from a listed one is not found here and is filled by field name instead.
    const auto it = ComponentsWithoutReflection.find(typeid(component));
    return it == ComponentsWithoutReflection.end() ? nullptr : &it->second;
}

// Materials are filled before images, and the finished hook runs after both, when the targets have
// been handled.
void ResourcesLoaderSettingsBase::LoadAssets() {
    OnLoadStarted();
    LoadMaterials();
    LoadImages();
    OnLoadFinished();
}

void ResourcesLoaderSettingsBase::UnloadAssets() {
    OnUnloadStarted();
    ResetMaterials();
    ResetImages();
    OnUnloadFinished();
}

void ResourcesLoaderSettingsBase::LoadImages() {
    for (AssetToLoad& asset : ImagesToLoad) {
        if (SkippedImage(asset)) continue;
        asset.LoadedTexture = LoadTexture(asset);
        for (const ObjectToAttach& target : asset.ObjectsToLoading) {
            engine::Component* component = target.Component.Get();
            const auto* setters = component ? SettersFor(*component) : nullptr;
            // A target whose component is gone also lands here, and ReflectionLoader returns at
            // once for it. The dereference of component below therefore happens only when it is
            // not null.
            if (!setters) {
                ReflectionLoader::SetImageWithReflection(target, asset);
                continue;
            }
            for (const AccessResources& setter : *setters) {
                if (setter.Type == ResourceType::Texture) {
                    setter.SetResources(*component, asset.LoadedTexture);
                } else if (setter.Type == ResourceType::Sprite) {
                    // Looked up per target, since targets of one picture can name different
                    // sprites in it.
                    setter.SetResources(*component, ReflectionLoader::FindSprite(asset, target.SpriteName));
                }
            }
        }
    }
}

void ResourcesLoaderSettingsBase::ResetImages() {
    for (AssetToLoad& asset : ImagesToLoad) {
        if (SkippedImage(asset)) continue;
        for (const ObjectToAttach& target : asset.ObjectsToLoading) {
            engine::Component* component = target.Component.Get();
            const auto* setters = component ? SettersFor(*component) : nullptr;
            if (!setters) {
                ReflectionLoader::ResetImageWithReflection(target);
                continue;
            }
            for (const AccessResources& setter : *setters) setter.SetResources(*component, nullptr);
        }
        // Comes after the loop over the targets, so they have let go of the texture before the
        // loader unloads it.
        GiveBack(asset);
    }
    ClearDetected(DetectedImages);
}

void ResourcesLoaderSettingsBase::LoadMaterials() {
    for (AssetToLoad& asset : MaterialsToLoad) {
        if (asset.Path.empty()) continue;
        asset.LoadedTexture = LoadTexture(asset);
        for (const ObjectToAttach& target : asset.ObjectsToLoading) {
            if (!target.Material) {
                // One missing material is logged and passed over; the remaining targets of the
                // entry are still filled.
                engine::Log::Error("Missing material! " + asset.Path);
                continue;
            }
            target.Material->SetMainTexture(asset.LoadedTexture);
        }
    }
}

void ResourcesLoaderSettingsBase::ResetMaterials() {
    for (AssetToLoad& asset : MaterialsToLoad) {
        if (asset.Path.empty()) continue;
        for (const ObjectToAttach& target : asset.ObjectsToLoading) {
            if (!target.Material) {
                engine::Log::Error("Missing material! " + asset.Path);
                continue;
            }
            // As with images, the materials drop the texture before GiveBack returns it to the
            // loader.
            target.Material->SetMainTexture(nullptr);
        }
        GiveBack(asset);
    }
    ClearDetected(DetectedMaterials);
}

// A path of "Art/sky.png" adds the lines "Assets/Resources/Art/sky.png" and
// "Assets/Resources/Art/sky.png.meta". The break comes before each line, so a result that is not
// empty starts with one.
std::string ResourcesLoaderSettingsBase::GetLoadUnloadRules() const {
    std::string rules;
    for (const auto* list : {&MaterialsToLoad, &ImagesToLoad}) {
        for (const AssetToLoad& asset : *list) {
            rules += "\n" + std::string(PathToResources) + asset.Path;
            rules += "\n" + std::string(PathToResources) + asset.Path + ".meta";
        }
    }
    return rules;
}

void ResourcesLoaderSettingsBase::RemoveSafely() {
    LoadAssets();
    // Going away disables the component; the pictures are meant to stay where they are.
    UnloadOnDisable = false;
    // Has to stay the last statement, because no member may be touched once the object is
    // destroyed.
    engine::DestroyImmediate(this);
}

void ResourcesLoaderSettingsBase::OnEnable() {
    if (LoadOnEnable) LoadAssets();
}

void ResourcesLoaderSettingsBase::OnDisable() {
    if (UnloadOnDisable) UnloadAssets();
}

const engine::FieldTable& ResourcesLoaderSettingsBase::Fields() const {
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const auto table = engine::FieldTable::Of<ResourcesLoaderSettingsBase>()
                                  .Add("LoadOnEnable", &ResourcesLoaderSettingsBase::LoadOnEnable)
                                  .Add("UnloadOnDisable", &ResourcesLoaderSettingsBase::UnloadOnDisable)
                                  .Add("UnloadOnNavigateFromCompleted",
                                       &ResourcesLoaderSettingsBase::UnloadOnNavigateFromCompleted);
    return table;
}

}  // namespace QuillfernLib::ResourcesHelpers
