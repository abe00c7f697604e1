/*
 * Encodes generated signals to Ogg Vorbis in memory and checks what the decoder returns: frame
 * count, rate, channel layout and closeness to the source. It then damages a good stream in
 * several ways and expects a specific reason for each, first from the decoder itself and then in
 * the log line written when AudioClip refuses the same bytes. The last test follows a good file
 * through AudioClip to its length at the mixer's rate.
 */
#include "engine/audio/OggVorbisDecoder.h"

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Root mean square difference over the middle of two equally long signals (the codec's edges are
// allowed to ring).
double RmsError(const std::vector<float>& a, const std::vector<float>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    double sum = 0;
    std::size_t count = 0;
    // Skips a tenth at each end: for 22050 samples it compares indices 2205 to 19844. Interleaved
    // channels are averaged together.
    for (std::size_t i = n / 10; i < n - n / 10; ++i, ++count) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum / static_cast<double>(count));
}

}  // namespace

TEST(OggVorbisDecoder, DecodesTheExactSampleCountRateAndChannels) {
    struct Case {
        int channels;
        int rate;
        std::int64_t frames;
    };
    for (const Case& c : {Case{1, 44100, 22050}, Case{2, 22050, 12345}, Case{1, 48000, 4800}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.channels << " ch, " << c.rate << " Hz, " << c.frames << " frames");
        const std::vector<float> signal = Sine(440, c.rate, c.frames, c.channels);
        const Bytes ogg = EncodeVorbis(signal, c.channels, c.rate);
        ASSERT_FALSE(ogg.empty());
        const DecodeResult r = OggVorbisDecoder::Decode(ogg);
        ASSERT_TRUE(r.Ok()) << r.error;
        EXPECT_EQ(r.audio.channels, c.channels);
        EXPECT_EQ(r.audio.frequency, c.rate);
        // Frames are counted per channel, so the stereo case expects 12345 and not 24690. The
        // count must be exact although the codec works in blocks.
        EXPECT_EQ(r.audio.Frames(), c.frames);
        // Lossy, but the tone survives: the error is small next to the signal's own level (0.35 RMS).
        EXPECT_LT(RmsError(r.audio.samples, signal), 0.03);
    }
}

TEST(OggVorbisDecoder, KeepsTheChannelsApart) {
    const std::vector<float> signal = Sine(300, 44100, 8820, 2);  // right channel at half level
    const DecodeResult r = OggVorbisDecoder::Decode(EncodeVorbis(signal, 2, 44100));
    ASSERT_TRUE(r.Ok()) << r.error;
    // Sums of absolute values, since a plain sum of a tone cancels out. Swapped channels would
    // give a ratio near 2, and channels blended together a ratio near 1.
    double left = 0, right = 0;
    for (std::int64_t i = 0; i < r.audio.Frames(); ++i) {
        left += std::abs(r.audio.samples[static_cast<std::size_t>(2 * i)]);
        right += std::abs(r.audio.samples[static_cast<std::size_t>(2 * i + 1)]);
    }
    EXPECT_NEAR(right / left, 0.5, 0.05);
}

