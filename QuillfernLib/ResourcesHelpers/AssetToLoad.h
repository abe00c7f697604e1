#pragma once
// A page's list entry for one picture: its resource path and the components (and fields) that show it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

namespace QuillfernLib::ResourcesHelpers {

struct ObjectToAttach {
    // The component that receives the picture.
    engine::Handle<engine::Component> Component;
    // The registered field of the component that receives it, when the component's kind is not one of
    // the setter table's.
    std::string FieldName;
    // For a collection field: element i receives the picture where entry i is true.
    std::vector<bool> PositionsInCollection;
    // The sprite of the picture's sheet to take, for sprite targets.
    std::string SpriteName;
    // For material lists: the material whose main texture receives the picture.
    std::shared_ptr<engine::Material> Material;
};

struct AssetToLoad {
    std::vector<ObjectToAttach> ObjectsToLoading;
    std::vector<engine::Handle<engine::SceneObject>> AdditionalSceneObjects;
    // Relative to the resources root, normally with the file's extension ("Art/Pages/sky.png").
    std::string Path;
    std::shared_ptr<engine::Texture2D> LoadedTexture;
    bool IsExpandedInInspector = false;

    // "Art/Pages/sky.png" -> "Art/Pages/sky". A picture at the root keeps no leading "/", which the
    // resources folder would refuse as leaving its root.
    std::string PathWithoutExtension() const;
};

}  // namespace QuillfernLib::ResourcesHelpers
