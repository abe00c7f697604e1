#pragma once
// Which language the game speaks: the device's language, or one chosen for the build ("Default"
// meaning every localized field keeps its default value). Lives on the entry point's object, where
// every ComponentLockalizer finds it.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/SystemLanguage.h"

namespace QuillfernLib::Localizer {

class AppLocalizer : public engine::Component {
  public:
    static inline const std::string DefaultLocalizationName = "Default";

    // The languages the game offers; a list for whoever prepares the tables, not read here.
    std::vector<engine::SystemLanguage> SupportedLanguages;
    bool SystemLanguage = true;
    std::string SelectedLanguage;

    // The device's language when SystemLanguage is set, else SelectedLanguage by its enumeration
    // name. Nothing (and an error line) for a selected name that is no language.
    std::optional<engine::SystemLanguage> GetCurrentLanguage() const;
    // True when the default values apply: a fixed selection of "Default".
    bool IsDefaultValues() const;

    static const engine::FieldTable& StaticFields();
    const engine::FieldTable& Fields() const override { return StaticFields(); }
};

}  // namespace QuillfernLib::Localizer
