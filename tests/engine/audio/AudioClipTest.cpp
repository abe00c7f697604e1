/*
 * Checks the two ways a clip can hold its samples for mixing: a 16-bit WAV loaded from memory
 * stays as integers with a scale, and samples handed over as floats stay untouched floats.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AudioTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

using engine::AudioClip;
using engine::Mixer;

TEST(AudioClip, SoundFromAFileIsKeptAsSixteenBitStepsThatGiveBackEverySampleOfA16BitFile) {
    const std::vector<float> samples = {0.5f, -0.25f, 1.0f, -1.0f, 3.0f / 32767.0f, 0.0f};
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        auto clip =
            AudioClip::LoadFromMemory(engine::testing::Wav16(samples, channels, Mixer::SampleRate), "wav");
        ASSERT_TRUE(clip);
        ASSERT_TRUE(clip->SixteenBit());
        EXPECT_TRUE(clip->MixData().empty()) << "no float copy beside it";
        EXPECT_EQ(clip->MixScale(), 1.0f / 32768.0f);
        ASSERT_EQ(clip->MixData16().size(), samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Wav16 encodes with the same rounding: 0.5 * 32767 = 16383.5 becomes 16384.
            EXPECT_EQ(clip->MixData16()[i], std::lround(samples[i] * 32767.0f)) << i;
        }
    }
}

TEST(AudioClip, SoundMadeInCodeKeepsItsExactValuesEvenBeyondMinusOneToOne) {
    // RampClip relies on this range: its frame 22050 holds 22051 / 1024, about 21.53, which
    // clamping would flatten to 1.
    const std::vector<float> samples = {0.3f, -0.7f, 21.5f, 22051.0f / 1024.0f};
    auto clip = AudioClip::Create("made", samples, 1, Mixer::SampleRate);
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->SixteenBit());
    EXPECT_EQ(clip->MixData(), samples);
    EXPECT_EQ(clip->MixFrames(), 4);
}
