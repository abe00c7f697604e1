/*
 * Reads a picture's import description line by line into pixels per unit, wrap and filter modes
 * and a list of sprites. Indentation is ignored: a line counts by its key and by whether the
 * sprite list has begun and a sprite is open. Each "- name:" line closes the sprite before it and
 * opens a new one, and the end of the text closes the last. The first refused value ends the parse
 * with a reason and no partial result.
 */
#include "engine/render/TextureMeta.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The whole trimmed text must be one finite number: "1.5x" fails because from_chars stops before
// the x, and "inf" fails at isfinite. On false `out` may already be changed, as with "1.5x".
bool ParseFloat(std::string_view s, float& out) {
    s = Trim(s);
    if (s.empty()) return false;
    // from_chars accepts a minus sign but no plus sign.
    if (s.front() == '+') s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// Reads an integer first, so "64.5" is refused: parsing stops at the point. Empty text and numbers
// beyond long long fail too, and `out` is written only on success.
bool ParseWhole(std::string_view s, float& out) {
    s = Trim(s);
    long long v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    out = static_cast<float>(v);
    return true;
}

// "{x: 0.5, y: 0.5}" -> values by key letter.
bool ParseInlineMap(std::string_view s, const char* keys, float* out, int count) {
    s = Trim(s);
    if (s.size() < 2 || s.front() != '{' || s.back() != '}') return false;
    s = s.substr(1, s.size() - 2);
    int found = 0;
    // Takes one "key: value" part a round. For "{x: 0.5, y: 0.25}" and keys "xy" the rounds set
    // out[0] to 0.5 and out[1] to 0.25, and found reaches 2. Unknown keys are passed over, but a
    // part without a colon fails the map.
    while (!s.empty()) {
        const auto comma = s.find(',');
        std::string_view part = Trim(s.substr(0, comma));
        s = comma == std::string_view::npos ? std::string_view{} : s.substr(comma + 1);
        const auto colon = part.find(':');
        if (colon == std::string_view::npos) return false;
        const std::string_view key = Trim(part.substr(0, colon));
        for (int i = 0; i < count; ++i) {
            if (key.size() == 1 && key[0] == keys[i]) {
                if (!ParseFloat(part.substr(colon + 1), out[i])) return false;
                ++found;
            }
        }
    }
    return found == count;
}

// The sprite being read. The flags tell a key given as 0 from one that never came, which the rect
// alone can not show.
struct Pending {
    TextureMeta::Entry entry;
    bool has[4] = {false, false, false, false};  // x, y, width, height
};

}  // namespace

std::optional<TextureMeta> TextureMeta::Parse(const std::string& text, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<TextureMeta> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (text.find('\0') != std::string::npos) return fail("binary data");

    TextureMeta sheet;
    bool inSprites = false;
    bool sawKey = false;
    std::optional<Pending> current;
    // Stores the open sprite in the sheet and does nothing when none is open. Whether the
    // rectangle fits the picture can not be judged here, because the picture's size is not known.
    auto finish = [&]() -> bool {
        if (!current) return true;
        const Pending& p = *current;
        if (!(p.has[0] && p.has[1] && p.has[2] && p.has[3])) return false;
        if (p.entry.rect.width <= 0 || p.entry.rect.height <= 0) return false;
        sheet.sprites.push_back(p.entry);
        current.reset();
        return true;
    };

    std::size_t pos = 0;
    int lineNo = 0;
    // Either \r or \n ends a line, so "\r\n" leaves an empty piece that is skipped as blank. When
    // no line end is left, pos becomes size + 1, which stops the loop.
    while (pos <= text.size()) {
        const auto end = text.find_first_of("\r\n", pos);
        std::string_view line(text.data() + pos, (end == std::string::npos ? text.size() : end) - pos);
        pos = end == std::string::npos ? text.size() + 1 : end + 1;
        ++lineNo;
        std::string_view body = Trim(line);
        if (body.empty() || body.front() == '#') continue;
        const std::string where = "line " + std::to_string(lineNo);

        if (body.rfind("- name:", 0) == 0) {
            if (!inSprites) return fail(where + ": sprite outside the sprite list");
            if (!finish()) return fail(where + ": the sprite before is incomplete");
            current.emplace();
            std::string_view name = body.substr(7);
            if (!name.empty() && name.front() == ' ') name.remove_prefix(1);
            current->entry.name = std::string(name);
            continue;
        }
        const auto colon = body.find(':');
        if (colon == std::string_view::npos) {
            if (body.front() == '-') return fail(where + ": list entry without a name");
            return fail(where + ": not a key and value");
        }
        const std::string_view key = Trim(body.substr(0, colon));
        const std::string_view value = Trim(body.substr(colon + 1));
        sawKey = true;

        if (key == "sprites") {
            inSprites = value != "[]";
            sheet.hasSprites = inSprites;
            if (!value.empty() && value != "[]") return fail(where + ": unexpected value after sprites");
            continue;
        }
        if (key == "spritePixelsToUnits") {
            if (!ParseFloat(value, sheet.pixelsPerUnit) || sheet.pixelsPerUnit <= 0) {
                return fail(where + ": pixels per unit is not a positive number");
            }
            continue;
        }
        // The mode keys count only before the first sprite; inside one they fall through and are
        // ignored.
        if (key == "wrapMode" && !current) {
            float v = 0;
            if (!ParseWhole(value, v)) return fail(where + ": wrap mode is not a whole number");
            sheet.wrapMode = v == 0 ? TextureWrapMode::Repeat : TextureWrapMode::Clamp;
            continue;
        }
        if (key == "filterMode" && !current) {
            float v = 0;
            if (!ParseWhole(value, v)) return fail(where + ": filter mode is not a whole number");
            sheet.filterMode = v == 0 ? FilterMode::Point : FilterMode::Bilinear;
            continue;
        }
        if (!current) continue;  // other importer settings

        // Same order as Pending::has and `fields`, so one index serves all three.
        static constexpr std::string_view rectKeys[] = {"x", "y", "width", "height"};
        bool handled = false;
        for (int i = 0; i < 4; ++i) {
            if (key != rectKeys[i]) continue;
            float v = 0;
            if (!ParseWhole(value, v))
                return fail(where + ": " + std::string(key) + " is not a whole number");
            float* fields[] = {&current->entry.rect.x, &current->entry.rect.y, &current->entry.rect.width,
                               &current->entry.rect.height};
            *fields[i] = v;
            current->has[i] = true;
            handled = true;
        }
        if (handled) continue;
        if (key == "pivot") {
            float v[2];
            if (!ParseInlineMap(value, "xy", v, 2)) return fail(where + ": pivot is not {x: .., y: ..}");
            current->entry.pivot = {v[0], v[1]};
        } else if (key == "border") {
            float v[4];
            if (!ParseInlineMap(value, "xyzw", v, 4)) return fail(where + ": border is not {x, y, z, w}");
            current->entry.border = {v[0], v[1], v[2], v[3]};
        }
    }
    // No "- name:" line follows the last sprite, so it is stored here.
    if (!finish()) return fail("the last sprite is incomplete");
    if (!sawKey) return fail("empty description");
    return sheet;
}

}  // namespace engine
