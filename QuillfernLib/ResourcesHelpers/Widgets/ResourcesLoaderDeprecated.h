#pragma once
// The older single-picture loader: one texture for a texture widget, or one atlas for a sprite
// widget, loaded while the component is enabled.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Asset;
class Texture;
class UIAtlas;
class UISprite;
class UITexture;
}  // namespace engine

namespace QuillfernLib::ResourcesHelpers {

enum class PathStatus { EmptyPath = 0, CorrectPath = 1, FileDoesNotExist = 2, OutsideOfResources = 3 };

// What the component loads, from the target it was given.
enum class ResourceKind { None, Texture, SceneObject };

class ResourcesLoaderDeprecated : public engine::Component {
  public:
    engine::Handle<engine::UITexture> TargetTexture;
    engine::Handle<engine::UISprite> TargetSprite;
    std::string PathForLoading;
    // The project path of the chosen file ("Assets/Resources/Art/sky.png").
    std::string FullPath;
    PathStatus CurrentPathStatus = PathStatus::EmptyPath;
    ResourceKind TypeOfResource = ResourceKind::None;

    void Load();
    void Unload();
    // PathForLoading from FullPath: the part below the first "Resources" folder, without extension.
    void UpdatePathForLoad();
    bool TextureOrSpriteAssigned() const;
    void RemoveResourceFromInspector();
    // A texture goes to TargetTexture, an atlas to TargetSprite.
    void SetResource(const std::shared_ptr<engine::Asset>& resource);

    const engine::FieldTable& Fields() const override;

  protected:
    void OnEnable() override { Load(); }
    void OnDisable() override { Unload(); }

  private:
    std::string Prefix() const;

    std::shared_ptr<engine::Texture> _loadedTexture;
    std::shared_ptr<engine::UIAtlas> _loadedTemplate;
};

}  // namespace QuillfernLib::ResourcesHelpers
