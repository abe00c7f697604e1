#include "engine/audio/OggVorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace engine {
namespace {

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
        const std::size_t segments = p[26];
        if (left < kPageHeader + segments) return "file ends inside an Ogg page header (truncated)";
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += p[kPageHeader + i];
        const std::size_t page = kPageHeader + segments + body;
        if (left < page) return "file ends inside an Ogg page (truncated)";
        lastEnds = (p[5] & kEndOfStream) != 0;
        pos += page;
    }
    if (!lastEnds) return "Ogg stream does not end (truncated)";
    return {};
}

struct MemoryStream {
    const unsigned char* data;
    std::size_t size;
    std::size_t pos;
};

std::size_t Read(void* out, std::size_t size, std::size_t count, void* source) {
    auto* s = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const std::size_t items = std::min(count, (s->size - s->pos) / size);
    std::memcpy(out, s->data + s->pos, items * size);
    s->pos += items * size;
    return items;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<MemoryStream*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(s->pos);
    else if (whence == SEEK_END)
        base = static_cast<ogg_int64_t>(s->size);
    else if (whence != SEEK_SET)
        return -1;
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(s->size)) return -1;
    s->pos = static_cast<std::size_t>(target);
    return 0;
}

long Tell(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->pos);
}

std::string OpenError(int code) {
    switch (code) {
        case OV_ENOTVORBIS:
            return "not an Ogg Vorbis stream";
        case OV_EVERSION:
            return "unsupported Vorbis version";
        case OV_EBADHEADER:
            return "damaged Vorbis header";
        case OV_EREAD:
            return "read error in Ogg stream";
        default:
            return "cannot open Ogg stream (error " + std::to_string(code) + ")";
    }
}

// Closes the decoder on every way out.
struct VorbisFile {
    OggVorbis_File file{};
    bool open = false;
    ~VorbisFile() {
        if (open) ov_clear(&file);
    }
};

}  // namespace

DecodeResult OggVorbisDecoder::Decode(std::span<const unsigned char> bytes) {
    if (std::string why = CheckPages(bytes); !why.empty()) return DecodeResult::Fail(why);

    MemoryStream stream{bytes.data(), bytes.size(), 0};
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    VorbisFile vf;
    if (const int rc = ov_open_callbacks(&stream, &vf.file, nullptr, 0, callbacks); rc != 0) {
        return DecodeResult::Fail(OpenError(rc));
    }
    vf.open = true;

    const vorbis_info* info = ov_info(&vf.file, -1);
    if (!info) return DecodeResult::Fail("damaged Vorbis header");
    const int channels = info->channels;
    const long frequency = info->rate;
    if (channels < 1 || channels > 2) {
        return DecodeResult::Fail(std::to_string(channels) +
                                  " channels are not supported (mono or stereo only)");
    }
    if (frequency <= 0) return DecodeResult::Fail("sample rate is zero");

    DecodeResult result;
    DecodedAudio& audio = result.audio;
    audio.channels = channels;
    audio.frequency = static_cast<int>(frequency);
    const ogg_int64_t total = ov_pcm_total(&vf.file, -1);
    if (total > 0)
        audio.samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(channels));

    for (;;) {
        float** pcm = nullptr;
        int link = 0;
        const long frames = ov_read_float(&vf.file, &pcm, 4096, &link);
        if (frames == 0) break;
        if (frames < 0)
            return DecodeResult::Fail(frames == OV_HOLE ? "damaged Ogg data" : "Vorbis decoding failed");
        const vorbis_info* now = ov_info(&vf.file, link);
        if (!now || now->channels != channels || now->rate != frequency) {
            return DecodeResult::Fail("chained Ogg streams change rate or channels");
        }
        for (long i = 0; i < frames; ++i) {
            for (int c = 0; c < channels; ++c) audio.samples.push_back(std::clamp(pcm[c][i], -1.0f, 1.0f));
        }
    }
    if (audio.samples.empty()) return DecodeResult::Fail("Ogg stream holds no samples");
    if (total >= 0 && audio.Frames() != total)
        return DecodeResult::Fail("Ogg stream is shorter than its header says");
    return result;
}

}  // namespace engine
