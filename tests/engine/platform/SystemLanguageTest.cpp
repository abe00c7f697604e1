/*
 * Checks how the user's language is found: a locale name is mapped to a language, the environment
 * supplies that locale name, and language names convert to text and back. The locale mapping falls
 * back to English for names it does not know, while parsing a language name gives no value unless
 * the text matches exactly.
 */
#include "engine/platform/SystemLanguage.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ScopedEnv.h"

namespace engine {
namespace {

using testing_env::ScopedEnv;

TEST(SystemLanguage, LocaleNamesMapToLanguages) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // Encoding and modifier suffixes do not affect the result, letter case is ignored, and a
    // hyphen separates as well as an underscore. For Chinese a script outranks the region:
    // zh-Hant-CN is Traditional although zh_CN is Simplified. Old and new codes, such as iw and
    // he, give the same language.
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"en_GB", SystemLanguage::English},
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"fr_CA.utf8@euro", SystemLanguage::French},
        {"de_DE@euro", SystemLanguage::German},
        {"it", SystemLanguage::Italian},
        {"es_MX.UTF-8", SystemLanguage::Spanish},
        {"pt-BR", SystemLanguage::Portuguese},
        {"PT_pt.UTF-8", SystemLanguage::Portuguese},
        {"ru_RU.KOI8-R", SystemLanguage::Russian},
        {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK.Big5-HKSCS", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian},
        {"nn_NO", SystemLanguage::Norwegian},
        {"sr_RS@latin", SystemLanguage::SerboCroatian},
        {"hr_HR", SystemLanguage::SerboCroatian},
        {"he_IL.UTF-8", SystemLanguage::Hebrew},
        {"iw_IL", SystemLanguage::Hebrew},
        {"id_ID", SystemLanguage::Indonesian},
        {"in_ID", SystemLanguage::Indonesian},
        {"el_GR.UTF-8", SystemLanguage::Greek},
        {"nl_BE", SystemLanguage::Dutch},
        {"hi_IN", SystemLanguage::Hindi},
        {"eu_ES", SystemLanguage::Basque},
        {"vi_VN", SystemLanguage::Vietnamese},
        {"C", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"", SystemLanguage::English},
        {"sw_KE.UTF-8", SystemLanguage::English},
        {"xx", SystemLanguage::English},
        {"_US", SystemLanguage::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // Comparing names instead of enum values makes a failure print readable languages.
        EXPECT_EQ(SystemLanguageName(SystemLanguageFromLocale(c.locale)),
                  std::string(SystemLanguageName(c.language)));
    }
}

TEST(SystemLanguage, EnvironmentIsReadInTheCLibrarysOrder) {
    struct Case {
        std::optional<std::string> lcAll, lcMessages, lang;
        SystemLanguage expected;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG. An empty variable counts as unset, so
    // the third row falls through to Italian.
    const Case cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "it_IT.UTF-8", SystemLanguage::German},
        {std::nullopt, "fr_FR.UTF-8", "it_IT.UTF-8", SystemLanguage::French},
        {"", "", "it_IT.UTF-8", SystemLanguage::Italian},
        {std::nullopt, std::nullopt, std::nullopt, SystemLanguage::English},
        {std::nullopt, std::nullopt, "C", SystemLanguage::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang.value_or("<unset>"));
        // Each row controls the three variables together, so the settings of the machine running
        // the test cannot decide the result.
        ScopedEnv all("LC_ALL", c.lcAll);
        ScopedEnv messages("LC_MESSAGES", c.lcMessages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(SystemLanguageFromEnvironment(), c.expected);
    }
}

TEST(SystemLanguage, EveryLanguageNameParsesBackExactly) {
    // The loop relies on the values running without gaps from 0 to Vietnamese; an enumerator
    // placed after it would not be covered.
    const int last = static_cast<int>(SystemLanguage::Vietnamese);
    for (int i = 0; i <= last; ++i) {
        const auto language = static_cast<SystemLanguage>(i);
        const std::string name = SystemLanguageName(language);
        SCOPED_TRACE(name);
        EXPECT_EQ(ParseSystemLanguage(name), language);
    }
    // Matching is case-sensitive, and unknown or empty text gives no value instead of English.
    EXPECT_EQ(ParseSystemLanguage("french"), std::nullopt);
    EXPECT_EQ(ParseSystemLanguage("Default"), std::nullopt);
    EXPECT_EQ(ParseSystemLanguage(""), std::nullopt);
}

}  // namespace
}  // namespace engine
