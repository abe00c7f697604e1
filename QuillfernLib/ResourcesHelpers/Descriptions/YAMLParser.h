#pragma once
// Reads the sprite sheet, wrap mode and pixels per unit out of a picture's description text. It does
// not parse YAML: it splits the text into lines and looks for fixed keys inside each line, the leading
// spaces being part of the key, and takes the value from the rest of the line. Keeping to exactly this
// reading keeps the descriptions made for the packed-bytes layout readable by it.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "QuillfernLib/ResourcesHelpers/Descriptions/SpriteInfo.h"
#include "engine/render/Texture.h"

namespace QuillfernLib::ResourcesHelpers {

// A value that should be a number and is not.
class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class YAMLParser {
  public:
    YAMLParser() = delete;

    static constexpr std::string_view spritesArrayParseRule = "[]";
    static constexpr std::string_view spritesNameRule = "- name: ";
    static constexpr std::string_view spritesParseRule = "sprites:";
    static constexpr std::string_view spritesSize = "spritePixelsToUnits: ";
    static constexpr std::string_view xParseRule = "  x: ";
    static constexpr std::string_view yParseRule = "  y: ";
    static constexpr std::string_view widthParseRule = "  width: ";
    static constexpr std::string_view heightParseRule = "  height: ";
    static constexpr std::string_view wrapModeParseRule = "    wrapMode: ";

    // The sprites in text order, each complete at its height line; none when the "sprites:" line says
    // "[]" (no sheet). FormatError for a rectangle value that is not a whole number.
    static std::optional<std::vector<SpriteInfo>> ParseSpritesRect(const std::string& yamlText);
    // Repeat for 0 (or no line, or no number), clamp for any other number. Never fails.
    static engine::TextureWrapMode ParseWrapMode(const std::string& yamlText);
    // FormatError when there is no size line or its value is not a number.
    static float ParseSpriteSize(const std::string& yamlText);

    // The text split at every carriage return and line feed, empty lines dropped.
    static std::vector<std::string_view> SplitLines(std::string_view text);
    // The first non-empty piece of `line` after splitting it at every character of `key`.
    static std::string_view ValueOf(std::string_view line, std::string_view key);
    // Whole and decimal numbers in the invariant form; FormatError for anything else.
    static int ParseWhole(std::string_view text);
    static float ParseDecimal(std::string_view text);
};

}  // namespace QuillfernLib::ResourcesHelpers
