/*
 * Builds the rows of the list: Init asks the catalogue for both groups, and AddItem makes a named
 * copy of ItemTemplate for each entry and fills it. The rows find their icons through FindIcon on
 * the entry point's template, not on the list that created them. Custom loading shows and hides
 * the list together with its reserve event system.
 */
#include "QuillfernLib/MoreGames/Widgets/UIMoreGames.h"

#include "QuillfernLib/MoreGames/Catalogue/AppData.h"
#include "QuillfernLib/MoreGames/Widgets/UIMoreGamesItem.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UICamera.h"

namespace QuillfernLib::MoreGames {

void UIMoreGames::Init(bool /*withHeaders*/) {
    const std::vector<AppBuildData> related = AppData::GetRelatedApps();
    const std::vector<AppBuildData> other = AppData::GetOtherApps();
    // Numbering runs on across the groups, while the last flag is worked out per group: with 2
    // related and 3 other applications the others become items 3 to 5, and the flag is true at 2
    // and 5.
    int index = 0;
    for (std::size_t i = 0; i < related.size(); ++i) AddItem(++index, related[i], i + 1 == related.size());
    for (std::size_t i = 0; i < other.size(); ++i) AddItem(++index, other[i], i + 1 == other.size());
}

void UIMoreGames::AddItem(int itemIndex, const AppBuildData& app, bool /*isLast*/) {
    engine::SceneObject* list = ItemsList.Get();
    if (!list || !ItemTemplate) {
        engine::Log::Error("UIMoreGames: ItemsList or ItemTemplate is missing.");
        return;
    }
    engine::SceneObject& item = engine::Instantiate(*ItemTemplate, list);
    item.SetName("Item " + std::to_string(itemIndex));
    if (auto* view = item.GetComponent<UIMoreGamesItem>()) {
        view->SetIcon(app.Icon);
        view->SetLabel(app.Name);
        view->SetLink(app.Id);
    }
}

void UIMoreGames::EnableForCustomLoading() {
    GetSceneObject().SetActive(true);
    // Sets the state both ways, so a reserve left on is switched off when a UI camera is current.
    if (auto* reserve = ReserveEventSystem.Get()) reserve->SetActive(engine::UICamera::Current() == nullptr);
}

void UIMoreGames::DisableForCustomLoading() {
    if (auto* reserve = ReserveEventSystem.Get()) reserve->SetActive(false);
    GetSceneObject().SetActive(false);
}

std::shared_ptr<engine::Sprite> UIMoreGames::FindIcon(const std::string& iconName) const {
    for (const auto& icon : Icons) {
        if (icon && icon->Name() == iconName) return icon;
    }
    return nullptr;
}

}  // namespace QuillfernLib::MoreGames
