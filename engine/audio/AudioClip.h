#pragma once
// A decoded sound: WAV or Ogg Vorbis, mono or stereo.
//
// The clip keeps its samples converted to the mixer's rate (Mixer::SampleRate) for playback, but its
// Frequency(), Samples() and Length() describe the sound as it was stored: Length() is exactly
// Samples() / Frequency(), whatever rate the mixer runs at. Clip data never changes after loading, so
// the audio thread may read it while the game holds the clip.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    // nullptr, and one log line naming the path and the reason, when the file is missing, truncated,
    // damaged or of an unsupported kind. The clip is named after the file without folder or extension.
    static std::shared_ptr<AudioClip> LoadFromFile(const std::string& path);
    // The format is recognised from the bytes ("RIFF" or "OggS"); `name` names the clip and the log line.
    static std::shared_ptr<AudioClip> LoadFromMemory(const std::vector<unsigned char>& bytes, std::string name);
    static std::shared_ptr<AudioClip> LoadFromMemory(std::span<const unsigned char> bytes, std::string name);
    // A clip from samples made in code (interleaved, -1..1); nullptr when the arguments make no sound.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels, int frequency);

    // Seconds, from the stored sample count.
    float Length() const { return static_cast<float>(static_cast<double>(_samples) / _frequency); }
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    // Frames per channel as stored.
    std::int64_t Samples() const { return _samples; }

    // Playback data: interleaved, Channels() per frame, at Mixer::SampleRate.
    const std::vector<float>& MixData() const { return _mixData; }
    std::int64_t MixFrames() const { return static_cast<std::int64_t>(_mixData.size()) / _channels; }

    // Only the loaders above make clips (they check what the constructor relies on).
    class Key {
        friend class AudioClip;
        Key() = default;
    };
    AudioClip(Key, std::string name, std::vector<float> mixData, int channels, int frequency, std::int64_t samples);

private:
    static std::shared_ptr<AudioClip> Make(std::string name, std::vector<float> samples, int channels, int frequency);

    std::vector<float> _mixData;
    int _channels;
    int _frequency;
    std::int64_t _samples;
};

// The driver reads a clip field as the clip's name.
std::string FieldToJson(const std::shared_ptr<AudioClip>& clip);

}  // namespace engine
