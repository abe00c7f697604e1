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
    widget->SetMainTexture(loader ? loader->Load<engine::Texture2D>(Path)
                                  : engine::Resources::Load<engine::Texture2D>(Path));
}

namespace {
// The resources cache keeps one reference of its own; with ours that makes two. Nobody else showing
// the asset means it can go now rather than at the next sweep (which runs before the page that was
// left is deactivated).
template <class T>
void ReleaseIfUnused(std::shared_ptr<T> asset) {
    if (asset && asset.use_count() <= 2) engine::Resources::UnloadAsset(asset);
}
}  // namespace

void PagePicture::OnDisable() {
    auto* widget = GetComponent<engine::UITexture>();
    if (!widget) return;
    std::shared_ptr<engine::Texture> texture = widget->MainTexture();
    widget->SetMainTexture(nullptr);
    ReleaseIfUnused(std::move(texture));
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
    auto* widget = GetComponent<engine::UISprite>();
    if (!widget) return;
    std::shared_ptr<engine::UIAtlas> atlas = widget->Atlas();
    widget->SetAtlas(nullptr);
    ReleaseIfUnused(std::move(atlas));
}

const engine::FieldTable& PageAtlas::Fields() const {
    static const auto table = engine::FieldTable::Of<PageAtlas>().Add("Path", &PageAtlas::Path);
    return table;
}

}  // namespace game
