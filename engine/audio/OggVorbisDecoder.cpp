/*
 * Turns an Ogg Vorbis file in memory into float PCM, or checks it and gives only its format and
 * length. Both paths walk the page structure first and then open an OggVorbisFile. Decode learns
 * of damaged data from decoding it; Inspect decodes no samples and so verifies the page checksums
 * instead. Decode accepts chained streams as long as SameFormat does, while Inspect refuses them.
 * Errors travel as text, with empty meaning success.
 */
#include "engine/audio/OggVorbisDecoder.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/audio/OggVorbisFile.h"

namespace engine {
namespace {

// The fixed part of an Ogg page header; the segment table follows it.
constexpr std::size_t kPageHeader = 27;
constexpr unsigned char kEndOfStream = 0x04;

// Every page must be whole and the last one must end a logical stream.
std::string CheckPages(std::span<const unsigned char> bytes) {
    std::size_t pos = 0;
    bool lastEnds = false;
    while (pos < bytes.size()) {
        const unsigned char* p = bytes.data() + pos;
        const std::size_t left = bytes.size() - pos;
        if (left < kPageHeader) return "file ends inside an Ogg page header (truncated)";
        if (std::memcmp(p, "OggS", 4) != 0) return "damaged Ogg page at byte " + std::to_string(pos);
        if (p[4] != 0) return "unknown Ogg page version";
        // Byte 26 counts the table's entries, and the entries add up to the body size. Two
        // segments of 255 and 10 bytes make a page of 27 + 2 + 265 = 294 bytes.
        const std::size_t segments = p[26];
        if (left < kPageHeader + segments) return "file ends inside an Ogg page header (truncated)";
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += p[kPageHeader + i];
        const std::size_t page = kPageHeader + segments + body;
        if (left < page) return "file ends inside an Ogg page (truncated)";
        // Overwritten page by page, so an end flag in the middle of a chain does not count, only
        // the last page's.
        lastEnds = (p[5] & kEndOfStream) != 0;
        pos += page;
    }
    // Empty input ends up here too, as the loop never runs.
    if (!lastEnds) return "Ogg stream does not end (truncated)";
    return {};
}

// libogg's page reader skips any page whose checksum fails; a skip means damaged data. It also
// counts the logical streams, so that a chain shows.
std::string CheckChecksums(std::span<const unsigned char> bytes, int& streams) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    // Frees libogg's buffer on each return below, the early ones included.
    struct Clear {
        ogg_sync_state& s;
        ~Clear() { ogg_sync_clear(&s); }
    } clear{sync};
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    if (!buffer) return "Vorbis decoding failed";
    std::memcpy(buffer, bytes.data(), bytes.size());
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    streams = 0;
    ogg_page page;
    for (;;) {
        // Returns the page size, a negative count of skipped bytes, or 0 when it needs more data,
        // which here means the end.
        const long n = ogg_sync_pageseek(&sync, &page);
        if (n == 0) break;
        if (n < 0) return "damaged Ogg data";
        // Each logical stream opens with one page flagged as its beginning.
        if (ogg_page_bos(&page)) ++streams;
    }
    return {};
}

}  // namespace

DecodeResult OggVorbisDecoder::Decode(std::span<const unsigned char> bytes) {
    if (std::string why = CheckPages(bytes); !why.empty()) return DecodeResult::Fail(why);

    OggVorbisFile vf;
    if (std::string why = vf.Open(bytes); !why.empty()) return DecodeResult::Fail(why);
    const int channels = vf.Channels();

    DecodeResult result;
    DecodedAudio& audio = result.audio;
    audio.channels = channels;
    audio.frequency = vf.Frequency();
    const std::int64_t total = vf.TotalFrames();
    // Only a hint for the allocation; the loop below runs until the decoder has no more.
    if (total > 0)
        audio.samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(channels));

    for (;;) {
        float** pcm = nullptr;
        int link = 0;
        const long frames = vf.ReadFloat(&pcm, 4096, &link);
        if (frames == 0) break;
        if (frames < 0)
            return DecodeResult::Fail(frames == OV_HOLE ? "damaged Ogg data" : "Vorbis decoding failed");
        if (!vf.SameFormat(link)) return DecodeResult::Fail("chained Ogg streams change rate or channels");
        for (long i = 0; i < frames; ++i) {
            // pcm holds one array per channel, so this interleaves. Lossy decoding can overshoot
            // full scale, and the clamp keeps the promised -1..1.
            for (int c = 0; c < channels; ++c) audio.samples.push_back(std::clamp(pcm[c][i], -1.0f, 1.0f));
        }
    }
    if (audio.samples.empty()) return DecodeResult::Fail("Ogg stream holds no samples");
    // A negative total means the length is not known, and the comparison is left out.
    if (total >= 0 && audio.Frames() != total)
        return DecodeResult::Fail("Ogg stream is shorter than its header says");
    return result;
}

OggVorbisInfo OggVorbisDecoder::Inspect(std::span<const unsigned char> bytes) {
    OggVorbisInfo info;
    // Assigning inside the condition leaves the reason in info, so the early return carries it.
    if (info.error = CheckPages(bytes); !info.error.empty()) return info;
    int streams = 0;
    if (info.error = CheckChecksums(bytes, streams); !info.error.empty()) return info;
    OggVorbisFile vf;
    if (info.error = vf.Open(bytes); !info.error.empty()) return info;
    // Comes after Open, so data that does not open reports that reason first.
    if (streams != 1) {
        info.error = "chained Ogg streams can not be played while decoding";
        return info;
    }
    info.channels = vf.Channels();
    info.frequency = vf.Frequency();
    info.frames = vf.TotalFrames();
    if (info.frames <= 0) info.error = "Ogg stream holds no samples";
    return info;
}

}  // namespace engine
