/*
 * Chooses a value in GetObject and has Init write it into the target by field name. A doubtful
 * lookup ends in DefaultValue, while a missing target or failed write is logged.
 */
#include "QuillfernLib/Localizer/ComponentLockalizer.h"

#include <algorithm>

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/Localizer/AppLocalizer.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace QuillfernLib::Localizer {

void ComponentLockalizer::Init() {
    // An AppLocalizer already set is kept; otherwise the entry point's is looked up, if there is
    // an entry point.
    if (!AppLocalizer && Application::EntryPointContext::Current) {
        AppLocalizer = Application::EntryPointContext::Current->GetComponent<Localizer::AppLocalizer>();
    }
    engine::Component* target = TargetComponent.Get();
    if (!target || TargetField.empty()) {
        engine::Log::Error("ComponentLockalizer: set TargetComponent and TargetField on '" +
                           GetSceneObject().Name() + "'.");
        return;
    }
    if (!engine::AssignField(*target, TargetField, GetObject().Value())) {
        engine::Log::Error("ComponentLockalizer: " + target->TypeName() + " has no field '" + TargetField +
                           "' of the localized value's kind.");
    }
}

// Returns a reference into this component, so changing the value table can invalidate it.
const SerializableValue& ComponentLockalizer::GetObject() const {
    const Localizer::AppLocalizer* localizer = AppLocalizer.Get();
    if (!localizer || localizer->IsDefaultValues()) return DefaultValue;
    const auto language = localizer->GetCurrentLanguage();
    if (!language) return DefaultValue;
    const auto found = std::find(LanguageObjectPair.begin(), LanguageObjectPair.end(), *language);
    const auto index = static_cast<std::size_t>(found - LanguageObjectPair.begin());
    // The two lists are matched by index: a language at index 2 with only two values gives
    // DefaultValue.
    if (found == LanguageObjectPair.end() || index >= LocalizationValues.size()) return DefaultValue;
    return LocalizationValues[index];
}

const engine::FieldTable& ComponentLockalizer::StaticFields() {
    static const auto table =
        engine::FieldTable::Of<ComponentLockalizer>().Add("TargetField", &ComponentLockalizer::TargetField);
    return table;
}

}  // namespace QuillfernLib::Localizer
