#pragma once
// Ogg Vorbis reader over bytes in memory (libvorbisfile), mono or stereo.
//
// Before decoding, the page structure is walked: a file whose last page is cut short or does not close
// the stream is refused as truncated, since libvorbisfile would quietly return the shorter sound. Chained
// streams must keep one rate and channel count.

#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/DecodedAudio.h"

namespace engine {

// What a stream holds, found without decoding its sound.
struct OggVorbisInfo {
    int channels = 0;
    int frequency = 0;
    std::int64_t frames = 0;
    std::string error;  // "" when the stream can be played

    bool Ok() const { return error.empty(); }
};

class OggVorbisDecoder {
  public:
    static DecodeResult Decode(std::span<const unsigned char> bytes);

    // For sound decoded while it plays: the same page checks as Decode, plus every page's checksum
    // (which is how Decode notices garbled audio), the headers, and the length from the last page.
    // Chained streams are refused here, since playing from any frame needs one stream.
    static OggVorbisInfo Inspect(std::span<const unsigned char> bytes);
};

}  // namespace engine
