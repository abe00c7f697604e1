#include "engine/audio/ClipStream.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AudioTestSupport.h"
#include "engine/audio/OggVorbisDecoder.h"
#include "engine/audio/SampleSteps.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Just long enough to stream, and not a whole number of chunks.
const std::int64_t kFrames =
    static_cast<std::int64_t>(AudioClip::StreamFromSeconds * Mixer::SampleRate) + ClipStream::ChunkFrames / 3;

// A rising tone with a little noise on it: no two stretches alike, so a frame from the wrong place
// shows, and the end does not match the start, so a wrong loop seam shows too.
std::vector<float> Sweep(std::int64_t frames, int channels) {
    std::vector<float> s(static_cast<std::size_t>(frames * channels));
    unsigned seed = 7;
    double phase = 0;
    for (std::int64_t i = 0; i < frames; ++i) {
        phase +=
            2.0 * std::numbers::pi * (200.0 + 1800.0 * static_cast<double>(i) / frames) / Mixer::SampleRate;
        for (int c = 0; c < channels; ++c) {
            seed = seed * 1103515245u + 12345u;
            const double noise = static_cast<double>((seed >> 9) & 0xFFFF) / 65536.0 - 0.5;
            s[static_cast<std::size_t>(i * channels + c)] =
                static_cast<float>((c == 0 ? 0.4 : 0.2) * std::sin(phase + c) + 0.05 * noise);
        }
    }
    return s;
}

// The encoded sweep, made once per channel count (encoding takes a while).
const Bytes& LongOgg(int channels) {
    static const Bytes mono = EncodeVorbis(Sweep(kFrames, 1), 1, Mixer::SampleRate, 0.3f);
    static const Bytes stereo = EncodeVorbis(Sweep(kFrames, 2), 2, Mixer::SampleRate, 0.3f);
    return channels == 1 ? mono : stereo;
}

// What the whole-file decoder makes of the bytes, in the 16-bit steps a clip from a file plays.
std::vector<std::int16_t> WholeSteps(const Bytes& ogg) {
    const DecodeResult whole = OggVorbisDecoder::Decode(ogg);
    EXPECT_TRUE(whole.Ok()) << whole.error;
    std::vector<std::int16_t> steps(whole.audio.samples.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        steps[i] = ToSixteenBitSteps(whole.audio.samples[i], kSixteenBitStep);
    return steps;
}

// A clip decoded whole at load that holds exactly these steps: a 16-bit WAV file of them.
std::shared_ptr<AudioClip> WholeClipOf(const std::vector<std::int16_t>& steps, int channels) {
    Bytes data;
    for (std::int16_t v : steps) PutU16(data, static_cast<std::uint16_t>(v));
    return AudioClip::LoadFromMemory(
        Riff({Chunk("fmt ", FmtBody(1, channels, Mixer::SampleRate, 16)), Chunk("data", data)}), "whole");
}

std::shared_ptr<AudioClip> StreamedClip(int channels) {
    auto clip = AudioClip::LoadFromMemory(LongOgg(channels), "music");
    EXPECT_NE(clip, nullptr);
    EXPECT_TRUE(clip && clip->Streamed());
    return clip;
}

// Reads `count` frames from `position` on in reads of the given sizes (cycled); all frames in a row.
std::vector<std::int16_t> ReadRun(ClipStream& stream, int channels, std::int64_t position, std::int64_t count,
                                  const std::vector<int>& sizes) {
    std::vector<std::int16_t> out;
    for (std::size_t r = 0; count > 0; ++r) {
        int got = 0;
        const std::int16_t* p = stream.Read(
            position, static_cast<int>(std::min<std::int64_t>(sizes[r % sizes.size()], count)), got);
        EXPECT_GE(got, 1);
        out.insert(out.end(), p, p + static_cast<std::ptrdiff_t>(got) * channels);
        position += got;
        count -= got;
    }
    return out;
}

std::vector<std::int16_t> Slice(const std::vector<std::int16_t>& steps, int channels, std::int64_t from,
                                std::int64_t count) {
    return {steps.begin() + from * channels, steps.begin() + (from + count) * channels};
}

// Mixes `frames` frames in blocks of the given sizes (cycled).
std::vector<float> Render(Mixer& mixer, std::int64_t frames, const std::vector<int>& blocks) {
    std::vector<float> out(static_cast<std::size_t>(frames) * Mixer::OutputChannels);
    std::int64_t done = 0;
    for (std::size_t b = 0; done < frames; ++b) {
        const int n = static_cast<int>(std::min<std::int64_t>(blocks[b % blocks.size()], frames - done));
        mixer.Render(out.data() + done * Mixer::OutputChannels, n);
        done += n;
    }
    return out;
}

// Index of the first output sample where two renders differ, or -1.
std::int64_t FirstDifference(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return static_cast<std::int64_t>(i);
    }
    return -1;
}

}  // namespace

