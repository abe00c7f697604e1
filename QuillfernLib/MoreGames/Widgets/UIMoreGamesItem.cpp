/*
 * Fills one row of the list and opens its store page on request. The list calls the setters right
 * after creating the row, and SetLink keeps the identifier that GoToStore later hands to the
 * platform bridge. Icons come from the entry point's template, so a row filled without a current
 * entry point has no picture.
 */
#include "QuillfernLib/MoreGames/Widgets/UIMoreGamesItem.h"

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/MoreGames/Widgets/UIMoreGames.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"

namespace QuillfernLib::MoreGames {

void UIMoreGamesItem::Start() {
    _nativePlugin = &_factory.GetNativePlugin();
}

void UIMoreGamesItem::SetIcon(const std::string& iconName) {
    engine::UITexture* image = Icon.Get();
    if (!image) return;
    std::shared_ptr<engine::Sprite> sprite;
    const auto* entry = Application::EntryPointContext::Current;
    if (entry && entry->MoreGamesTemplate) {
        if (auto* list = entry->MoreGamesTemplate->Specimen().GetComponentInChildren<UIMoreGames>(true)) {
            sprite = list->FindIcon(iconName);
        }
    }
    const engine::Texture* texture = sprite ? sprite->GetTexture().get() : nullptr;
    if (texture && texture->Width() > 0 && texture->Height() > 0) {
        // A sprite may cover only part of its texture, so its pixel rectangle is turned into
        // fractions: x 256 and width 128 in a texture 1024 wide give 0.25 and 0.125. The size
        // check above keeps zero out of these divisions.
        const engine::Rect& r = sprite->GetRect();
        const auto w = static_cast<float>(texture->Width());
        const auto h = static_cast<float>(texture->Height());
        image->SetMainTexture(sprite->GetTexture());
        image->SetUVRect({r.x / w, r.y / h, r.width / w, r.height / h});
    } else {
        // An icon that was not found clears the picture; the object below still takes the
        // requested name.
        image->SetMainTexture(nullptr);
    }
    image->GetSceneObject().SetName(iconName);
}

void UIMoreGamesItem::SetLabel(const std::string& text) {
    if (auto* label = Label.Get()) label->SetText(text);
}

void UIMoreGamesItem::GoToStore() {
    // Covers a call that comes before Start has fetched the bridge.
    if (!_nativePlugin) _nativePlugin = &_factory.GetNativePlugin();
    _nativePlugin->ShowOtherApp(_appId);
}

const engine::FieldTable& UIMoreGamesItem::Fields() const {
    static const auto table =
        engine::FieldTable::Of<UIMoreGamesItem>().Add("_appId", &UIMoreGamesItem::_appId);
    return table;
}

}  // namespace QuillfernLib::MoreGames
