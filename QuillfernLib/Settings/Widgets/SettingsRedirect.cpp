/*
 * Makes a row navigate by adding a navigation button to the row's own object at start and handing
 * it the target page's scene object. A missing label is logged but does not stop the button from
 * being added.
 */
#include "QuillfernLib/Settings/Widgets/SettingsRedirect.h"

#include "QuillfernLib/Pages/Widgets/UIButtonNavigateTo.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace QuillfernLib::Settings {

void SettingsRedirect::Start() {
    _uiLabel = GetComponentInChildren<engine::UILabel>(true);
    if (engine::UILabel* label = _uiLabel.Get()) {
        label->SetText(Label);
    } else {
        engine::Log::Error("SettingsRedirect can`t find UILabel.");
    }
    _boxCollider = GetComponent<engine::BoxCollider>();
    auto& button = GetSceneObject().AddComponent<Pages::UIButtonNavigateTo>();
    // The target is read only here, so it must be set before Start; without one the new button
    // keeps its default target.
    if (Pages::PageBase* page = TargetPanel.Get())
        button.TargetPanel = engine::Handle<engine::SceneObject>(page->GetSceneObject());
}

const engine::FieldTable& SettingsRedirect::Fields() const {
    static const auto table =
        engine::FieldTable::Of<SettingsRedirect>().Add("Label", &SettingsRedirect::Label);
    return table;
}

}  // namespace QuillfernLib::Settings
