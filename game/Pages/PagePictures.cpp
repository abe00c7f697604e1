#include "game/Pages/PagePictures.h"

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UIAtlas.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

namespace game {

void PagePicture::OnEnable() {
    auto* widget = GetComponent<engine::UITexture>();
    if (!widget || widget->MainTexture()) return;
    auto* loader = QuillfernLib::Application::EntryPointBase::ResourcesLoader;
    widget->SetMainTexture(loader ? loader->Load<engine::Texture2D>(Path) : engine::Resources::Load<engine::Texture2D>(Path));
}

void PagePicture::OnDisable() {
    if (auto* widget = GetComponent<engine::UITexture>()) widget->SetMainTexture(nullptr);
}

const engine::FieldTable& PagePicture::Fields() const {
    static const auto table = engine::FieldTable::Of<PagePicture>().Add("Path", &PagePicture::Path);
    return table;
}

void PageAtlas::OnEnable() {
    auto* widget = GetComponent<engine::UISprite>();
    if (!widget || widget->Atlas()) return;
    // Atlases are not among the loader's kinds; they come from the resources folder directly.
    widget->SetAtlas(engine::Resources::Load<engine::UIAtlas>(Path));
}

void PageAtlas::OnDisable() {
    if (auto* widget = GetComponent<engine::UISprite>()) widget->SetAtlas(nullptr);
}

const engine::FieldTable& PageAtlas::Fields() const {
    static const auto table = engine::FieldTable::Of<PageAtlas>().Add("Path", &PageAtlas::Path);
    return table;
}

}  // namespace game
