#pragma once
// RIFF/WAVE reader: integer PCM of 8 (unsigned), 16, 24 and 32 bits, IEEE float of 32 and 64 bits,
// plain or WAVE_FORMAT_EXTENSIBLE, mono or stereo, any rate.
//
// Strict on structure: a chunk or RIFF size that runs past the end of the bytes (a truncated file), a
// short or contradictory fmt chunk, a compressed format, or a data chunk that is empty or not a whole
// number of frames is refused with a reason instead of being guessed at. Unknown chunks are skipped.

#include <span>

#include "engine/audio/DecodedAudio.h"

namespace engine {

class WavDecoder {
  public:
    static DecodeResult Decode(std::span<const unsigned char> bytes);
};

}  // namespace engine