TEST(StreamedClip, OnlyLongOggAtTheMixerRateStreamsAndItKeepsTheFileNotTheSamples) {
    struct Case {
        const char* name;
        int channels;
        int rate;
        double seconds;
        bool streams;
    };
    const double enough = AudioClip::StreamFromSeconds + 0.1;
    for (const Case& c :
         {Case{"long mono", 1, 44100, enough, true}, Case{"long stereo", 2, 44100, enough, true},
          Case{"short", 1, 44100, AudioClip::StreamFromSeconds - 0.5, false},
          Case{"long at another rate", 1, 22050, enough, false}}) {
        SCOPED_TRACE(c.name);
        const auto frames = static_cast<std::int64_t>(c.seconds * c.rate);
        const Bytes ogg = EncodeVorbis(Sine(330, c.rate, frames, c.channels), c.channels, c.rate, 0.0f);
        const auto clip = AudioClip::LoadFromMemory(ogg, "music");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Streamed(), c.streams);
        EXPECT_EQ(clip->Samples(), frames);
        EXPECT_EQ(clip->Frequency(), c.rate);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_DOUBLE_EQ(clip->Length(), static_cast<float>(static_cast<double>(frames) / c.rate));
        if (c.streams) {
            EXPECT_EQ(clip->MixFrames(), frames);
            EXPECT_EQ(clip->MemoryBytes(), ogg.size());
        } else {
            EXPECT_GE(clip->MemoryBytes(), static_cast<std::size_t>(clip->MixFrames() * c.channels * 2));
        }
    }
}

TEST(ClipStream, ReadsInAnyStepsGiveTheWholeFileDecodersFramesAndLoopBackExactly) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << channels << " channels");
        const auto clip = StreamedClip(channels);
        ASSERT_NE(clip, nullptr);
        const std::vector<std::int16_t> whole = WholeSteps(LongOgg(channels));
        ASSERT_EQ(static_cast<std::int64_t>(whole.size()), kFrames * channels);
        auto stream = ClipStream::Open(clip);
        ASSERT_NE(stream, nullptr);

        EXPECT_EQ(ReadRun(*stream, channels, 0, kFrames, {1000, 1, ClipStream::ChunkFrames, 333}), whole);
        EXPECT_EQ(stream->Seeks(), 0) << "playing straight through never moves the decoder";
        // Round again, as a loop does.
        EXPECT_EQ(ReadRun(*stream, channels, 0, 3 * ClipStream::ChunkFrames, {1024}),
                  Slice(whole, channels, 0, 3 * ClipStream::ChunkFrames));
        EXPECT_EQ(stream->Seeks(), 1);
    }
}

TEST(ClipStream, ReadsFromAnyPositionAreSampleExact) {
    const int channels = 2;
    const auto clip = StreamedClip(channels);
    ASSERT_NE(clip, nullptr);
    const std::vector<std::int16_t> whole = WholeSteps(LongOgg(channels));
    auto stream = ClipStream::Open(clip);
    ASSERT_NE(stream, nullptr);
    const std::int64_t chunk = ClipStream::ChunkFrames;
    // Backwards and forwards, on and around chunk edges and the ends.
    for (std::int64_t position : {kFrames / 2, chunk - 1, chunk, chunk + 1, kFrames - 1, std::int64_t{0},
                                  kFrames - 5000, std::int64_t{12345}, 7 * chunk + 17, std::int64_t{1}}) {
        SCOPED_TRACE(position);
        const std::int64_t count = std::min<std::int64_t>(5000, kFrames - position);
        EXPECT_EQ(ReadRun(*stream, channels, position, count, {700}),
                  Slice(whole, channels, position, count));
    }
    int got = 0;
    stream->Read(kFrames - 10, 1000, got);
    EXPECT_EQ(got, 10) << "a read never runs past the clip's end";
}

TEST(Mixer, AStreamedLoopSoundsExactlyLikeTheSameSoundDecodedWholeAcrossTheLoopPoint) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << channels << " channels");
        const auto whole = WholeClipOf(WholeSteps(LongOgg(channels)), channels);
        ASSERT_NE(whole, nullptr);
        ASSERT_FALSE(whole->Streamed());
        const auto streamed = StreamedClip(channels);
        ASSERT_NE(streamed, nullptr);
        ASSERT_EQ(streamed->MixFrames(), whole->MixFrames());

        std::vector<float> outputs[2];
        int i = 0;
        for (const auto& clip : {whole, streamed}) {
            Mixer mixer;
            const auto id = mixer.CreateVoice(nullptr);
            mixer.SetClip(id, clip);
            mixer.SetLoop(id, true);
            mixer.SetGain(id, 0.6f);
            mixer.Schedule(id, 100);
            // Twice round and a bit, in the sizes an SDL device and the virtual device ask for.
            outputs[i++] = Render(mixer, 100 + 2 * kFrames + 3000, {1024, 4096, 777});
            EXPECT_EQ(mixer.Status(id).state, VoiceState::Playing);
        }
        EXPECT_EQ(FirstDifference(outputs[0], outputs[1]), -1);
        // And it is sound, not two silences.
        EXPECT_NE(outputs[1][2 * (100 + kFrames + 500)], 0.0f);
    }
}

