/*
 * Works out a language from a locale string or from the environment, and converts languages to and
 * from their names. The environment lookup picks one variable and passes it to
 * SystemLanguageFromLocale, which cuts the string into language and remainder, sends Chinese to
 * ChineseVariant and looks the others up by code. Whatever is not recognised there becomes
 * English, whereas ParseSystemLanguage reports an unknown name as nullopt.
 */
#include "engine/platform/SystemLanguage.h"

#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace engine {
namespace {

using L = SystemLanguage;

// Read in both directions, by SystemLanguageName and ParseSystemLanguage, so a language added to
// the enumeration needs a row here; without one its name would come out as "English".
constexpr std::pair<std::string_view, SystemLanguage> Names[] = {
    {"Afrikaans", L::Afrikaans},
    {"Arabic", L::Arabic},
    {"Basque", L::Basque},
    {"Belarusian", L::Belarusian},
    {"Bulgarian", L::Bulgarian},
    {"Catalan", L::Catalan},
    {"Chinese", L::Chinese},
    {"ChineseSimplified", L::ChineseSimplified},
    {"ChineseTraditional", L::ChineseTraditional},
    {"Czech", L::Czech},
    {"Danish", L::Danish},
    {"Dutch", L::Dutch},
    {"English", L::English},
    {"Estonian", L::Estonian},
    {"Faroese", L::Faroese},
    {"Finnish", L::Finnish},
    {"French", L::French},
    {"German", L::German},
    {"Greek", L::Greek},
    {"Hebrew", L::Hebrew},
    {"Hindi", L::Hindi},
    {"Hungarian", L::Hungarian},
    {"Icelandic", L::Icelandic},
    {"Indonesian", L::Indonesian},
    {"Italian", L::Italian},
    {"Japanese", L::Japanese},
    {"Korean", L::Korean},
    {"Latvian", L::Latvian},
    {"Lithuanian", L::Lithuanian},
    {"Norwegian", L::Norwegian},
    {"Polish", L::Polish},
    {"Portuguese", L::Portuguese},
    {"Romanian", L::Romanian},
    {"Russian", L::Russian},
    {"SerboCroatian", L::SerboCroatian},
    {"Slovak", L::Slovak},
    {"Slovenian", L::Slovenian},
    {"Spanish", L::Spanish},
    {"Swedish", L::Swedish},
    {"Thai", L::Thai},
    {"Turkish", L::Turkish},
    {"Ukrainian", L::Ukrainian},
    {"Vietnamese", L::Vietnamese},
};

// ISO 639 codes, with the older codes that some systems still use (iw, in, sh).
constexpr std::pair<std::string_view, SystemLanguage> Codes[] = {
    {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},        {"be", L::Belarusian},
    {"bg", L::Bulgarian},     {"ca", L::Catalan},       {"zh", L::Chinese},       {"cs", L::Czech},
    {"da", L::Danish},        {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},
    {"fo", L::Faroese},       {"fi", L::Finnish},       {"fr", L::French},        {"de", L::German},
    {"el", L::Greek},         {"he", L::Hebrew},        {"iw", L::Hebrew},        {"hi", L::Hindi},
    {"hu", L::Hungarian},     {"is", L::Icelandic},     {"id", L::Indonesian},    {"in", L::Indonesian},
    {"it", L::Italian},       {"ja", L::Japanese},      {"ko", L::Korean},        {"lv", L::Latvian},
    {"lt", L::Lithuanian},    {"no", L::Norwegian},     {"nb", L::Norwegian},     {"nn", L::Norwegian},
    {"pl", L::Polish},        {"pt", L::Portuguese},    {"ro", L::Romanian},      {"ru", L::Russian},
    {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sh", L::SerboCroatian},
    {"sk", L::Slovak},        {"sl", L::Slovenian},     {"es", L::Spanish},       {"sv", L::Swedish},
    {"th", L::Thai},          {"tr", L::Turkish},       {"uk", L::Ukrainian},     {"vi", L::Vietnamese},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, hence the cast through
    // unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Chinese is split by script; the region implies the script when no script is named.
SystemLanguage ChineseVariant(const std::string& rest) {
    if (rest.empty()) return L::Chinese;
    // The script is looked for before the region, so "hans-hk" is simplified although "hk" alone
    // means traditional. The caller has already lowered the text.
    if (rest.find("hant") != std::string::npos) return L::ChineseTraditional;
    if (rest.find("hans") != std::string::npos) return L::ChineseSimplified;
    // Regions must match the whole remainder, unlike the scripts, which may stand anywhere in it.
    if (rest == "tw" || rest == "hk" || rest == "mo") return L::ChineseTraditional;
    if (rest == "cn" || rest == "sg" || rest == "my") return L::ChineseSimplified;
    return L::Chinese;
}

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
    for (const auto& [name, value] : Names) {
        // Handing out data() as a C string works because each view covers a whole literal, whose
        // terminator follows it.
        if (value == language) return name.data();
    }
    return "English";
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
    for (const auto& [text, value] : Names) {
        // The comparison is case-sensitive: "French" is found, "french" is not.
        if (text == name) return value;
    }
    return std::nullopt;
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 tags use '-' between the parts.
    const std::size_t cut = locale.find_first_of(".@");
    // "pt_BR.UTF-8" is cut at 5 and lowered to "pt_br", then split at 2 into "pt" and "br", which
    // gives Portuguese. With no '.' or '@' the cut is npos and the whole text is kept.
    const std::string name = Lower(locale.substr(0, cut));
    // Only the first separator splits, so "zh-Hant-TW" leaves "hant-tw" for ChineseVariant to
    // search.
    const std::size_t sep = name.find_first_of("_-");
    const std::string language = name.substr(0, sep);
    const std::string rest = sep == std::string::npos ? std::string() : name.substr(sep + 1);
    // Must come before the table, whose "zh" row would give plain Chinese and lose the variant.
    if (language == "zh") return ChineseVariant(rest);
    for (const auto& [code, value] : Codes) {
        if (code == language) return value;
    }
    // The "C" and "POSIX" locales end up here too, as neither is a code in the table.
    return L::English;
}

SystemLanguage SystemLanguageFromEnvironment() {
    // The order is the POSIX precedence for message language. The first variable that is not empty
    // decides, even if its language is unknown: LC_ALL "C" with LANG "de_DE" gives English.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return SystemLanguageFromLocale(value);
    }
    return L::English;
}

}  // namespace engine
