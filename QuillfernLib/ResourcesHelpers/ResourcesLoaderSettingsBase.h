#pragma once
// A page's list of pictures that are loaded into their components while the page is shown and given
// back when it is left. Components of the kinds in the setter table are filled through it; any
// other component through its registered field named in the list (ReflectionLoader).
//
// By themselves the settings load when enabled and unload when disabled; with LoadOnEnable or
// UnloadOnDisable off, the page's navigation control asks for it instead (on arrival, and on leaving
// at the start of the move, or at its end with UnloadOnNavigateFromCompleted).

#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "QuillfernLib/ResourcesHelpers/AccessResources.h"
#include "QuillfernLib/ResourcesHelpers/AssetToLoad.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace QuillfernLib::ResourcesHelpers {

class ResourcesLoaderSettingsBase : public engine::Component {
  public:
    static constexpr const char* PathToResources = "Assets/Resources/";

    std::vector<AssetToLoad> DetectedImages;
    std::vector<AssetToLoad> ImagesToLoad;
    std::vector<AssetToLoad> DetectedMaterials;
    std::vector<AssetToLoad> MaterialsToLoad;
    bool LoadOnEnable = true;
    bool UnloadOnDisable = true;
    bool UnloadOnNavigateFromCompleted = false;
    // Setters by exact component type.
    std::map<std::type_index, std::vector<AccessResources>> ComponentsWithoutReflection;

    engine::Event<ResourcesLoaderSettingsBase> LoadStarted;
    engine::Event<ResourcesLoaderSettingsBase> LoadFinished;
    engine::Event<ResourcesLoaderSettingsBase> UnloadStarted;
    engine::Event<ResourcesLoaderSettingsBase> UnloadFinished;

    void LoadAssets();
    void UnloadAssets();
    // For every material, then every image: a line break and its project path, a line break and the
    // path of its ".meta" companion.
    std::string GetLoadUnloadRules() const;
    // Loads, then removes this component, leaving the pictures in their targets.
    void RemoveSafely();

    const engine::FieldTable& Fields() const override;

  protected:
    virtual void OnLoadStarted() { LoadStarted.Invoke(); }
    virtual void OnLoadFinished() { LoadFinished.Invoke(); }
    virtual void OnUnloadStarted() { UnloadStarted.Invoke(); }
    virtual void OnUnloadFinished() { UnloadFinished.Invoke(); }
    // The base knows no component kind of its own: the engine has no sprite renderer or UI image.
    virtual void InitComponentsWithoutReflection() { ComponentsWithoutReflection.clear(); }

    void Awake() override { InitComponentsWithoutReflection(); }
    void OnEnable() override;
    void OnDisable() override;

  private:
    void LoadImages();
    void LoadMaterials();
    void ResetImages();
    void ResetMaterials();
    const std::vector<AccessResources>* SettersFor(const engine::Component& component) const;
};

}  // namespace QuillfernLib::ResourcesHelpers
