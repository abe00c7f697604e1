/*
 * Reads format and pixel size straight from the leading bytes of an encoded picture, without
 * decoding or allocating. ReadImageHeader tries the PNG, JPEG and BMP parsers in turn, each giving
 * nullopt on a signature mismatch or short data, and goes to TGA only when told to.
 * PngChunksComplete reuses the PNG check, then walks the chunks to their end. The parsers check
 * the byte count before they read, since the endian helpers check nothing.
 */
#include "engine/render/ImageHeader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
std::uint16_t BigEndian16(const unsigned char* p) {
    return std::uint16_t((p[0] << 8) | p[1]);
}
std::uint16_t LittleEndian16(const unsigned char* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}
std::int32_t LittleEndian32(const unsigned char* p) {
    return static_cast<std::int32_t>(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                                     (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24));
}

std::optional<ImageHeader> Png(const unsigned char* d, std::size_t n) {
    static constexpr unsigned char Signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < 8 || std::memcmp(d, Signature, 8) != 0) return std::nullopt;
    // The first chunk is IHDR: length, "IHDR", width, height (big-endian).
    if (n < 24 || std::memcmp(d + 12, "IHDR", 4) != 0) return std::nullopt;
    return ImageHeader{ImageHeader::Format::Png, BigEndian32(d + 16), BigEndian32(d + 20)};
}

}  // namespace

// Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, so 12 bytes
// besides the data. An IHDR with length 13 at offset 8 puts the next chunk at 33.
bool PngChunksComplete(const unsigned char* d, std::size_t n) {
    if (!Png(d, n)) return false;
    std::size_t i = 8;
    while (i + 12 <= n) {
        const std::uint32_t length = BigEndian32(d + i);
        // The loop condition keeps n - i - 12 from wrapping below zero; subtracting here also
        // avoids overflow from adding a huge length.
        if (length > n - i - 12) return false;
        if (std::memcmp(d + i + 4, "IEND", 4) == 0) return true;
        i += 12 + std::size_t(length);
    }
    return false;
}

namespace {

std::optional<ImageHeader> Jpeg(const unsigned char* d, std::size_t n) {
    if (n < 3 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
    // Walk the marker segments up to the first start-of-frame, which holds the size.
    std::size_t i = 2;
    while (i + 4 <= n) {
        if (d[i] != 0xFF) return std::nullopt;
        const unsigned char marker = d[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            i += 2;
            continue;
        }
        const std::size_t length = BigEndian16(d + i + 2);
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie in the range but are not frames: Huffman tables, a reserved code and
        // arithmetic-coding conditioning.
        const bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (i + 9 > n) return std::nullopt;
            // After marker, length and a precision byte come height, then width, hence the swapped
            // offsets.
            return ImageHeader{ImageHeader::Format::Jpeg, BigEndian16(d + i + 7), BigEndian16(d + i + 5)};
        }
        // The length counts its own two bytes but not the marker: at i = 2 with length 16, the
        // next marker is at 20.
        i += 2 + length;
    }
    return std::nullopt;
}

std::optional<ImageHeader> Bmp(const unsigned char* d, std::size_t n) {
    if (n < 2 || d[0] != 'B' || d[1] != 'M') return std::nullopt;
    if (n < 26) return std::nullopt;
    const std::uint32_t infoSize = static_cast<std::uint32_t>(LittleEndian32(d + 14));
    if (infoSize == 12) {  // the old OS/2 header: 16-bit sizes
        return ImageHeader{ImageHeader::Format::Bmp, LittleEndian16(d + 18), LittleEndian16(d + 20)};
    }
    // A negative height means rows from the top.
    return ImageHeader{ImageHeader::Format::Bmp, std::llabs(LittleEndian32(d + 18)),
                       std::llabs(LittleEndian32(d + 22))};
}

std::optional<ImageHeader> Tga(const unsigned char* d, std::size_t n) {
    if (n < 18) return std::nullopt;
    return ImageHeader{ImageHeader::Format::Tga, LittleEndian16(d + 12), LittleEndian16(d + 14)};
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(const unsigned char* data, std::size_t size, bool tgaByName) {
    if (!data) return std::nullopt;
    // Tga accepts any 18 bytes, so it must not serve as a fallback for unrecognised data.
    if (tgaByName) return Tga(data, size);
    if (auto h = Png(data, size)) return h;
    if (auto h = Jpeg(data, size)) return h;
    return Bmp(data, size);
}

const char* ImageFormatName(ImageHeader::Format format) {
    switch (format) {
        case ImageHeader::Format::Png:
            return "PNG";
        case ImageHeader::Format::Jpeg:
            return "JPG";
        case ImageHeader::Format::Bmp:
            return "BMP";
        case ImageHeader::Format::Tga:
            return "TGA";
    }
    return "PNG";
}

}  // namespace engine
