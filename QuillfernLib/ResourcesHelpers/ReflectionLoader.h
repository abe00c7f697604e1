#pragma once
// Puts a page's picture into a component's registered field by the field's name, for the components
// the setter table does not know. Texture fields take the texture; sprite fields the sprite of the
// picture named SpriteName; list fields take the value at the flagged positions.

#include "QuillfernLib/ResourcesHelpers/AssetToLoad.h"

namespace engine {
class Sprite;
}

namespace QuillfernLib::ResourcesHelpers {

class ReflectionLoader {
  public:
    ReflectionLoader() = delete;

    // Nothing happens when the component is gone or has no field of that name and of a picture type.
    static void SetImageWithReflection(const ObjectToAttach& objectToAttach, const AssetToLoad& asset);
    static void ResetImageWithReflection(const ObjectToAttach& objectToAttach);
    // The first of the loader's sprites of the asset's picture with that name; none when no name matches.
    static std::shared_ptr<engine::Sprite> FindSprite(const AssetToLoad& asset,
                                                      const std::string& spriteName);

  private:
    // The field `fieldName` of `component` when it is a list of T: grown to the length of `positions`
    // when shorter (dropping its elements), `value` put at every flagged index. False when there is
    // no such field.
    template <class T>
    static bool LoadListOfImages(engine::Component& component, const std::string& fieldName,
                                 const std::vector<bool>& positions, const std::shared_ptr<T>& value);
};

}  // namespace QuillfernLib::ResourcesHelpers
