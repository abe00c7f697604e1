/*
 * Feeds hand-built RIFF files to WavDecoder::Decode and AudioClip and checks the samples, or the
 * exact reason for refusing. Valid files come from Riff, Chunk and the fmt body builders, with Le,
 * Floats and Doubles packing sample values into bytes. DamagedFiles supplies one table to two
 * tests: the decoder must return the reason as its error, and the clip loader must return null and
 * log the reason in a single line. Other clip tests cover length, resampled frame counts, naming,
 * files on disk and argument checks.
 */
#include "engine/audio/WavDecoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "AudioTestSupport.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

using namespace engine;
using namespace engine::testing;

namespace {

// One row of the format table: the body of the fmt chunk, the raw data bytes and the floats they
// must decode to. A tolerance of 0 asks for exact equality, used where the file already holds
// 32-bit floats.
struct FormatCase {
    const char* name;
    Bytes fmt;
    Bytes data;
    int channels;
    std::vector<float> expected;  // interleaved
    float tolerance;
};

// Packs the low bytesEach bytes of every value, lowest byte first: 0x7FFFFF with 3 becomes FF FF
// 7F. Negative samples are passed as their two's complement bit pattern, such as 0xC000 for
// -16384.
Bytes Le(std::initializer_list<std::uint32_t> values, int bytesEach) {
    Bytes b;
    for (std::uint32_t v : values) {
        for (int i = 0; i < bytesEach; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    return b;
}

Bytes Floats(std::initializer_list<float> values) {
    Bytes b;
    for (float f : values) {
        std::uint32_t u;
        // Copies the bit pattern; a cast would convert the value and turn 0.75 into 0.
        std::memcpy(&u, &f, sizeof u);
        PutU32(b, u);
    }
    return b;
}

Bytes Doubles(std::initializer_list<double> values) {
    Bytes b;
    for (double d : values) {
        std::uint64_t u;
        std::memcpy(&u, &d, sizeof u);
        PutU32(b, static_cast<std::uint32_t>(u));
        PutU32(b, static_cast<std::uint32_t>(u >> 32));
    }
    return b;
}

}  // namespace

TEST(WavDecoder, ReadsEverySupportedSampleFormat) {
    // Integer samples are divided by the magnitude of their most negative value, so that value
    // gives exactly -1 and the largest positive one stays just below 1. 8-bit data is unsigned
    // with its middle at 128: 64 gives (64 - 128) / 128 = -0.5. The 24-bit value 0xFFFFFF is -1
    // and must come out as -1 / 8388608, which fails if the sign bit is not extended.
    const std::vector<FormatCase> cases = {
        {"8-bit unsigned mono",
         FmtBody(1, 1, 8000, 8),
         {0, 128, 255, 64},
         1,
         {-1.0f, 0.0f, 127 / 128.0f, -0.5f},
         1e-6f},
        {"16-bit mono",
         FmtBody(1, 1, 22050, 16),
         Le({0x8000, 0x0000, 0x7FFF, 0xC000}, 2),
         1,
         {-1.0f, 0.0f, 32767 / 32768.0f, -0.5f},
         1e-6f},
        {"16-bit stereo",
         FmtBody(1, 2, 44100, 16),
         Le({0x4000, 0xC000, 0x2000, 0xE000}, 2),
         2,
         {0.5f, -0.5f, 0.25f, -0.25f},
         1e-6f},
        {"24-bit mono",
         FmtBody(1, 1, 48000, 24),
         Le({0x800000, 0x400000, 0xFFFFFF, 0x7FFFFF}, 3),
         1,
         {-1.0f, 0.5f, -1 / 8388608.0f, 8388607 / 8388608.0f},
         1e-7f},
        {"32-bit int stereo",
         FmtBody(1, 2, 32000, 32),
         Le({0x80000000u, 0x40000000u, 0xC0000000u, 0}, 4),
         2,
         {-1.0f, 0.5f, -0.5f, 0.0f},
         1e-7f},
        {"32-bit float mono",
         FmtBody(3, 1, 44100, 32),
         Floats({0.75f, -0.125f, 1.0f}),
         1,
         {0.75f, -0.125f, 1.0f},
         0.0f},
        {"64-bit float mono", FmtBody(3, 1, 44100, 64), Doubles({0.3, -0.9}), 1, {0.3f, -0.9f}, 1e-7f},
        {"extensible 16-bit stereo",
         ExtensibleFmtBody(1, 2, 44100, 16),
         Le({0x4000, 0xC000}, 2),
         2,
         {0.5f, -0.5f},
         1e-6f},
        {"extensible float mono",
         ExtensibleFmtBody(3, 1, 96000, 32),
         Floats({-0.25f, 0.5f}),
         1,
         {-0.25f, 0.5f},
         0.0f},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = Riff({Chunk("fmt ", c.fmt), Chunk("data", c.data)});
        const DecodeResult r = WavDecoder::Decode(file);
        ASSERT_TRUE(r.Ok()) << r.error;
        EXPECT_EQ(r.audio.channels, c.channels);
        EXPECT_EQ(r.audio.Frames(), static_cast<std::int64_t>(c.expected.size()) / c.channels);
        ASSERT_EQ(r.audio.samples.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(r.audio.samples[i], c.expected[i], c.tolerance) << i;
    }
}

TEST(WavDecoder, KeepsTheRateOfTheFile) {
    // Decoding does not resample: the file's own rate is reported, and conversion to the mixer's
    // rate shows up in the clip's MixFrames.
    for (int rate : {8000, 11025, 22050, 32000, 44100, 48000, 96000}) {
        const DecodeResult r = WavDecoder::Decode(Wav16({0.1f, 0.2f}, 1, rate));
        ASSERT_TRUE(r.Ok()) << r.error;
        EXPECT_EQ(r.audio.frequency, rate);
    }
}

TEST(WavDecoder, SkipsUnknownChunksIncludingOddSizedOnesWithTheirPadByte) {
    // The 5, 7 and 3 byte chunks are odd, and RIFF pads chunks to an even length without counting
    // the pad in the size. A reader that ignored the pad would look for the next header one byte
    // early.
    const Bytes file = Riff({Chunk("LIST", Bytes{'I', 'N', 'F', 'O', 'x'}),
                             Chunk("fmt ", FmtBody(1, 1, 44100, 16)), Chunk("junk", Bytes(7, 0xEE)),
                             Chunk("data", Le({0x4000, 0x2000}, 2)), Chunk("cue ", Bytes(3, 1))});
    const DecodeResult r = WavDecoder::Decode(file);
    ASSERT_TRUE(r.Ok()) << r.error;
    ASSERT_EQ(r.audio.samples.size(), 2u);
    EXPECT_FLOAT_EQ(r.audio.samples[0], 0.5f);
    EXPECT_FLOAT_EQ(r.audio.samples[1], 0.25f);
}

TEST(WavDecoder, EightBitMonoMayHaveAnOddDataChunk) {
    // Three sample bytes are followed by a pad byte that must not be decoded as a fourth frame.
    const Bytes file = Riff({Chunk("fmt ", FmtBody(1, 1, 8000, 8)), Chunk("data", Bytes{128, 192, 64})});
    const DecodeResult r = WavDecoder::Decode(file);
    ASSERT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.audio.Frames(), 3);
}

namespace {

struct DamagedCase {
    const char* name;
    Bytes file;
    const char* reason;
    const char* clipReason = nullptr;  // when loading a clip says it differently
};

// Builds the broken files from the parts of one good mono 16-bit file. The decoder reports a
// single reason, so a new row has to pass the checks that come before the one it targets.
std::vector<DamagedCase> DamagedFiles() {
    const Bytes fmt16 = Chunk("fmt ", FmtBody(1, 1, 44100, 16));
    const Bytes data = Chunk("data", Le({1, 2, 3, 4}, 2));
    const Bytes good = Riff({fmt16, data});
    // The RIFF size in the header still describes the full file, so losing three bytes makes it
    // point past the end.
    Bytes truncated(good.begin(), good.end() - 3);
    Bytes cutHeader(good.begin(), good.begin() + 10);
    Bytes rifx = good;
    std::memcpy(rifx.data(), "RIFX", 4);
    Bytes avi = good;
    std::memcpy(avi.data() + 8, "AVI ", 4);
    Bytes notRiff = good;
    std::memcpy(notRiff.data(), "FORM", 4);
    Bytes shortFmt = FmtBody(1, 1, 44100, 16);
    // A PCM fmt body has 16 bytes; 14 cuts off the bits per sample.
    shortFmt.resize(14);
    Bytes badGuid = ExtensibleFmtBody(1, 1, 44100, 16);
    // In the extensible layout the sub-format GUID starts at byte 24 with the format tag in its
    // first two bytes. Byte 30 lies in the fixed remainder, so the tag still says PCM while the
    // GUID as a whole is unknown.
    badGuid[30] ^= 0xFF;
    // The optional last argument of Riff and Chunk replaces the size written to the header: the
    // long data row claims 400 bytes and carries 4. The optional last argument of FmtBody sets the
    // block align. In the three-channel row, three 16-bit samples make one whole frame, so the
    // channel count is what gets refused; in the half-a-frame row, the same 6 bytes do not divide
    // into 4-byte stereo frames.
    return {
        {"empty", {}, "file is shorter than a RIFF header", "the file is empty"},
        {"cut inside the RIFF header", cutHeader, "file is shorter than a RIFF header"},
        {"not RIFF", notRiff, "not a RIFF file", "unknown audio format (neither WAV nor Ogg Vorbis)"},
        {"big-endian RIFX", rifx, "big-endian RIFX files are not supported"},
        {"RIFF but not WAVE", avi, "RIFF file is not WAVE"},
        {"truncated file", truncated, "RIFF size runs past the end of the file"},
        {"RIFF size smaller than its own header", Riff({fmt16, data}, 2), "RIFF size is too small"},
        {"data chunk longer than the file", Riff({fmt16, Chunk("data", Le({1, 2}, 2), 400)}),
         "chunk \"data\" runs past the end of the file"},
        {"fmt chunk longer than the file", Riff({Chunk("fmt ", FmtBody(1, 1, 44100, 16), 1000)}),
         "chunk \"fmt \" runs past the end of the file"},
        {"fmt chunk too short", Riff({Chunk("fmt ", shortFmt), data}), "fmt chunk is too short"},
        {"no fmt chunk", Riff({data}), "no fmt chunk"},
        {"no data chunk", Riff({fmt16}), "no data chunk"},
        {"empty data", Riff({fmt16, Chunk("data", {})}), "data chunk holds no samples"},
        {"half a frame", Riff({Chunk("fmt ", FmtBody(1, 2, 44100, 16)), Chunk("data", Le({1, 2, 3}, 2))}),
         "data chunk is not a whole number of frames"},
        {"two fmt chunks", Riff({fmt16, fmt16, data}), "more than one fmt chunk"},
        {"two data chunks", Riff({fmt16, data, data}), "more than one data chunk"},
        {"ADPCM", Riff({Chunk("fmt ", FmtBody(2, 1, 44100, 4, 1)), data}),
         "unsupported sample format (tag 2, 4 bits)"},
        {"12-bit PCM", Riff({Chunk("fmt ", FmtBody(1, 1, 44100, 12, 2)), data}),
         "unsupported sample format (tag 1, 12 bits)"},
        {"16-bit float", Riff({Chunk("fmt ", FmtBody(3, 1, 44100, 16)), data}),
         "unsupported sample format (tag 3, 16 bits)"},
        {"three channels", Riff({Chunk("fmt ", FmtBody(1, 3, 44100, 16)), Chunk("data", Le({1, 2, 3}, 2))}),
         "3 channels are not supported (mono or stereo only)"},
        {"no channels", Riff({Chunk("fmt ", FmtBody(1, 0, 44100, 16)), data}), "fmt chunk gives no channels"},
        {"zero rate", Riff({Chunk("fmt ", FmtBody(1, 1, 0, 16)), data}), "sample rate is zero"},
        {"block align off", Riff({Chunk("fmt ", FmtBody(1, 1, 44100, 16, 4)), data}),
         "block align does not match the sample format"},
        {"unknown extensible sub-format", Riff({Chunk("fmt ", badGuid), data}),
         "unknown extensible sub-format"},
    };
}

}  // namespace

TEST(WavDecoder, RefusesDamagedFilesWithTheirReason) {
    for (const DamagedCase& c : DamagedFiles()) {
        SCOPED_TRACE(c.name);
        const DecodeResult r = WavDecoder::Decode(c.file);
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(r.error, c.reason);
        EXPECT_TRUE(r.audio.samples.empty());
    }
}

TEST(AudioClip, DamagedWavGivesNothingAndOneLineNamingIt) {
    for (const DamagedCase& c : DamagedFiles()) {
        SCOPED_TRACE(c.name);
        // Created per case, so the count of one line applies to this file alone.
        LogCapture log;
        EXPECT_EQ(AudioClip::LoadFromMemory(c.file, "Sounds/broken"), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        const std::string expected = c.clipReason ? c.clipReason : c.reason;
        EXPECT_EQ(log.Lines()[0].text, "AudioClip: cannot load \"Sounds/broken\": " + expected);
    }
}

TEST(AudioClip, UnknownBytesAreNeitherWavNorOgg) {
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadFromMemory(Bytes{'I', 'D', '3', 4, 0, 0, 0}, "song"), nullptr);
    EXPECT_TRUE(
        log.Contains("AudioClip: cannot load \"song\": unknown audio format (neither WAV nor Ogg Vorbis)"));
}

TEST(AudioClip, LengthComesFromTheSampleCountAtTheFileRate) {
    // 1.2 s at 22050 Hz: 26460 frames, played as 52920 frames at the mixer's rate.
    const auto clip = AudioClip::LoadFromMemory(Wav16(Sine(440, 22050, 26460), 1, 22050), "tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "tone");
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Channels(), 1);
    // Samples counts frames at the file's rate, not the mixer's, which gives the length: 26460 /
    // 22050 = 1.2 s.
    EXPECT_EQ(clip->Samples(), 26460);
    EXPECT_FLOAT_EQ(clip->Length(), 1.2f);
    EXPECT_EQ(std::lround(clip->Length() * 1000), 1200);
    EXPECT_EQ(clip->MixFrames(), 52920);
}

TEST(AudioClip, LengthsThatDoNotDivideEvenlyStayExact) {
    struct Case {
        int rate;
        std::int64_t frames;
        std::int64_t mixFrames;
    };
    // 0.8 s at 32000; 1001 frames at 48000 (20.854... ms); one frame at 8000.
    for (const Case& c : {Case{32000, 25600, 35280}, Case{48000, 1001, 920}, Case{8000, 1, 6}}) {
        SCOPED_TRACE(c.rate);
        const auto clip =
            AudioClip::LoadFromMemory(Wav16(std::vector<float>(c.frames, 0.1f), 1, c.rate), "x");
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Samples(), c.frames);
        // Divides in double and narrows once, the same single rounding expected of Length. Both
        // sides are floats widened to double, so the comparison leaves no room for even one float
        // step.
        EXPECT_DOUBLE_EQ(clip->Length(), static_cast<float>(static_cast<double>(c.frames) / c.rate));
        EXPECT_EQ(clip->MixFrames(), c.mixFrames);
    }
}

TEST(AudioClip, LoadsFromAFileAndIsNamedAfterIt) {
    const testsupport::TempFolder dir("audio-clip");
    const std::filesystem::path path = dir / "correct3.wav";
    {
        const Bytes bytes = Wav16(Sine(440, 44100, 441, 2), 2, 44100);
        // Binary mode keeps newline translation from altering sample bytes. The inner block closes
        // the stream, flushing it before the clip is loaded.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    const auto clip = AudioClip::LoadFromFile(path.string());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "correct3");
    EXPECT_EQ(clip->Channels(), 2);
    // Frames, not values: the stereo file holds 882 values.
    EXPECT_EQ(clip->Samples(), 441);
}

TEST(AudioClip, MissingFileGivesNothingAndNamesThePath) {
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadFromFile("/nonexistent/Sounds/hello.wav"), nullptr);
    EXPECT_TRUE(
        log.Contains("AudioClip: cannot load \"/nonexistent/Sounds/hello.wav\": cannot open the file"));
}

TEST(AudioClip, TruncatedFileOnDiskGivesNothing) {
    const testsupport::TempFolder dir("audio-clip-cut");
    const std::filesystem::path path = dir / "cut.wav";
    {
        Bytes bytes = Wav16(Sine(440, 44100, 4410), 1, 44100);
        // The header at the start survives with its original size, so the cut shows as a RIFF size
        // past the end.
        bytes.resize(bytes.size() / 2);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadFromFile(path.string()), nullptr);
    EXPECT_TRUE(log.Contains("AudioClip: cannot load \"" + path.string() +
                             "\": RIFF size runs past the end of the file"));
}

TEST(AudioClip, CreateRefusesArgumentsThatMakeNoSound) {
    // In turn: no samples, three values that do not fill stereo frames, three channels, and a zero
    // rate. The accepted call at the end holds a single stereo frame.
    EXPECT_EQ(AudioClip::Create("a", {}, 1, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("b", {0.1f, 0.2f, 0.3f}, 2, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("c", {0.1f}, 3, 44100), nullptr);
    EXPECT_EQ(AudioClip::Create("d", {0.1f}, 1, 0), nullptr);
    EXPECT_NE(AudioClip::Create("e", {0.1f, 0.2f}, 2, 44100), nullptr);
}

TEST(AudioClip, FieldTextIsTheClipName) {
    // A set clip is written as a quoted JSON string, a null pointer as the bare word null.
    EXPECT_EQ(FieldToJson(ConstantClip("whistle", 0.1f, 10)), "\"whistle\"");
    EXPECT_EQ(FieldToJson(std::shared_ptr<AudioClip>()), "null");
}
