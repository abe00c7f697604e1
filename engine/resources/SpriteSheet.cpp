/*
 * Turns the JSON text beside a picture into a checked SpriteSheet, and works out that text's path
 * from the picture's. Parse reads the sheet-wide settings first, since a sprite starts from the
 * sheet's pixelsPerUnit, then the sprite list in document order. The first bad value ends the
 * parse with one error line and no partial sheet. Keys it does not look up are ignored.
 */
#include "engine/resources/SpriteSheet.h"

#include <nlohmann/json.hpp>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Succeeds only for an array of exactly `count` numbers. A wrong element midway leaves the earlier
// ones already written, so `out` is meaningful only after true.
bool ReadNumbers(const json& value, std::size_t count, float* out) {
    if (!value.is_array() || value.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

}  // namespace

std::string SpriteSheet::DescriptionPathFor(std::string_view pictureFile) {
    std::size_t slash = pictureFile.find_last_of('/');
    std::size_t dot = pictureFile.find_last_of('.');
    std::string_view base = pictureFile;
    // A dot in a folder name is no ending: in "a.b/atlas" the dot is at 1 and the slash at 3, so
    // the whole name stays. A dot right after the slash does not count either: "Art/.png" becomes
    // "Art/.png.sheet.json".
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash + 1)) {
        base = pictureFile.substr(0, dot);
    }
    return std::string(base) + std::string(DescriptionEnding);
}

std::optional<SpriteSheet> SpriteSheet::Parse(std::string_view text, const std::string& origin) {
    auto fail = [&](const std::string& why) {
        Log::Error("SpriteSheet: \"" + origin + "\" " + why);
        return std::nullopt;
    };
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    const json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return fail("is not JSON");
    if (!doc.is_object()) return fail("is not a JSON object");

    SpriteSheet sheet;
    if (auto it = doc.find("pixelsPerUnit"); it != doc.end()) {
        // The type is tested first because get<float>() throws on a value that is not a number.
        if (!it->is_number() || it->get<float>() <= 0.0f) return fail("has a bad \"pixelsPerUnit\"");
        sheet.pixelsPerUnit = it->get<float>();
    }
    if (auto it = doc.find("wrapMode"); it != doc.end()) {
        // A JSON value of another type compares unequal to a string, so a number or null ends in
        // the failure branch without a type check of its own.
        if (*it == "Repeat") {
            sheet.wrapMode = TextureWrapMode::Repeat;
        } else if (*it == "Clamp") {
            sheet.wrapMode = TextureWrapMode::Clamp;
        } else {
            return fail("has a bad \"wrapMode\" (Clamp or Repeat)");
        }
    }
    if (auto it = doc.find("filterMode"); it != doc.end()) {
        if (*it == "Point") {
            sheet.filterMode = FilterMode::Point;
        } else if (*it == "Bilinear") {
            sheet.filterMode = FilterMode::Bilinear;
        } else {
            return fail("has a bad \"filterMode\" (Bilinear or Point)");
        }
    }
    auto sprites = doc.find("sprites");
    // Leaves hasSprites false, unlike an empty list, which sets it and yields no sprites.
    if (sprites == doc.end()) return sheet;
    if (!sprites->is_array()) return fail("has \"sprites\" that is not a list");
    sheet.hasSprites = true;
    std::unordered_set<std::string> names;
    for (std::size_t i = 0; i < sprites->size(); ++i) {
        const json& s = (*sprites)[i];
        const std::string at = "sprite " + std::to_string(i);
        if (!s.is_object()) return fail(at + " is not an object");
        Entry entry;
        // Has to come before the sprite's own key is read: with 50 on the sheet, a sprite that
        // gives none gets 50, not the struct's 100.
        entry.pixelsPerUnit = sheet.pixelsPerUnit;
        auto name = s.find("name");
        if (name == s.end() || !name->is_string() || name->get<std::string>().empty()) {
            return fail(at + " has no name");
        }
        entry.name = name->get<std::string>();
        if (!names.insert(entry.name).second) return fail("names sprite \"" + entry.name + "\" twice");
        float r[4];
        auto rect = s.find("rect");
        // The order of the tests matters: `r` is uninitialised until ReadNumbers has succeeded. A
        // corner at 0 is fine, but a width or height of 0 is rejected.
        if (rect == s.end() || !ReadNumbers(*rect, 4, r) || r[0] < 0 || r[1] < 0 || r[2] <= 0 || r[3] <= 0) {
            return fail("sprite \"" + entry.name + "\" has a bad \"rect\"");
        }
        entry.rect = Rect(r[0], r[1], r[2], r[3]);
        if (auto pivot = s.find("pivot"); pivot != s.end()) {
            float p[2];
            if (!ReadNumbers(*pivot, 2, p)) return fail("sprite \"" + entry.name + "\" has a bad \"pivot\"");
            entry.pivot = {p[0], p[1]};
        }
        if (auto border = s.find("border"); border != s.end()) {
            float b[4];
            if (!ReadNumbers(*border, 4, b)) return fail("sprite \"" + entry.name + "\" has a bad \"border\"");
            entry.border = {b[0], b[1], b[2], b[3]};
        }
        if (auto ppu = s.find("pixelsPerUnit"); ppu != s.end()) {
            if (!ppu->is_number() || ppu->get<float>() <= 0.0f) {
                return fail("sprite \"" + entry.name + "\" has a bad \"pixelsPerUnit\"");
            }
            entry.pixelsPerUnit = ppu->get<float>();
        }
        sheet.sprites.push_back(std::move(entry));
    }
    return sheet;
}

}  // namespace engine
