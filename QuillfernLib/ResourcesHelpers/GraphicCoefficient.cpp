/*
 * Reads a scale factor from the "scaleCoeff" member of a JSON text asset and falls back to 1 when
 * it cannot get one. The path is cut to the part below the resources folder, the asset is loaded
 * and parsed, and the member is taken either as a JSON number or as text with a decimal comma,
 * which TryParseCommaDecimal converts. Failures are logged here, except for an asset that does not
 * load. No result is kept, so each call reads the asset again.
 */
#include "QuillfernLib/ResourcesHelpers/GraphicCoefficient.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "QuillfernLib/ResourcesLoader/ResourcesLoaderDefault.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

namespace QuillfernLib::ResourcesHelpers {

namespace {
constexpr const char* kResourcesFolder = "Resources/";
constexpr float kNoScaling = 1.0f;

void ReportUnreadable(const std::string& resourcePath, const std::string& what) {
    engine::Log::Error("GraphicCoefficient.GetCoefficient: \"" + resourcePath +
                       "\" holds no readable \"scaleCoeff\" value (" + what + ").");
}
}  // namespace

float GraphicCoefficient::GetCoefficient() {
    return GetCoefficient(DefaultJsonPath);
}

float GraphicCoefficient::GetCoefficient(const std::string& jsonPath) {
    // The first "Resources/" in the path counts: "Assets/Resources/Config/scale.json" leaves
    // "Config/scale.json", from which the extension is then removed.
    const auto at = jsonPath.find(kResourcesFolder);
    if (at == std::string::npos) {
        engine::Log::Error("GraphicCoefficient.GetCoefficient:Insert correct path for jsonPath.");
        return kNoScaling;
    }
    const std::string resourcePath = ResourcesLoader::ResourcesLoaderDefault::PathWithoutExtension(
        jsonPath.substr(at + std::char_traits<char>::length(kResourcesFolder)));

    const auto text = engine::Resources::Load<engine::TextAsset>(resourcePath);
    if (!text) return kNoScaling;

    // With exceptions turned off, bad JSON comes back as a discarded value, which has to be
    // checked before the document is used.
    const nlohmann::json doc = nlohmann::json::parse(text->Text(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        ReportUnreadable(resourcePath, "the text is not JSON");
        return kNoScaling;
    }
    if (!doc.is_object() || !doc.contains("scaleCoeff")) {
        ReportUnreadable(resourcePath, "no member \"scaleCoeff\" in a JSON object");
        return kNoScaling;
    }
    const nlohmann::json& value = doc["scaleCoeff"];
    if (value.is_number()) {
        // A number beyond a float's range has no float value to convert to.
        const double number = value.get<double>();
        // Written as a negated comparison so that NaN, which compares false, is refused together
        // with values such as 1e39.
        if (!(std::abs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) {
            ReportUnreadable(resourcePath, "the number is out of range");
            return kNoScaling;
        }
        return static_cast<float>(number);
    }
    float coefficient = kNoScaling;
    if (!value.is_string() || !TryParseCommaDecimal(value.get<std::string>(), coefficient)) {
        ReportUnreadable(resourcePath, "not a number, nor a text such as \"1,25\"");
        return kNoScaling;
    }
    return coefficient;
}

// Reads "1.234,5" as 1234.5 and "-0,5" as -0.5. A point before the comma is only a group mark, so
// the text "1.25" gives 125, unlike the JSON number 1.25. On failure value is left untouched.
bool GraphicCoefficient::TryParseCommaDecimal(const std::string& text, float& value) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;

    // Rewrite as an ordinary number: group points go, the decimal comma becomes a point. Group points
    // belong to the whole part only.
    std::string plain;
    bool negative = false;
    bool seenComma = false;
    bool seenDigit = false;
    for (std::size_t i = begin; i < end; ++i) {
        const char c = text[i];
        // The sign is kept apart from the digits, since std::from_chars would refuse a plus. It
        // counts only as the first character after the spaces.
        if ((c == '+' || c == '-') && i == begin) {
            negative = c == '-';
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            plain += c;
            seenDigit = true;
        } else if (c == '.' && !seenComma) {
            continue;
        } else if (c == ',' && !seenComma) {
            plain += '.';
            seenComma = true;
        } else if ((c == 'e' || c == 'E') && seenDigit) {
            // The rest of the text is taken over as the exponent without a look at it; the parse
            // below judges it. "1,25e2" becomes "1.25e2", which is 125.
            plain.append(text, i, end - i);
            break;
        } else {
            // A second comma, or a point after the comma, ends up here too.
            return false;
        }
    }
    if (!seenDigit) return false;
    float parsed = 0.0f;
    const char* first = plain.data();
    const char* last = plain.data() + plain.size();
    const auto [ptr, ec] = std::from_chars(first, last, parsed);
    // Rejects leftovers such as the x in "1e5x", and numbers outside a float's range such as
    // "1e99".
    if (ec != std::errc() || ptr != last) return false;
    value = negative ? -parsed : parsed;
    return true;
}

}  // namespace QuillfernLib::ResourcesHelpers
