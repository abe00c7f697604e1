#pragma once
// PCM as the decoders hand it over: interleaved float samples in -1..1 at the file's own rate.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedAudio {
    int frequency = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved, channels per frame

    std::int64_t Frames() const {
        return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
    }
};

// Either audio, or the reason (a short English phrase) why there is none.
struct DecodeResult {
    DecodedAudio audio;
    std::string error;

    bool Ok() const { return error.empty(); }
    static DecodeResult Fail(std::string why) {
        DecodeResult r;
        r.error = std::move(why);
        return r;
    }
};

}  // namespace engine
