/*
 * Turns WAV or Ogg Vorbis bytes, or samples made in code, into clips at the mixer's rate. Loads
 * from files and memory meet in Load, which offers the bytes to Stream first and otherwise decodes
 * them whole and hands the samples to Make; Create goes straight to Make. Make checks the samples,
 * resamples them if needed and selects 16-bit or float storage. Stream and Make return null
 * without logging, so the load functions report the reasons.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/Mixer.h"
#include "engine/audio/OggVorbisDecoder.h"
#include "engine/audio/Resampler.h"
#include "engine/audio/WavDecoder.h"
#include "engine/core/FieldJson.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

void LogFailure(const std::string& where, const std::string& why) {
    Log::Error("AudioClip: cannot load \"" + where + "\": " + why);
}

// Chooses the decoder by the first four bytes, not by a file extension. The size tests keep memcmp
// inside the buffer; input of one to three bytes ends at the unknown format error.
DecodeResult Decode(std::span<const unsigned char> bytes) {
    if (bytes.empty()) return DecodeResult::Fail("the file is empty");
    if (bytes.size() >= 4 &&
        (std::memcmp(bytes.data(), "RIFF", 4) == 0 || std::memcmp(bytes.data(), "RIFX", 4) == 0)) {
        return WavDecoder::Decode(bytes);
    }
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return OggVorbisDecoder::Decode(bytes);
    return DecodeResult::Fail("unknown audio format (neither WAV nor Ogg Vorbis)");
}

}  // namespace

AudioClip::AudioClip(Key, std::string name, std::vector<float>&& mixData, bool sixteenBit, int channels,
                     int frequency, std::int64_t samples)
    : _channels(channels), _frequency(frequency), _samples(samples) {
    SetName(std::move(name));
    if (!sixteenBit) {
        _mixFloat = std::move(mixData);
        return;
    }
    // The step is the smallest power of two at which the loudest sample still fits.
    float high = 0.0f, low = 0.0f;
    for (float v : mixData) high = std::max(high, v), low = std::min(low, v);
    // Doubles the step until both extremes fit. A peak of 1.5 exceeds 32767 steps of 2^-15 (about
    // 0.99997), so the step becomes 2^-14, which reaches about 1.99994. The range is lopsided:
    // -1.0 fits at 2^-15, but exactly 1.0 already needs the doubling. Silence keeps the initial
    // step.
    while ((high > _mixScale * 32767.0f || low < _mixScale * -32768.0f) && _mixScale < 1.0f)
        _mixScale *= 2.0f;
    _mix16.resize(mixData.size());
    for (std::size_t i = 0; i < mixData.size(); ++i) _mix16[i] = ToSixteenBitSteps(mixData[i], _mixScale);
    // mixData refers to the caller's vector, so its memory would otherwise last until the caller
    // returns; swapping with an empty vector frees it, which clear() need not do.
    std::vector<float>().swap(mixData);
}

// The frequency is not a parameter because Stream accepts only sound at the mixer's rate. Both
// sample vectors stay empty, and the non-empty _encoded marks the clip as streamed.
AudioClip::AudioClip(Key, std::string name, std::vector<unsigned char>&& encoded, int channels,
                     std::int64_t samples)
    : _encoded(std::move(encoded)), _channels(channels), _frequency(Mixer::SampleRate), _samples(samples) {
    SetName(std::move(name));
}

// Null is not an error here: it sends Load on to decode the whole file. A sound of exactly
// StreamFromSeconds is streamed.
std::shared_ptr<AudioClip> AudioClip::Stream(std::span<const unsigned char> bytes, const std::string& name) {
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return nullptr;
    const OggVorbisInfo info = OggVorbisDecoder::Inspect(bytes);
    // Anything odd goes to the whole-file decoder, which says what is wrong.
    if (!info.Ok() || info.frequency != Mixer::SampleRate ||
        info.frames < static_cast<std::int64_t>(StreamFromSeconds * Mixer::SampleRate)) {
        return nullptr;
    }
    // The span does not own its bytes, so the clip takes a copy that outlives the caller's buffer.
    return std::make_shared<AudioClip>(Key{}, name, std::vector<unsigned char>(bytes.begin(), bytes.end()),
                                       info.channels, info.frames);
}

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, std::vector<float> samples, int channels,
                                           int frequency, bool sixteenBit) {
    // The channel range is tested before the remainder, which keeps zero from being a divisor.
    // Stereo data with 7 samples is refused because its last frame is incomplete.
    if (channels < 1 || channels > 2 || frequency <= 0 || samples.empty() || samples.size() % channels != 0) {
        return nullptr;
    }
    if (Resampler::ConvertedFrames(static_cast<std::int64_t>(samples.size()) / channels, frequency,
                                   Mixer::SampleRate) == 0) {
        return nullptr;
    }
    // Counted before resampling, since Samples() and Length() describe the stored sound: 88200
    // stereo samples are 44100 frames, whatever the mixer's rate.
    const std::int64_t frames = static_cast<std::int64_t>(samples.size()) / channels;
    // Sound already at the mixer's rate is converted where it lies, not copied first (a minute of
    // music is tens of megabytes as floats).
    if (frequency != Mixer::SampleRate) {
        std::vector<float> mix = Resampler::Convert(samples, channels, frequency, Mixer::SampleRate);
        // Frees the source samples before the constructor allocates its 16-bit copy, so that all
        // three buffers are not held together.
        std::vector<float>().swap(samples);
        return std::make_shared<AudioClip>(Key{}, std::move(name), std::move(mix), sixteenBit, channels,
                                           frequency, frames);
    }
    return std::make_shared<AudioClip>(Key{}, std::move(name), std::move(samples), sixteenBit, channels,
                                       frequency, frames);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::span<const unsigned char> bytes, std::string name,
                                           const std::string& where) {
    if (auto streamed = Stream(bytes, name)) return streamed;
    DecodeResult decoded = Decode(bytes);
    if (!decoded.Ok()) {
        LogFailure(where, decoded.error);
        return nullptr;
    }
    DecodedAudio& a = decoded.audio;
    // Make repeats this test but returns null silently; testing here first gives the failure its
    // log line.
    if (Resampler::ConvertedFrames(a.Frames(), a.frequency, Mixer::SampleRate) == 0) {
        LogFailure(where, "the sound is shorter than one sample at the mixer's rate");
        return nullptr;
    }
    return Make(std::move(name), std::move(a.samples), a.channels, a.frequency, /*sixteenBit=*/true);
}

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogFailure(path, "cannot open the file");
        return nullptr;
    }
    // The extra parentheses around the first argument stop this from being parsed as a function
    // declaration. An empty file gives an empty vector, which Decode reports.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        LogFailure(path, "cannot read the file");
        return nullptr;
    }
    return Load(bytes, std::filesystem::path(path).stem().string(), path);
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(const std::vector<unsigned char>& bytes,
                                                     std::string name) {
    return LoadFromMemory(std::span<const unsigned char>(bytes), std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::span<const unsigned char> bytes, std::string name) {
    // Copied first because `name` is moved into Load's parameter, while the log line still needs
    // the text.
    const std::string where = name;
    return Load(bytes, std::move(name), where);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    return Make(std::move(name), std::move(samples), channels, frequency, /*sixteenBit=*/false);
}

std::string FieldToJson(const std::shared_ptr<AudioClip>& clip) {
    return clip ? JsonQuote(clip->Name()) : "null";
}

}  // namespace engine
