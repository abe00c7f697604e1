#pragma once
// The playback data of a streamed clip (AudioClip::Streamed()), decoded a little ahead of where a
// voice plays: one chunk of ChunkFrames frames, decoded when the voice's position leaves the last one.
// Reading on from the end of a chunk decodes the next; any other position (a seek, a loop back to the
// start) moves the decoder there first, sample-exactly. The frames are the ones the whole-file decoder
// gives, in the clip's 16-bit steps.
//
// One per voice, so that two voices playing one clip keep their own places. Not thread-safe: the
// mixer uses it under its lock only; Open() (which reads the headers) is for outside the lock.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/OggVorbisFile.h"

namespace engine {

class AudioClip;

class ClipStream {
  public:
    // About 93 ms at 44100 Hz: a refill costs a fraction of a millisecond.
    static constexpr int ChunkFrames = 4096;

    // Null when the clip does not stream or its data does not open.
    static std::unique_ptr<ClipStream> Open(std::shared_ptr<const AudioClip> clip);

    // Interleaved frames from `position` on: `got` is at least 1 and at most `wanted` (and never runs
    // past the clip's end). What the decoder can not give (damaged data) reads as silence.
    const std::int16_t* Read(std::int64_t position, int wanted, int& got);

    // Times the decoder moved to another position than the next one (for tests and figures).
    int Seeks() const { return _seeks; }

  private:
    explicit ClipStream(std::shared_ptr<const AudioClip> clip);
    bool Holds(std::int64_t position) const {
        return position >= _chunkStart && position < _chunkStart + _chunkFrames;
    }
    void Fill(std::int64_t position);

    std::shared_ptr<const AudioClip> _clip;  // keeps the encoded bytes alive
    OggVorbisFile _file;
    int _channels;
    float _step;
    std::vector<std::int16_t> _chunk;
    std::int64_t _chunkStart = 0;
    int _chunkFrames = 0;
    std::int64_t _decoderAt = 0;  // frame the decoder gives next; -1 when unknown
    int _seeks = 0;
};

}  // namespace engine
