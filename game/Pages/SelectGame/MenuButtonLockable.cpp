/*
 * Start finds or adds the navigate-to button and then hands it the target page's scene object.
 */
#include "game/Pages/SelectGame/MenuButtonLockable.h"

#include "QuillfernLib/Pages/PageBase.h"
#include "QuillfernLib/Pages/Widgets/UIButtonNavigateTo.h"
#include "engine/core/SceneObject.h"

namespace game {

void MenuButtonLockable::Start() {
    using QuillfernLib::Pages::UIButtonNavigateTo;
    auto* button = GetComponent<UIButtonNavigateTo>();
    // A button already on the object is reused with its own settings; only its TargetPanel is
    // overwritten below.
    if (!button) button = &GetSceneObject().AddComponent<UIButtonNavigateTo>();
    QuillfernLib::Pages::PageBase* target = TargetGamePage.Get();
    // An unset page becomes an empty handle. The target is copied here once, so changing
    // TargetGamePage after Start does not reach the button.
    button->TargetPanel = engine::Handle<engine::SceneObject>(target ? &target->GetSceneObject() : nullptr);
}

const engine::FieldTable& MenuButtonLockable::Fields() const {
    static const auto table = engine::FieldTable::Of<MenuButtonLockable>().Add(
        "TargetGamePage", &MenuButtonLockable::TargetGamePage);
    return table;
}

}  // namespace game
