/*
 * Copies the heading text into the first label found below the row, once at start; without such a
 * label it logs an error and shows nothing.
 */
#include "QuillfernLib/Settings/Widgets/SettingsTitle.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace QuillfernLib::Settings {

void SettingsTitle::Start() {
    _uiLabel = GetComponentInChildren<engine::UILabel>(true);
    if (!_uiLabel) {
        engine::Log::Error("SettingsTitle can`t find UILabel.");
        return;
    }
    _uiLabel->SetText(Label);
}

const engine::FieldTable& SettingsTitle::Fields() const {
    static const auto table = engine::FieldTable::Of<SettingsTitle>().Add("Label", &SettingsTitle::Label);
    return table;
}

}  // namespace QuillfernLib::Settings
