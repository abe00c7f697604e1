/*
 * Writes a picture, or null to clear it, into a component field that is known only by name. Both
 * entry points try the possible field types in turn: a single texture or sprite first, then lists
 * of textures, lists of 2D textures and lists of sprites, stopping at the first type that matches.
 * Sprites are looked up by name among those the current resources loader extracts from the
 * picture. After a write the component is told the field's name through OnFieldWritten.
 */
#include "QuillfernLib/ResourcesHelpers/ReflectionLoader.h"

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "engine/core/FieldTable.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace QuillfernLib::ResourcesHelpers {

namespace {

using SpritePtr = std::shared_ptr<engine::Sprite>;
using TexturePtr = std::shared_ptr<engine::Texture>;
using Texture2DPtr = std::shared_ptr<engine::Texture2D>;

// The single-value fields a picture can go into: true when the component has one of that name.
bool SetSingle(engine::Component& component, const std::string& name, const Texture2DPtr& texture,
               const std::function<SpritePtr()>& sprite) {
    // A shared pointer to Texture and one to Texture2D are different types, so a field declared as
    // either needs its own lookup, although both take the same picture. The sprite comes as a
    // function so that sprites are extracted only once a sprite field has been found.
    if (auto* field = engine::FieldPointer<TexturePtr>(component, name)) {
        *field = texture;
    } else if (auto* field2D = engine::FieldPointer<Texture2DPtr>(component, name)) {
        *field2D = texture;
    } else if (auto* spriteField = engine::FieldPointer<SpritePtr>(component, name)) {
        *spriteField = sprite();
    } else {
        return false;
    }
    // The value went in through a raw pointer, so this call is what tells the component about the
    // change.
    component.OnFieldWritten(name);
    return true;
}

}  // namespace

std::shared_ptr<engine::Sprite> ReflectionLoader::FindSprite(const AssetToLoad& asset,
                                                             const std::string& spriteName) {
    auto* loader = Application::EntryPointContext::ResourcesLoader;
    // Without a loader the result is null, which a sprite field then receives just as it does when
    // no name matches.
    if (!loader) return nullptr;
    for (const SpritePtr& sprite : loader->ExtractSprites(asset.Path, asset.LoadedTexture)) {
        if (sprite && sprite->Name() == spriteName) return sprite;
    }
    return nullptr;
}

template <class T>
bool ReflectionLoader::LoadListOfImages(engine::Component& component, const std::string& fieldName,
                                        const std::vector<bool>& positions, const std::shared_ptr<T>& value) {
    auto* list = engine::FieldPointer<std::vector<std::shared_ptr<T>>>(component, fieldName);
    if (!list) return false;
    // A list that is too short is replaced by one of empty pointers, so the indexing below stays
    // in range. With two elements and positions {false, true, false} the result is {null, value,
    // null}. A list that is long enough keeps its unflagged elements.
    if (list->size() < positions.size()) *list = std::vector<std::shared_ptr<T>>(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i]) (*list)[i] = value;
    }
    component.OnFieldWritten(fieldName);
    return true;
}

void ReflectionLoader::SetImageWithReflection(const ObjectToAttach& objectToAttach,
                                              const AssetToLoad& asset) {
    engine::Component* component = objectToAttach.Component.Get();
    if (!component) return;
    const std::string& name = objectToAttach.FieldName;
    const auto& positions = objectToAttach.PositionsInCollection;
    const auto sprite = [&] { return FindSprite(asset, objectToAttach.SpriteName); };
    if (SetSingle(*component, name, asset.LoadedTexture, sprite)) return;
    if (LoadListOfImages<engine::Texture>(*component, name, positions, asset.LoadedTexture)) return;
    if (LoadListOfImages<engine::Texture2D>(*component, name, positions, asset.LoadedTexture)) return;
    // The field type is tested first because the argument sprite() would be evaluated before
    // LoadListOfImages could find that there is no such list.
    if (engine::FieldPointer<std::vector<SpritePtr>>(*component, name)) {
        LoadListOfImages<engine::Sprite>(*component, name, positions, sprite());
    }
}

void ReflectionLoader::ResetImageWithReflection(const ObjectToAttach& objectToAttach) {
    engine::Component* component = objectToAttach.Component.Get();
    if (!component) return;
    const std::string& name = objectToAttach.FieldName;
    const auto& positions = objectToAttach.PositionsInCollection;
    // Follows the same order of types as setting does, with null values, so the same field is
    // found again and only its flagged positions are cleared.
    if (SetSingle(*component, name, nullptr, [] { return SpritePtr(); })) return;
    if (LoadListOfImages<engine::Texture>(*component, name, positions, TexturePtr())) return;
    if (LoadListOfImages<engine::Texture2D>(*component, name, positions, Texture2DPtr())) return;
    LoadListOfImages<engine::Sprite>(*component, name, positions, SpritePtr());
}

}  // namespace QuillfernLib::ResourcesHelpers
