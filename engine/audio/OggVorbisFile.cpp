/*
 * Feeds Vorbis bytes held in memory to libvorbisfile and hands back float frames, lengths and
 * seeks. Open points _source at the caller's bytes and gives its address to the library, which
 * then pulls data through Read, Seek and Tell; these share the position kept in _source. The
 * format Open finds is stored, and SameFormat measures chained streams against it. Open has to
 * succeed before ReadFloat or SameFormat is called.
 */
#include "engine/audio/OggVorbisFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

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

}  // namespace

OggVorbisFile::~OggVorbisFile() {
    if (_open) ov_clear(&_file);
}

std::string OggVorbisFile::Open(std::span<const unsigned char> bytes) {
    if (_open) ov_clear(&_file);
    _open = false;
    _source = Source{bytes.data(), bytes.size(), 0};
    // The close slot is null because the bytes belong to the caller: ov_clear frees the decoder
    // state and leaves them alone.
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    if (const int rc = ov_open_callbacks(&_source, &_file, nullptr, 0, callbacks); rc != 0)
        return OpenError(rc);
    // Set before the format checks, so that a stream refused below is still cleared by the
    // destructor or the next Open.
    _open = true;
    const vorbis_info* info = ov_info(&_file, -1);
    if (!info) return "damaged Vorbis header";
    _channels = info->channels;
    if (_channels < 1 || _channels > 2)
        return std::to_string(_channels) + " channels are not supported (mono or stereo only)";
    if (info->rate <= 0) return "sample rate is zero";
    _frequency = static_cast<int>(info->rate);
    return {};
}

std::int64_t OggVorbisFile::TotalFrames() {
    return _open ? static_cast<std::int64_t>(ov_pcm_total(&_file, -1)) : -1;
}

long OggVorbisFile::ReadFloat(float*** channels, int frames, int* link) {
    return ov_read_float(&_file, channels, frames, link);
}

bool OggVorbisFile::SameFormat(int link) {
    const vorbis_info* now = ov_info(&_file, link);
    return now && now->channels == _channels && now->rate == _frequency;
}

bool OggVorbisFile::SeekFrame(std::int64_t frame) {
    return _open && ov_pcm_seek(&_file, static_cast<ogg_int64_t>(frame)) == 0;
}

std::size_t OggVorbisFile::Read(void* out, std::size_t size, std::size_t count, void* source) {
    auto* s = static_cast<Source*>(source);
    if (size == 0) return 0;
    // Whole items, as fread does: with 10 bytes left, size 4 and count 5, two items are copied and
    // pos moves by 8.
    const std::size_t items = std::min(count, (s->size - s->pos) / size);
    std::memcpy(out, s->data + s->pos, items * size);
    s->pos += items * size;
    return items;
}

int OggVorbisFile::Seek(void* source, ogg_int64_t offset, int whence) {
    auto* s = static_cast<Source*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(s->pos);
    else if (whence == SEEK_END)
        base = static_cast<ogg_int64_t>(s->size);
    else if (whence != SEEK_SET)
        return -1;
    const ogg_int64_t target = base + offset;
    // Landing exactly on the end is allowed, as libvorbisfile seeks there to learn the length. A
    // refused seek leaves pos as it was.
    if (target < 0 || target > static_cast<ogg_int64_t>(s->size)) return -1;
    s->pos = static_cast<std::size_t>(target);
    return 0;
}

long OggVorbisFile::Tell(void* source) {
    return static_cast<long>(static_cast<Source*>(source)->pos);
}

}  // namespace engine
