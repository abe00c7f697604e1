// The game's own music, when the asset pipeline has made it: it streams, and plays the very samples it
// played when it was decoded whole at start-up, round its loop too.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipStream.h"
#include "engine/audio/OggVorbisDecoder.h"
#include "engine/audio/SampleSteps.h"
#include "game/Scripts/SoundName.h"

namespace {

std::vector<unsigned char> MusicBytes() {
    const char* resources = std::getenv("SHAPES_RESOURCES");
    if (!resources) return {};
    const auto file = std::filesystem::path(resources) /
                      (std::string(game::SoundName::BackroundMusicFullFileName) + ".ogg");
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

TEST(BackgroundMusic, StreamsTheSamplesItPlayedWhenDecodedWholeRoundItsLoop) {
    const std::vector<unsigned char> bytes = MusicBytes();
    if (bytes.empty()) GTEST_SKIP() << "Resources/ has not been generated in this build";
    const auto clip = engine::AudioClip::LoadFromMemory(bytes, "BackgroundMusic");
    ASSERT_NE(clip, nullptr);
    ASSERT_TRUE(clip->Streamed());
    EXPECT_LT(clip->MemoryBytes(), 2u << 20);

    // Decoded whole, a clip from a file took the smallest power-of-two step its loudest sample fits.
    const engine::DecodeResult whole = engine::OggVorbisDecoder::Decode(bytes);
    ASSERT_TRUE(whole.Ok()) << whole.error;
    float high = 0, low = 0, step = engine::kSixteenBitStep;
    for (float v : whole.audio.samples) high = std::max(high, v), low = std::min(low, v);
    while (high > step * 32767.0f || low < step * -32768.0f) step *= 2;
    EXPECT_EQ(step, clip->MixScale());
    ASSERT_EQ(clip->MixFrames() * clip->Channels(), static_cast<std::int64_t>(whole.audio.samples.size()));

    auto stream = engine::ClipStream::Open(clip);
    ASSERT_NE(stream, nullptr);
    const int channels = clip->Channels();
    const std::int64_t frames = clip->MixFrames();
    // Once round and ten seconds into the next, in the mixer's callback-sized reads.
    std::int64_t mismatches = 0, firstMismatch = -1;
    for (std::int64_t played = 0, position = 0; played < frames + 441000;) {
        int got = 0;
        const std::int16_t* p = stream->Read(position, 1024, got);
        for (std::int64_t i = 0; i < static_cast<std::int64_t>(got) * channels; ++i) {
            const std::size_t at = static_cast<std::size_t>(position * channels + i);
            if (p[i] != engine::ToSixteenBitSteps(whole.audio.samples[at], step) && mismatches++ == 0)
                firstMismatch = position + i / channels;
        }
        played += got;
        position = (position + got) % frames;
    }
    EXPECT_EQ(mismatches, 0) << "first at frame " << firstMismatch;
}
