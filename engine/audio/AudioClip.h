#pragma once
// A decoded sound: WAV or Ogg Vorbis, mono or stereo.
//
// The clip keeps its samples converted to the mixer's rate (Mixer::SampleRate) for playback, but its
// Frequency(), Samples() and Length() describe the sound as it was stored: Length() is exactly
// Samples() / Frequency(), whatever rate the mixer runs at. Clip data never changes after loading, so
// the audio thread may read it while the game holds the clip.
//
// A long Ogg Vorbis file at the mixer's rate (StreamFromSeconds or more) is not decoded at load: the
// clip keeps the file's bytes and each voice that plays it decodes as it goes (ClipStream). It sounds
// the same, frame for frame, in a small part of the memory.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/SampleSteps.h"
#include "engine/core/Asset.h"

namespace engine {

class AudioClip : public Asset {
  public:
    // nullptr, and one log line naming the path and the reason, when the file is missing, truncated,
    // damaged or of an unsupported kind. The clip is named after the file without folder or extension.
    static std::shared_ptr<AudioClip> LoadFromFile(const std::string& path);
    // The format is recognised from the bytes ("RIFF" or "OggS"); `name` names the clip and the log line.
    static std::shared_ptr<AudioClip> LoadFromMemory(const std::vector<unsigned char>& bytes,
                                                     std::string name);
    static std::shared_ptr<AudioClip> LoadFromMemory(std::span<const unsigned char> bytes, std::string name);
    // A clip from samples made in code (interleaved, -1..1); nullptr when the arguments make no sound.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);

    // Seconds, from the stored sample count.
    float Length() const { return static_cast<float>(static_cast<double>(_samples) / _frequency); }
    int Frequency() const { return _frequency; }
    int Channels() const { return _channels; }
    // Frames per channel as stored.
    std::int64_t Samples() const { return _samples; }

    // Playback data: interleaved, Channels() per frame, at Mixer::SampleRate. Sound from files is
    // kept as 16-bit steps of MixScale() (a power of two: 2^-15 for sound within -1..1, so 16-bit
    // files keep every bit) in half the memory of floats; sound made in code keeps its floats exactly.
    // A streamed clip has no samples here: its voices decode them, in steps of 2^-15.
    bool SixteenBit() const { return !_mix16.empty() || Streamed(); }
    const std::vector<std::int16_t>& MixData16() const { return _mix16; }
    float MixScale() const { return _mixScale; }
    const std::vector<float>& MixData() const { return _mixFloat; }
    std::int64_t MixFrames() const {
        if (Streamed()) return _samples;
        return static_cast<std::int64_t>(!_mix16.empty() ? _mix16.size() : _mixFloat.size()) / _channels;
    }

    // Streamed clips: Ogg Vorbis files of at least this length at the mixer's rate.
    static constexpr double StreamFromSeconds = 5.0;
    bool Streamed() const { return !_encoded.empty(); }
    // The file's bytes of a streamed clip (empty otherwise).
    std::span<const unsigned char> EncodedData() const { return _encoded; }
    // Bytes held for playback: the samples, or a streamed clip's file.
    std::size_t MemoryBytes() const {
        return _mix16.size() * sizeof(std::int16_t) + _mixFloat.size() * sizeof(float) + _encoded.size();
    }

    // Only the loaders above make clips (they check what the constructor relies on).
    class Key {
        friend class AudioClip;
        Key() = default;
    };
    // Takes the samples at the mixer's rate; as 16-bit steps, it lets the floats go once converted.
    AudioClip(Key, std::string name, std::vector<float>&& mixData, bool sixteenBit, int channels,
              int frequency, std::int64_t samples);
    // A streamed clip of Ogg Vorbis bytes at the mixer's rate.
    AudioClip(Key, std::string name, std::vector<unsigned char>&& encoded, int channels,
              std::int64_t samples);

  private:
    static std::shared_ptr<AudioClip> Load(std::span<const unsigned char> bytes, std::string name,
                                           const std::string& where);
    // Null when the bytes are not a long enough Ogg Vorbis stream at the mixer's rate.
    static std::shared_ptr<AudioClip> Stream(std::span<const unsigned char> bytes, const std::string& name);
    // Null when the arguments make no sound.
    static std::shared_ptr<AudioClip> Make(std::string name, std::vector<float> samples, int channels,
                                           int frequency, bool sixteenBit);

    std::vector<std::int16_t> _mix16;
    std::vector<float> _mixFloat;
    std::vector<unsigned char> _encoded;
    float _mixScale = kSixteenBitStep;
    int _channels;
    int _frequency;
    std::int64_t _samples;
};

// The driver reads a clip field as the clip's name.
std::string FieldToJson(const std::shared_ptr<AudioClip>& clip);

}  // namespace engine
