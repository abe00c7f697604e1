#include "engine/audio/AudioClip.h"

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

DecodeResult Decode(std::span<const unsigned char> bytes) {
    if (bytes.empty()) return DecodeResult::Fail("the file is empty");
    if (bytes.size() >= 4 && (std::memcmp(bytes.data(), "RIFF", 4) == 0 || std::memcmp(bytes.data(), "RIFX", 4) == 0)) {
        return WavDecoder::Decode(bytes);
    }
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return OggVorbisDecoder::Decode(bytes);
    return DecodeResult::Fail("unknown audio format (neither WAV nor Ogg Vorbis)");
}

}  // namespace

AudioClip::AudioClip(Key, std::string name, std::vector<float> mixData, int channels, int frequency,
                     std::int64_t samples)
    : _mixData(std::move(mixData)), _channels(channels), _frequency(frequency), _samples(samples) {
    SetName(std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, std::vector<float> samples, int channels, int frequency) {
    const std::int64_t frames = static_cast<std::int64_t>(samples.size()) / channels;
    // At the mixer's rate the samples are kept as they are: a copy beside them would double the
    // memory of a long clip (the music) while it loads.
    std::vector<float> mix = frequency == Mixer::SampleRate
                                 ? std::move(samples)
                                 : Resampler::Convert(samples, channels, frequency, Mixer::SampleRate);
    return std::make_shared<AudioClip>(Key{}, std::move(name), std::move(mix), channels, frequency, frames);
}

namespace {

std::shared_ptr<AudioClip> Load(std::span<const unsigned char> bytes, std::string name, const std::string& where) {
    DecodeResult decoded = Decode(bytes);
    if (!decoded.Ok()) {
        LogFailure(where, decoded.error);
        return nullptr;
    }
    DecodedAudio& a = decoded.audio;
    if (Resampler::ConvertedFrames(a.Frames(), a.frequency, Mixer::SampleRate) == 0) {
        LogFailure(where, "the sound is shorter than one sample at the mixer's rate");
        return nullptr;
    }
    return AudioClip::Create(std::move(name), std::move(a.samples), a.channels, a.frequency);
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogFailure(path, "cannot open the file");
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        LogFailure(path, "cannot read the file");
        return nullptr;
    }
    return Load(bytes, std::filesystem::path(path).stem().string(), path);
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(const std::vector<unsigned char>& bytes, std::string name) {
    return LoadFromMemory(std::span<const unsigned char>(bytes), std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::span<const unsigned char> bytes, std::string name) {
    const std::string where = name;
    return Load(bytes, std::move(name), where);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels, int frequency) {
    if (channels < 1 || channels > 2 || frequency <= 0 || samples.empty() || samples.size() % channels != 0) {
        return nullptr;
    }
    const auto frames = static_cast<std::int64_t>(samples.size()) / channels;
    if (Resampler::ConvertedFrames(frames, frequency, Mixer::SampleRate) == 0) return nullptr;
    return Make(std::move(name), std::move(samples), channels, frequency);
}

std::string FieldToJson(const std::shared_ptr<AudioClip>& clip) { return clip ? JsonQuote(clip->Name()) : "null"; }

}  // namespace engine