TEST(Mixer, StreamedVoicesSeekSkipStopRestartAndShareAClipEachAtItsOwnPlace) {
    const int channels = 2;
    const auto whole = WholeClipOf(WholeSteps(LongOgg(channels)), channels);
    const auto streamed = StreamedClip(channels);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(streamed, nullptr);
    // The same story for both clips: two voices on the clip, one seeking, stopping and starting again.
    auto play = [](const std::shared_ptr<AudioClip>& clip) {
        Mixer mixer;
        const auto a = mixer.CreateVoice(nullptr);
        const auto b = mixer.CreateVoice(nullptr);
        mixer.SetClip(a, clip);
        mixer.SetClip(b, clip);
        mixer.Schedule(a, 0);
        mixer.Schedule(b, 10000, 50000);
        std::vector<float> out = Render(mixer, 30000, {1024});
        mixer.Seek(a, 200000);
        auto more = Render(mixer, 20000, {4096});
        out.insert(out.end(), more.begin(), more.end());
        mixer.Advance(70000);  // unheard, as on a virtual device that does not record
        more = Render(mixer, 3000, {1024});
        out.insert(out.end(), more.begin(), more.end());
        mixer.Stop(b);
        more = Render(mixer, 5000, {512});
        out.insert(out.end(), more.begin(), more.end());
        mixer.Schedule(b, mixer.Frame() + 300);
        more = Render(mixer, 20000, {1024, 333});
        out.insert(out.end(), more.begin(), more.end());
        return out;
    };
    const std::vector<float> expected = play(whole);
    const std::vector<float> got = play(streamed);
    EXPECT_EQ(FirstDifference(expected, got), -1);
}

TEST(Mixer, StreamedVoicesChangeHandsSafelyWhileAnotherThreadMixes) {
    // As with a sound card: one thread mixes all the time while the game starts, seeks, stops,
    // swaps and drops voices of the streamed clip (under the sanitizers a stream freed or replaced
    // under the mixing thread shows).
    const auto streamed = StreamedClip(2);
    ASSERT_NE(streamed, nullptr);
    const auto other = RampClip("ramp", 5000);
    Mixer mixer;
    std::atomic<bool> done{false};
    std::atomic<int> blocks{0};
    std::thread card([&] {
        std::vector<float> block(256 * Mixer::OutputChannels);
        while (!done) {
            mixer.Render(block.data(), 256);
            ++blocks;
        }
    });
    for (int round = 0; round < 200; ++round) {
        const auto id = mixer.CreateVoice(nullptr);
        mixer.SetClip(id, streamed);
        mixer.SetLoop(id, true);
        mixer.Schedule(id, 0, (round * 7919) % kFrames);
        mixer.Seek(id, (round * 104729) % kFrames);
        if (round % 3 == 0) mixer.SetClip(id, other);
        if (round % 5 == 0) mixer.Stop(id);
        if (round % 2 == 0) mixer.DestroyVoice(id);
    }
    while (blocks < 100) std::this_thread::yield();
    done = true;
    card.join();

    // Afterwards the voices still play what they should: one of them, restarted at a known place.
    const std::vector<std::int16_t> whole = WholeSteps(LongOgg(2));
    mixer.StopAll();
    const auto id = mixer.CreateVoice(nullptr);
    mixer.SetClip(id, streamed);
    mixer.Schedule(id, mixer.Frame(), 54321);
    std::vector<float> out(2 * 64);
    mixer.Render(out.data(), 64);
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(out[static_cast<std::size_t>(i)],
                  float(whole[static_cast<std::size_t>(54321 * 2 + i)]) * kSixteenBitStep)
            << i;
}

TEST(StreamedClip, ALongFileWithGarbledSoundIsRefusedAtLoadWithTheReason) {
    Bytes garbled = LongOgg(1);
    for (std::size_t i = garbled.size() / 2; i < garbled.size() / 2 + 64; ++i) garbled[i] ^= 0x5A;
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadFromMemory(garbled, "Sounds/BackgroundMusic"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "AudioClip: cannot load \"Sounds/BackgroundMusic\": damaged Ogg data");
}
