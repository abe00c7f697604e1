/*
 * Holds a file's bytes and decodes them to UTF-8 text when the text is first asked for. Validation
 * and decoding both skip a byte-order mark and then step with SequenceLength, so they agree on
 * what is broken. The decoded text is kept, and later calls return the same string.
 */
#include "engine/resources/TextAsset.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourcePath.h"

namespace engine {
namespace {

constexpr unsigned char kBom[] = {0xEF, 0xBB, 0xBF};
constexpr char kReplacement[] = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at bytes[i], or 0 when it is not one (overlong forms,
// surrogates and values past U+10FFFF included).
std::size_t SequenceLength(const std::vector<unsigned char>& bytes, std::size_t i) {
    const unsigned char b0 = bytes[i];
    if (b0 < 0x80) return 1;
    std::size_t length;
    // Bounds for the second byte alone; later bytes use the full 0x80..0xBF. The narrowed cases
    // below shut out overlong forms, surrogates and values that are too large: E0 80 80 fails
    // because 0x80 is below 0xA0.
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the data. This must come before the reads below, which
    // would otherwise run past the vector.
    if (i + length > bytes.size()) return 0;
    if (bytes[i + 1] < lo || bytes[i + 1] > hi) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (bytes[i + k] < 0x80 || bytes[i + k] > 0xBF) return 0;
    }
    return length;
}

std::size_t BomLength(const std::vector<unsigned char>& bytes) {
    return (bytes.size() >= 3 && bytes[0] == kBom[0] && bytes[1] == kBom[1] && bytes[2] == kBom[2]) ? 3 : 0;
}

}  // namespace

TextAsset::TextAsset(std::vector<unsigned char> bytes, std::string name) : _bytes(std::move(bytes)) {
    SetName(std::move(name));
}

std::shared_ptr<TextAsset> TextAsset::LoadFromFile(const std::string& path) {
    auto bytes = ResourcePath::ReadFile(path);
    if (!bytes) {
        Log::Error("TextAsset: can not read \"" + path + "\"");
        return nullptr;
    }
    return std::make_shared<TextAsset>(std::move(*bytes), ResourcePath::FileStem(path));
}

bool TextAsset::IsValidUtf8(const std::vector<unsigned char>& bytes) {
    for (std::size_t i = BomLength(bytes); i < bytes.size();) {
        const std::size_t n = SequenceLength(bytes, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

const std::string& TextAsset::Text() const {
    if (_textReady) return _text;
    _textReady = true;
    _text.reserve(_bytes.size());
    bool broken = false;
    for (std::size_t i = BomLength(_bytes); i < _bytes.size();) {
        const std::size_t n = SequenceLength(_bytes, i);
        if (n == 0) {
            _text += kReplacement;
            broken = true;
            // Steps over one byte only, so good text after a broken lead byte survives: 41 E2 42
            // reads as "A", U+FFFD, "B".
            ++i;
        } else {
            _text.append(reinterpret_cast<const char*>(_bytes.data() + i), n);
            i += n;
        }
    }
    if (broken) Log::Warning("TextAsset: \"" + Name() + "\" is not valid UTF-8; broken bytes read as U+FFFD");
    return _text;
}

void TextAsset::Release() {
    _bytes.clear();
    _bytes.shrink_to_fit();
    _text.clear();
    _text.shrink_to_fit();
    // Counts the empty text as decoded, so Text() returns it at once.
    _textReady = true;
    _released = true;
}

}  // namespace engine
