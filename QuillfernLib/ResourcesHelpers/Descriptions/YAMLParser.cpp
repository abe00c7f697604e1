/*
 * Turns description text into sprites, a wrap mode and a size by scanning its lines anew on each
 * call. Each of the three parsers looks for its keys in the lines from SplitLines and passes a
 * matching line through ValueOf to ParseWhole or ParseDecimal; sprite names take another way. The
 * pieces are views into the caller's text, which must outlive them. A bad number surfaces as
 * FormatError, which only ParseWrapMode catches.
 */
#include "QuillfernLib/ResourcesHelpers/Descriptions/YAMLParser.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"

namespace QuillfernLib::ResourcesHelpers {

namespace {

bool Contains(std::string_view line, std::string_view key) {
    return line.find(key) != std::string_view::npos;
}

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

// A carriage return followed by a line feed makes an empty piece between them, which is dropped,
// so both line-ending styles give the same lines.
std::vector<std::string_view> YAMLParser::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        if (stop > start) lines.push_back(text.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// The key serves as a set of separator characters, not as a prefix. For "  x: 12" with the key "
// x: ", the spaces, the x and the colon all separate, and "12" is the first piece left. A line
// made only of such characters gives an empty view, which the number parsers reject.
std::string_view YAMLParser::ValueOf(std::string_view line, std::string_view key) {
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t end = line.find_first_of(key, start);
        const std::size_t stop = end == std::string_view::npos ? line.size() : end;
        if (stop > start) return line.substr(start, stop - start);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {};
}

int YAMLParser::ParseWhole(std::string_view text) {
    std::string_view digits = text;
    // std::from_chars accepts a leading minus but no plus, so the plus is removed first.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The number must use up the whole text: "12px" and "1.5" fail, as do an empty text and a
    // value too large for int.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        throw FormatError("Input string was not in a correct format: " + Quote(text));
    }
    return value;
}

float YAMLParser::ParseDecimal(std::string_view text) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::general);
    // std::from_chars also reads "inf" and "nan", which the finite check turns away.
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
        !std::isfinite(value)) {
        throw FormatError("Input string was not in a correct format: " + Quote(text));
    }
    return value;
}

// A text without a "sprites:" line gives an empty list, which callers can tell apart from the
// nullopt of "[]". Lines before that one are ignored.
std::optional<std::vector<SpriteInfo>> YAMLParser::ParseSpritesRect(const std::string& yamlText) {
    std::vector<SpriteInfo> sprites;
    SpriteInfo current;
    bool inside = false;
    for (const std::string_view line : SplitLines(yamlText)) {
        if (!inside) {
            if (!Contains(line, spritesParseRule)) continue;
            if (Contains(line, spritesArrayParseRule)) return std::nullopt;
            inside = true;
            continue;
        }
        if (Contains(line, spritesSize)) {
            current.Size = ParseDecimal(ValueOf(line, spritesSize));
            std::ostringstream text;
            text << current.Size;
            engine::Log::Info(text.str());
        } else if (const auto at = line.find(spritesNameRule); at != std::string_view::npos) {
            // The name is everything after the key. ValueOf would eat letters that also occur in
            // the key: "man_1" would come out as "_1".
            current.Name = std::string(line.substr(at + spritesNameRule.size()));
        } else if (Contains(line, xParseRule)) {
            current.Rect.x = static_cast<float>(ParseWhole(ValueOf(line, xParseRule)));
        } else if (Contains(line, yParseRule)) {
            current.Rect.y = static_cast<float>(ParseWhole(ValueOf(line, yParseRule)));
        } else if (Contains(line, widthParseRule)) {
            current.Rect.width = static_cast<float>(ParseWhole(ValueOf(line, widthParseRule)));
        } else if (Contains(line, heightParseRule)) {
            current.Rect.height = static_cast<float>(ParseWhole(ValueOf(line, heightParseRule)));
            // Height closes a sprite, so its other values must stand before this line; those not
            // read keep their defaults. A sprite that the text ends before its height is dropped.
            sprites.push_back(std::move(current));
            // A moved-from optional still holds a value, so a fresh object is needed for the next
            // sprite to start without a name.
            current = SpriteInfo{};
        } else if (Contains(line, spritesParseRule) && Contains(line, spritesArrayParseRule)) {
            return std::nullopt;
        }
    }
    return sprites;
}

// The first line with the key decides, and later ones are not looked at.
engine::TextureWrapMode YAMLParser::ParseWrapMode(const std::string& yamlText) {
    for (const std::string_view line : SplitLines(yamlText)) {
        if (!Contains(line, wrapModeParseRule)) continue;
        int value = 0;
        try {
            value = ParseWhole(ValueOf(line, wrapModeParseRule));
        } catch (const FormatError&) {
            value = 0;
        }
        return value == 0 ? engine::TextureWrapMode::Repeat : engine::TextureWrapMode::Clamp;
    }
    return engine::TextureWrapMode::Repeat;
}

// Takes the first size line anywhere in the text, while ParseSpritesRect reads sizes only after
// the "sprites:" line.
float YAMLParser::ParseSpriteSize(const std::string& yamlText) {
    for (const std::string_view line : SplitLines(yamlText)) {
        if (Contains(line, spritesSize)) return ParseDecimal(ValueOf(line, spritesSize));
    }
    throw FormatError("Input string was not in a correct format: no \"spritePixelsToUnits: \" line");
}

}  // namespace QuillfernLib::ResourcesHelpers
