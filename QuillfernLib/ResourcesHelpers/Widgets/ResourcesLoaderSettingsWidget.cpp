/*
 * Fills the base's setter table for two widget types, pairing a function that writes an asset with
 * one that reads it back. The base looks a component up by its exact type and calls these
 * functions instead of going through named fields. The table is filled from the base's Awake.
 */
#include "QuillfernLib/ResourcesHelpers/Widgets/ResourcesLoaderSettingsWidget.h"

#include "engine/render/Material.h"
#include "engine/render/UIAtlas.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

namespace QuillfernLib::ResourcesHelpers {

void ResourcesLoaderSettingsWidget::InitComponentsWithoutReflection() {
    // Must come first, because the base version empties the table.
    ResourcesLoaderSettingsBase::InitComponentsWithoutReflection();
    ComponentsWithoutReflection[typeid(engine::UITexture)] = {
        AccessResources{[](engine::Component& c, const std::shared_ptr<engine::Asset>& value) {
                            // The cast to UITexture holds because the table is keyed by exact
                            // type. A null or an asset that is not a texture becomes null and
                            // clears the widget.
                            static_cast<engine::UITexture&>(c).SetMainTexture(
                                std::dynamic_pointer_cast<engine::Texture>(value));
                        },
                        [](engine::Component& c) -> std::shared_ptr<engine::Asset> {
                            return static_cast<engine::UITexture&>(c).MainTexture();
                        },
                        ResourceType::Texture}};
    ComponentsWithoutReflection[typeid(engine::UISprite)] = {
        AccessResources{[](engine::Component& c, const std::shared_ptr<engine::Asset>& value) {
                            // The material belongs to the atlas, not the widget, so sprites
                            // sharing the atlas are affected together. A widget without an atlas
                            // is left alone.
                            if (const auto& atlas = static_cast<engine::UISprite&>(c).Atlas()) {
                                atlas->SetSpriteMaterial(std::dynamic_pointer_cast<engine::Material>(value));
                            }
                        },
                        [](engine::Component& c) -> std::shared_ptr<engine::Asset> {
                            const auto& atlas = static_cast<engine::UISprite&>(c).Atlas();
                            return atlas ? atlas->SpriteMaterial() : nullptr;
                        },
                        ResourceType::Material}};
}

}  // namespace QuillfernLib::ResourcesHelpers
