#pragma once
// Sample-rate conversion for clips at load time: a Kaiser-windowed sinc (16 zero crossings a side),
// band-limited to just below the lower of the two Nyquist frequencies, so that neither upsampled
// speech nor downsampled music picks up images or aliases.

#include <cstdint>
#include <vector>

namespace engine {

class Resampler {
  public:
    // Number of frames that `frames` at `fromRate` become at `toRate` (rounded to the nearest frame), so
    // that the converted sound lasts as long as the original to within half a frame.
    static std::int64_t ConvertedFrames(std::int64_t frames, int fromRate, int toRate);

    // Interleaved in, interleaved out, same channel count. Equal rates copy.
    static std::vector<float> Convert(const std::vector<float>& samples, int channels, int fromRate,
                                      int toRate);
};

}  // namespace engine
