#pragma once
// The language of the device: the user's language setting reduced to one of the languages the game
// can be translated into, English when it names none of them.

#include <optional>
#include <string_view>

namespace engine {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

// The enumeration name ("English", "ChineseTraditional"); the localizer stores languages by it.
const char* SystemLanguageName(SystemLanguage language);
// The exact enumeration name, letter case included; nullopt for anything else.
std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name);

// A POSIX locale name such as "fr_FR.UTF-8", "sr_RS@latin", "zh_TW" or "pt-BR". "C", "POSIX", an
// empty name and languages not listed above give English.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
// From the first non-empty of LC_ALL, LC_MESSAGES and LANG (the order in which the C library picks
// the language of messages).
SystemLanguage SystemLanguageFromEnvironment();

}  // namespace engine
