#pragma once
// Ogg Vorbis reader over bytes in memory (libvorbisfile), mono or stereo.
//
// Before decoding, the page structure is walked: a file whose last page is cut short or does not close
// the stream is refused as truncated, since libvorbisfile would quietly return the shorter sound. Chained
// streams must keep one rate and channel count.

#include <span>

#include "engine/audio/DecodedAudio.h"

namespace engine {

class OggVorbisDecoder {
  public:
    static DecodeResult Decode(std::span<const unsigned char> bytes);
};

}  // namespace engine
