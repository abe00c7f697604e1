/*
 * Checks sample-rate conversion by feeding synthesised signals through Resampler::Convert and
 * measuring the result against what the signal should be at the new rate. The two helpers take a
 * margin and skip that many frames at both ends, where a filter has no full input to work on. Both
 * treat the vector as mono, so stereo is checked frame by frame instead.
 */
#include "engine/audio/Resampler.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Largest difference from a sine of `hz` at `rate`, away from the first and last `margin` frames.
double MaxSineError(const std::vector<float>& s, double hz, int rate, double amplitude, std::size_t margin) {
    double worst = 0;
    // Written as i + margin < size because size - margin would wrap around for a vector shorter
    // than the margin. A vector that is too short gives 0, a perfect score, so the caller checks
    // the length first.
    for (std::size_t i = margin; i + margin < s.size(); ++i) {
        const double ideal =
            amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate);
        worst = std::max(worst, std::abs(s[i] - ideal));
    }
    return worst;
}

double Rms(const std::vector<float>& s, std::size_t margin) {
    double sum = 0;
    for (std::size_t i = margin; i + margin < s.size(); ++i) sum += s[i] * s[i];
    // Needs more than 2 * margin samples; otherwise the unsigned difference is zero or wraps.
    return std::sqrt(sum / static_cast<double>(s.size() - 2 * margin));
}

}  // namespace

TEST(Resampler, ConvertedLengthKeepsTheDurationToHalfAFrame) {
    struct Case {
        std::int64_t frames;
        int from, to;
        std::int64_t expected;
    };
    // Lengths round to the nearest frame: 1 frame at 8000 is 5.51 frames at 44100, so 6, while 1
    // frame at 96000 is 0.46 and vanishes.
    for (const Case& c : {Case{26460, 22050, 44100, 52920}, Case{48000, 48000, 44100, 44100},
                          Case{1, 8000, 44100, 6}, Case{3, 96000, 44100, 1}, Case{1, 96000, 44100, 0},
                          Case{0, 22050, 44100, 0}, Case{16000, 16000, 44100, 44100}}) {
        SCOPED_TRACE(::testing::Message() << c.frames << " @ " << c.from << " -> " << c.to);
        EXPECT_EQ(Resampler::ConvertedFrames(c.frames, c.from, c.to), c.expected);
    }
}

TEST(Resampler, EqualRatesCopy) {
    const std::vector<float> s = Sine(1000, 44100, 300, 2);
    EXPECT_EQ(Resampler::Convert(s, 2, 44100, 44100), s);
}

TEST(Resampler, TonesComeThroughCleanlyUpAndDown) {
    struct Case {
        int from;
        double hz;
    };
    for (const Case& c : {Case{22050, 1000}, Case{22050, 5000}, Case{32000, 3000}, Case{48000, 1000},
                          Case{48000, 15000}, Case{11025, 440}}) {
        SCOPED_TRACE(::testing::Message() << c.hz << " Hz from " << c.from);
        // A fifth of a second: 4410 frames at 22050 become 8820, far more than the 400 skipped by
        // the margins.
        const std::vector<float> in = Sine(c.hz, c.from, c.from / 5);
        const std::vector<float> out = Resampler::Convert(in, 1, c.from, 44100);
        ASSERT_EQ(static_cast<std::int64_t>(out.size()),
                  Resampler::ConvertedFrames(c.from / 5, c.from, 44100));
        // Far better than linear interpolation, which is off by about 0.1 at 5 kHz from 22050.
        EXPECT_LT(MaxSineError(out, c.hz, 44100, 0.5, 200), 2e-3);
    }
}

TEST(Resampler, DcPassesWithUnitGain) {
    const std::vector<float> out = Resampler::Convert(std::vector<float>(2205, 0.25f), 1, 22050, 44100);
    for (std::size_t i = 100; i + 100 < out.size(); ++i) ASSERT_NEAR(out[i], 0.25f, 1e-4f) << i;
}

TEST(Resampler, DownsamplingRemovesWhatTheNewRateCannotCarry) {
    // 30 kHz at 96 kHz would fold back to 14.1 kHz at 44.1 kHz without the filter.
    const std::vector<float> out = Resampler::Convert(Sine(30000, 96000, 9600), 1, 96000, 44100);
    // Full level would be about 0.354, so this asks for roughly 37 dB of suppression.
    EXPECT_LT(Rms(out, 200), 0.005);
    // while 10 kHz stays at full level (0.5 / sqrt 2).
    const std::vector<float> kept = Resampler::Convert(Sine(10000, 96000, 9600), 1, 96000, 44100);
    EXPECT_NEAR(Rms(kept, 200), 0.5 / std::sqrt(2.0), 0.01);
}

TEST(Resampler, StereoChannelsStayApart) {
    std::vector<float> in(2000 * 2);
    for (std::size_t i = 0; i < 2000; ++i) {
        // Different sizes and signs, so swapped channels or a mix of them (0.125 for the average)
        // would show.
        in[2 * i] = 0.5f;
        in[2 * i + 1] = -0.25f;
    }
    const std::vector<float> out = Resampler::Convert(in, 2, 32000, 44100);
    // 2000 * 44100 / 32000 is 2756.25, rounded to 2756.
    ASSERT_EQ(out.size(), 2u * 2756u);
    for (std::size_t i = 100; i < 2600; ++i) {
        ASSERT_NEAR(out[2 * i], 0.5f, 1e-4f);
        ASSERT_NEAR(out[2 * i + 1], -0.25f, 1e-4f);
    }
}
