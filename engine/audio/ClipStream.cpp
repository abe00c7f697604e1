/*
 * Decodes a streamed clip piecewise into 16-bit samples. Read hands out frames from the current
 * chunk and calls Fill when the position lies outside it; Fill seeks only if the decoder is not
 * already at that frame. _chunkStart and _chunkFrames say what is buffered and _decoderAt where
 * decoding goes on, so the three must change together.
 */
#include "engine/audio/ClipStream.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SampleSteps.h"

namespace engine {
namespace {

// What a read gives where the decoder has nothing.
const std::vector<std::int16_t>& Silence() {
    // Sized for a full stereo chunk, 8192 samples, which covers mono too.
    static const std::vector<std::int16_t> zeros(static_cast<std::size_t>(ClipStream::ChunkFrames) * 2, 0);
    return zeros;
}

}  // namespace

std::unique_ptr<ClipStream> ClipStream::Open(std::shared_ptr<const AudioClip> clip) {
    if (!clip || !clip->Streamed()) return nullptr;
    std::unique_ptr<ClipStream> stream(new ClipStream(std::move(clip)));
    // Open returns an error text; empty means success.
    if (!stream->_file.Open(stream->_clip->EncodedData()).empty()) return nullptr;
    return stream;
}

ClipStream::ClipStream(std::shared_ptr<const AudioClip> clip)
    : _clip(std::move(clip)), _channels(_clip->Channels()), _step(_clip->MixScale()) {
    _chunk.resize(static_cast<std::size_t>(ChunkFrames) * static_cast<std::size_t>(_channels));
}

const std::int16_t* ClipStream::Read(std::int64_t position, int wanted, int& got) {
    // The floor of 1 keeps the clamp's bounds in order at or past the clip's end.
    const std::int64_t left = std::max<std::int64_t>(_clip->MixFrames() - position, 1);
    wanted = static_cast<int>(std::clamp<std::int64_t>(wanted, 1, left));
    if (!Holds(position)) Fill(position);
    // Still not held means Fill decoded nothing; a nonzero `got` lets the caller's loop move on.
    if (!Holds(position)) {
        got = std::min(wanted, ChunkFrames);
        return Silence().data();
    }
    // With frames 4096 to 8191 buffered, asking for 441 at 8000 gives 192; the caller asks again
    // for the rest.
    got = static_cast<int>(std::min<std::int64_t>(wanted, _chunkStart + _chunkFrames - position));
    return _chunk.data() + (position - _chunkStart) * _channels;
}

void ClipStream::Fill(std::int64_t position) {
    _chunkStart = position;
    _chunkFrames = 0;
    if (position != _decoderAt) {
        ++_seeks;
        if (!_file.SeekFrame(position)) {
            _decoderAt = -1;
            return;
        }
        _decoderAt = position;
    }
    bool damaged = false;
    while (_chunkFrames < ChunkFrames) {
        float** pcm = nullptr;
        int link = 0;
        // One call may return fewer frames than asked for, hence the loop.
        const long frames = _file.ReadFloat(&pcm, ChunkFrames - _chunkFrames, &link);
        damaged = frames < 0;
        if (frames <= 0) break;
        std::int16_t* out = _chunk.data() + static_cast<std::ptrdiff_t>(_chunkFrames) * _channels;
        for (long i = 0; i < frames; ++i) {
            for (int c = 0; c < _channels; ++c)
                *out++ = ToSixteenBitSteps(std::clamp(pcm[c][i], -1.0f, 1.0f), _step);
        }
        _chunkFrames += static_cast<int>(frames);
    }
    // After damaged data the decoder's place is not known: the next read seeks.
    _decoderAt = damaged ? -1 : position + _chunkFrames;
}

}  // namespace engine