TEST(OggVorbisDecoder, RefusesDamagedStreams) {
    // Noise does not compress, so the audio fills many pages after the headers.
    std::vector<float> noise(44100 * 2);
    // A fixed seed gives the same noise on each run, so the cuts below fall in the same places.
    unsigned seed = 1;
    for (float& x : noise) {
        seed = seed * 1103515245u + 12345u;
        x = static_cast<float>((seed >> 9) & 0xFFFF) / 65536.0f - 0.5f;
    }
    const Bytes good = EncodeVorbis(noise, 1, 44100);
    ASSERT_GT(good.size(), 10000u);
    ASSERT_TRUE(OggVorbisDecoder::Decode(good).Ok());

    const Bytes cutInPage(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() * 2 / 3));
    // 20 bytes is less than the fixed 27-byte Ogg page header.
    const Bytes cutInHeader(good.begin(), good.begin() + 20);
    // Cut right after a whole page: every page is complete, but the stream never ends.
    Bytes cutAtPage;
    {
        std::size_t pos = 0, lastWhole = 0;
        while (pos + 27 <= good.size()) {
            std::size_t body = 0;
            // Byte 26 of a page header holds the number of segments, and that many length bytes
            // follow it. Their sum is the body size, so a page with one segment of ten bytes takes
            // 27 + 1 + 10 = 38 bytes.
            for (int i = 0; i < good[pos + 26]; ++i) body += good[pos + 27 + static_cast<std::size_t>(i)];
            pos += 27 + good[pos + 26] + body;
            // Not updated when pos reaches the end of the file, so lastWhole stays at the start of
            // the final page, and the cut drops exactly that page with its end-of-stream mark.
            if (pos < good.size()) lastWhole = pos;
        }
        cutAtPage.assign(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(lastWhole));
    }
    // Bytes changed inside a page fail its checksum: a hole in the audio, or no first header.
    Bytes garbledAudio = good;
    // XOR with a nonzero value changes each byte whatever it held, so the damage cannot turn out
    // to be a no-op.
    for (std::size_t i = good.size() / 2; i < good.size() / 2 + 64; ++i) garbledAudio[i] ^= 0x5A;
    Bytes garbledHeader = good;
    for (std::size_t i = 30; i < 50; ++i) garbledHeader[i] ^= 0xFF;
    // The first page's full size by the same sum as above, which is also the offset of the second
    // page and the byte number expected in the error text.
    const std::size_t secondPage = 27 + good[26] + [&] {
        std::size_t body = 0;
        for (int i = 0; i < good[26]; ++i) body += good[27 + static_cast<std::size_t>(i)];
        return body;
    }();
    Bytes brokenSecondPage = good;
    // Turns the page marker "OggS" into "OgxS".
    brokenSecondPage[secondPage + 2] = 'x';
    Bytes notVorbis(27 + 1 + 10, 0);
    std::memcpy(notVorbis.data(), "OggS", 4);
    notVorbis[5] = 0x06;  // one page that opens and closes a stream
    notVorbis[26] = 1;
    notVorbis[27] = 10;  // of ten zero bytes

    struct Case {
        const char* name;
        Bytes bytes;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"cut inside a page", cutInPage, "file ends inside an Ogg page (truncated)"},
        {"cut inside the first page header", cutInHeader, "file ends inside an Ogg page header (truncated)"},
        {"cut between pages", cutAtPage, "Ogg stream does not end (truncated)"},
        {"garbled audio data", garbledAudio, "damaged Ogg data"},
        {"garbled first header", garbledHeader, "not an Ogg Vorbis stream"},
        {"page marker overwritten", brokenSecondPage,
         "damaged Ogg page at byte " + std::to_string(secondPage)},
        {"an Ogg stream that is not Vorbis", notVorbis, "not an Ogg Vorbis stream"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OggVorbisDecoder::Decode(c.bytes).error, c.reason);
        // Made after the direct Decode call and anew for each case, so the single line expected
        // below comes from the load alone.
        LogCapture log;
        EXPECT_EQ(AudioClip::LoadFromMemory(c.bytes, "Sounds/BackgroundMusic"), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, "AudioClip: cannot load \"Sounds/BackgroundMusic\": " + c.reason);
    }
}

TEST(AudioClip, OggClipIsConvertedToTheMixerRateWithItsExactLength) {
    const auto clip = AudioClip::LoadFromMemory(EncodeVorbis(Sine(440, 22050, 17640), 1, 22050), "intro");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Samples(), 17640);
    EXPECT_FLOAT_EQ(clip->Length(), 0.8f);
    // Frequency and Samples describe the file, while MixFrames counts frames after conversion:
    // 17640 * 44100 / 22050 = 35280. Padding left by the codec or the resampler would show here.
    EXPECT_EQ(clip->MixFrames(), 35280);
}
