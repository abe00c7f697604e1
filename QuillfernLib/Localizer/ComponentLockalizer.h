#pragma once
// Localizes one field of one other component: each time it is enabled it picks the value for the
// current language from its table (the default value for the default language and for languages
// without an entry) and writes it into the target's field by name, through the field registry.
//
// A language chosen while the game runs takes effect at the localizer's next enable (or Init).

#include <string>
#include <typeindex>
#include <vector>

#include "QuillfernLib/Localizer/SerializableValue.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/platform/SystemLanguage.h"

namespace QuillfernLib::Localizer {

class AppLocalizer;

class ComponentLockalizer : public engine::Component {
  public:
    engine::Handle<Localizer::AppLocalizer> AppLocalizer;
    SerializableValue DefaultValue;
    // The target field's type, for whoever fills the table; not read here.
    std::type_index FieldType{typeid(void)};
    std::vector<engine::SystemLanguage> LanguageObjectPair;
    std::vector<SerializableValue> LocalizationValues;
    std::string TargetField;
    engine::Handle<engine::Component> TargetComponent;

    // Looks the value up and writes it now.
    void Init();
    // The value that applies now (see the class comment).
    const SerializableValue& GetObject() const;

    static const engine::FieldTable& StaticFields();
    const engine::FieldTable& Fields() const override { return StaticFields(); }

  protected:
    void OnEnable() override { Init(); }
};

}  // namespace QuillfernLib::Localizer
