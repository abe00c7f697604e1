/*
 * Builds the test inputs in memory, so the tests need no binary files. MakePng assembles a PNG
 * from chunks, with the pixel rows wrapped in an uncompressed zlib stream, and MakeWav writes a
 * header followed by silence. Both rest on the two small writers for big-endian and little-endian
 * numbers. LogHas and MakeMeta serve the log checks and the import descriptions.
 */
#include "TestFiles.h"

#include <fstream>

#include "engine/resources/Crc32.h"

namespace resourcestest {
namespace fs = std::filesystem;

Bytes ToBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

namespace {

// Writes the highest byte first, the order PNG uses: 0x01020304 becomes 01 02 03 04.
void PutBE32(Bytes& out, std::uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

// Writes the lowest n bytes of v, lowest first, as WAV and deflate lengths need: 44100 is 0xAC44,
// which gives 44 AC 00 00 for n = 4. n must not exceed 4, the size of v.
void PutLE(Bytes& out, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

// Appends one PNG chunk. The length counts the data alone, while the checksum covers type and
// data, which is why the two are joined first. type must hold at least four characters.
void Chunk(Bytes& png, const char* type, const Bytes& data) {
    PutBE32(png, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    png.insert(png.end(), typed.begin(), typed.end());
    PutBE32(png, engine::Crc32::Of(typed.data(), typed.size()));
}

// zlib stream of stored (uncompressed) deflate blocks.
Bytes Zlib(const Bytes& raw) {
    // A zlib header read as one big-endian number must divide by 31: 0x7801 is 30721, or 31 * 991.
    Bytes out{0x78, 0x01};
    std::size_t at = 0;
    // A stored block has a 16-bit length, so 70000 bytes become blocks of 65535 and 4465. The loop
    // tests at its end so that empty input still writes one final block.
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + n == raw.size();
        out.push_back(last ? 1 : 0);
        PutLE(out, static_cast<std::uint32_t>(n), 2);
        // The length is repeated with its bits inverted, and decoders compare the two.
        PutLE(out, static_cast<std::uint32_t>(~n & 0xFFFF), 2);
        out.insert(out.end(), raw.begin() + static_cast<long>(at), raw.begin() + static_cast<long>(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 of the uncompressed bytes, which ends the zlib stream. A single byte 5 gives a = 6
    // and b = 6, stored as 00 06 00 06.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBE32(out, (b << 16) | a);
    return out;
}

}  // namespace

Bytes MakePng(int width, int height, const std::function<std::uint32_t(int x, int y)>& pixel) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes ihdr;
    PutBE32(ihdr, static_cast<std::uint32_t>(width));
    PutBE32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    Chunk(png, "IHDR", ihdr);
    Bytes raw;
    // Each row has one filter byte before its pixels, so a 4 x 2 picture has 2 * (1 + 4 * 4) = 34
    // raw bytes.
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < width; ++x) PutBE32(raw, pixel(x, y));
    }
    Chunk(png, "IDAT", Zlib(raw));
    Chunk(png, "IEND", {});
    return png;
}

Bytes MakePng(int width, int height, std::uint32_t rgba) {
    return MakePng(width, height, [rgba](int, int) { return rgba; });
}

Bytes MakeWav(int frames, int rate, int channels) {
    const std::uint32_t dataSize = static_cast<std::uint32_t>(frames * channels * 2);
    Bytes wav{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes long, so 36 of them
    // count. 10 mono frames are 20 data bytes and give 56.
    PutLE(wav, 36 + dataSize, 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLE(wav, 16, 4);
    PutLE(wav, 1, 2);  // PCM
    PutLE(wav, static_cast<std::uint32_t>(channels), 2);
    PutLE(wav, static_cast<std::uint32_t>(rate), 4);
    PutLE(wav, static_cast<std::uint32_t>(rate * channels * 2), 4);
    PutLE(wav, static_cast<std::uint32_t>(channels * 2), 2);
    PutLE(wav, 16, 2);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    PutLE(wav, dataSize, 4);
    wav.insert(wav.end(), dataSize, 0);
    return wav;
}

}  // namespace resourcestest

namespace resourcestest {

// The pieces must meet in a single line, in whatever order; pieces spread over several lines do
// not count.
bool LogHas(const engine::LogCapture& log, std::initializer_list<std::string_view> pieces) {
    for (const auto& line : log.Lines()) {
        bool all = true;
        for (std::string_view piece : pieces) all = all && line.text.find(piece) != std::string::npos;
        if (all) return true;
    }
    return false;
}

}  // namespace resourcestest

namespace resourcestest {

std::string MakeMeta(const std::vector<MetaSprite>& sprites, float pixelsPerUnit, int wrapMode,
                     int filterMode) {
    // Shortens the six decimals of to_string: 0.500000 becomes 0.5, and 100.000000 becomes "100."
    // and then 100. The decimal point protects the zeros of 100 from being stripped.
    auto num = [](float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    std::string t = "TextureImporter:\n  spritePixelsToUnits: " + num(pixelsPerUnit) +
                    "\n  textureSettings:\n    filterMode: " + std::to_string(filterMode) +
                    "\n    wrapMode: " + std::to_string(wrapMode) + "\n  spriteSheet:\n";
    if (sprites.empty()) return t + "    sprites: []\n";
    t += "    sprites:\n";
    for (const MetaSprite& s : sprites) {
        t += "    - name: " + s.name + "\n      rect:\n        x: " + std::to_string(s.x) +
             "\n        y: " + std::to_string(s.y) + "\n        width: " + std::to_string(s.width) +
             "\n        height: " + std::to_string(s.height) + "\n      pivot: {x: " + num(s.pivotX) +
             ", y: " + num(s.pivotY) + "}\n      border: {x: " + std::to_string(s.borderLeft) +
             ", y: 0, z: 0, w: 0}\n";
    }
    return t;
}

}  // namespace resourcestest
