/*
 * Answers which language applies from two settings, with the SystemLanguage flag taking precedence
 * over SelectedLanguage.
 */
#include "QuillfernLib/Localizer/AppLocalizer.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace QuillfernLib::Localizer {

std::optional<engine::SystemLanguage> AppLocalizer::GetCurrentLanguage() const {
    if (SystemLanguage) return engine::Application::systemLanguage();
    // The name is parsed anew on each call, so a bad one logs an error each time.
    auto language = engine::ParseSystemLanguage(SelectedLanguage);
    if (!language) engine::Log::Error("AppLocalizer: \"" + SelectedLanguage + "\" is not a language name.");
    return language;
}

// Lets callers settle "Default" first, before GetCurrentLanguage tries to parse it as a language.
bool AppLocalizer::IsDefaultValues() const {
    return !SystemLanguage && SelectedLanguage == DefaultLocalizationName;
}

const engine::FieldTable& AppLocalizer::StaticFields() {
    static const auto table = engine::FieldTable::Of<AppLocalizer>()
                                  .Add("SystemLanguage", &AppLocalizer::SystemLanguage)
                                  .Add("SelectedLanguage", &AppLocalizer::SelectedLanguage);
    return table;
}

}  // namespace QuillfernLib::Localizer
