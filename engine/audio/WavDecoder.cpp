/*
 * Turns the bytes of a WAVE file into interleaved float samples, with the integer formats scaled
 * to -1..1. Decode checks the RIFF header, then walks the chunks, letting ReadFormat fill and
 * check a Format and noting where the data chunk lies. Samples are converted after the walk, so
 * the fmt chunk may stand before or after the data. Sample relies on ReadFormat having refused
 * other tags and widths, and the byte readers rely on size checks made by their callers.
 */
#include "engine/audio/WavDecoder.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxFrequency = 768000;

// The 14 bytes after the format tag in the sub-format GUID of WAVE_FORMAT_EXTENSIBLE.
constexpr unsigned char kGuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                         0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

// The little-endian bytes are put together one by one, so neither the host's byte order nor the
// alignment of p matters.
std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const unsigned char* p) {
    // Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would
    // not fit a signed int.
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool IsTag(const unsigned char* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

// Bytes outside printable ASCII become '?', so a damaged tag cannot put control characters into an
// error message.
std::string TagText(const unsigned char* p) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += (p[i] >= 0x20 && p[i] < 0x7F) ? static_cast<char>(p[i]) : '?';
    return s;
}

struct Format {
    std::uint16_t tag = 0;  // PCM or float once the extensible wrapper is resolved
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Returns "" when the format can be decoded, else the reason. The fields of f are filled along the
// way, so after a failure they may be partly set.
std::string ReadFormat(const unsigned char* p, std::uint32_t size, Format& f) {
    if (size < 16) return "fmt chunk is too short";
    f.tag = U16(p);
    f.channels = U16(p + 2);
    const std::uint32_t frequency = U32(p + 4);
    f.blockAlign = U16(p + 12);
    f.bits = U16(p + 14);
    if (f.tag == kFormatExtensible) {
        // The extension is 22 bytes, after a 16-byte base and its own 2-byte length: 40 in all.
        if (size < 40 || U16(p + 16) < 22) return "extensible fmt chunk is too short";
        const unsigned char* guid = p + 24;
        if (std::memcmp(guid + 2, kGuidTail, sizeof kGuidTail) != 0) return "unknown extensible sub-format";
        // The first two bytes of the GUID carry the real tag, which then goes through the same
        // checks as a plain one.
        f.tag = U16(guid);
    }
    if (f.channels == 0) return "fmt chunk gives no channels";
    if (f.channels > 2)
        return std::to_string(f.channels) + " channels are not supported (mono or stereo only)";
    if (frequency == 0) return "sample rate is zero";
    // Checked while still unsigned, so that the conversion to int below cannot turn a huge rate
    // negative.
    if (frequency > static_cast<std::uint32_t>(kMaxFrequency))
        return "sample rate " + std::to_string(frequency) + " is not supported";
    f.frequency = static_cast<int>(frequency);
    const bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool flt = f.tag == kFormatFloat && (f.bits == 32 || f.bits == 64);
    if (!pcm && !flt) {
        return "unsupported sample format (tag " + std::to_string(f.tag) + ", " + std::to_string(f.bits) +
               " bits)";
    }
    // For 24-bit stereo this must be 2 * 24 / 8 = 6. A match also means blockAlign is at least 1,
    // which Decode needs when it divides by it.
    if (f.blockAlign != f.channels * f.bits / 8) return "block align does not match the sample format";
    return {};
}

float Sample(const unsigned char* p, const Format& f) {
    if (f.tag == kFormatFloat) {
        if (f.bits == 32) {
            float v;
            const std::uint32_t u = U32(p);
            std::memcpy(&v, &u, sizeof v);
            // NaN and infinity become silence, so that they cannot spread into whatever is
            // computed from the samples.
            return std::isfinite(v) ? v : 0.0f;
        }
        const std::uint64_t u =
            static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
        double v;
        std::memcpy(&v, &u, sizeof v);
        return std::isfinite(v) ? static_cast<float>(v) : 0.0f;
    }
    switch (f.bits) {
        case 8:
            // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives about
            // 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<std::int16_t>(U16(p)) / 32768.0f;
        case 24: {
            std::int32_t v = static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
            // Bit 23 is the sign: 0xFFFFFF is 16777215, and taking off 16777216 leaves -1.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v / 8388608.0);
        }
        default:
            return static_cast<float>(static_cast<std::int32_t>(U32(p)) / 2147483648.0);
    }
}

}  // namespace

DecodeResult WavDecoder::Decode(std::span<const unsigned char> bytes) {
    const std::uint64_t size = bytes.size();
    const unsigned char* b = bytes.data();
    if (size < 12) return DecodeResult::Fail("file is shorter than a RIFF header");
    if (IsTag(b, "RIFX")) return DecodeResult::Fail("big-endian RIFX files are not supported");
    if (!IsTag(b, "RIFF")) return DecodeResult::Fail("not a RIFF file");
    if (!IsTag(b + 8, "WAVE")) return DecodeResult::Fail("RIFF file is not WAVE");
    // The stored size leaves out the first 8 bytes; in 64 bits the sum cannot wrap. Bytes past
    // riffEnd are ignored.
    const std::uint64_t riffEnd = 8 + static_cast<std::uint64_t>(U32(b + 4));
    if (riffEnd < 12) return DecodeResult::Fail("RIFF size is too small");
    if (riffEnd > size) return DecodeResult::Fail("RIFF size runs past the end of the file");

    Format format;
    bool haveFormat = false;
    std::uint64_t dataOffset = 0;
    std::uint64_t dataSize = 0;
    bool haveData = false;

    std::uint64_t pos = 12;
    while (pos + 8 <= riffEnd) {
        const unsigned char* header = b + pos;
        const std::uint64_t chunkSize = U32(header + 4);
        const std::uint64_t body = pos + 8;
        if (body + chunkSize > riffEnd) {
            return DecodeResult::Fail("chunk \"" + TagText(header) + "\" runs past the end of the file");
        }
        if (IsTag(header, "fmt ")) {
            if (haveFormat) return DecodeResult::Fail("more than one fmt chunk");
            if (std::string why = ReadFormat(b + body, static_cast<std::uint32_t>(chunkSize), format);
                !why.empty()) {
                return DecodeResult::Fail(why);
            }
            haveFormat = true;
        } else if (IsTag(header, "data")) {
            if (haveData) return DecodeResult::Fail("more than one data chunk");
            dataOffset = body;
            dataSize = chunkSize;
            haveData = true;
        }
        // After a 5-byte chunk the next header is 6 bytes past body. A missing pad byte at the
        // very end just ends the loop.
        pos = body + chunkSize + (chunkSize & 1);  // chunks are padded to an even length
    }
    if (!haveFormat) return DecodeResult::Fail("no fmt chunk");
    if (!haveData) return DecodeResult::Fail("no data chunk");
    if (dataSize == 0) return DecodeResult::Fail("data chunk holds no samples");
    if (dataSize % static_cast<std::uint64_t>(format.blockAlign) != 0) {
        return DecodeResult::Fail("data chunk is not a whole number of frames");
    }

    DecodeResult result;
    DecodedAudio& audio = result.audio;
    audio.frequency = format.frequency;
    audio.channels = format.channels;
    const int bytesPerSample = format.bits / 8;
    // Counts the samples of all channels together: 12 bytes of 16-bit stereo are 6 samples in 3
    // frames.
    const std::uint64_t count = dataSize / static_cast<std::uint64_t>(bytesPerSample);
    audio.samples.resize(static_cast<std::size_t>(count));
    const unsigned char* p = b + dataOffset;
    for (std::uint64_t i = 0; i < count; ++i, p += bytesPerSample) audio.samples[i] = Sample(p, format);
    return result;
}

}  // namespace engine
