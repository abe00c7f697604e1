#pragma once
// The software mixer: one voice per audio source, mixed to interleaved stereo float at 44100 Hz.
//
// Time is counted in output frames since the mixer was made. A start scheduled for frame F is heard
// from exactly that frame on, whatever the size of the blocks the device asks for. Looping clips wrap
// to their first frame with no gap. A gain change on a sounding voice glides over at most 10 ms so
// that fades do not click; a voice starts at its gain at once.
//
// A streamed clip is decoded by its voice as the voice plays it, a chunk at a time inside Render()
// (a fraction of a millisecond per chunk); a seek or a loop back to the start moves the decoder.
//
// Threads: Render() may run on the audio device's thread; everything else belongs to the main
// thread. State is under one mutex, held only while copying a few values or mixing one block.
// Observers of OnAudioEvent always run on the main thread, from DispatchEvents() (which the calls
// below that start or stop a voice end with, and which devices call once a frame), never under the
// lock.
//
// The newest live mixer is Mixer::Current(); audio sources play through it.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {

class AudioClip;
class AudioSource;
class ClipStream;

enum class VoiceState { Stopped, Scheduled, Playing };

struct VoiceStatus {
    VoiceState state = VoiceState::Stopped;
    std::int64_t position = 0;    // frame of the clip (at the mixer's rate) to be mixed next
    std::int64_t startFrame = 0;  // mixer frame of the scheduled or last start
};

class Mixer : public Trackable {
  public:
    static constexpr int SampleRate = 44100;
    static constexpr int OutputChannels = 2;
    // Longest glide of a gain change, in frames.
    static constexpr int GainGlideFrames = SampleRate / 100;
    using VoiceId = std::uint64_t;

    Mixer();
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    static Mixer* Current();

    // --- Clock
    // The next frame to be mixed: "now" for scheduling.
    std::int64_t Frame() const;
    double Now() const { return FramesToSeconds(Frame()); }
    static std::int64_t SecondsToFrames(double seconds);
    static double FramesToSeconds(std::int64_t frames) { return static_cast<double>(frames) / SampleRate; }

    // --- Output
    // Mixes the next `frames` frames into `out` (OutputChannels floats each, overwritten) and moves the
    // clock on. The output is not clipped.
    void Render(float* out, int frames);
    // Moves the clock on `frames` frames as Render() would, without making the sound (for a device
    // that nobody hears): every start, end and loop happens at the same frame and is reported alike,
    // but no sample is mixed and no streamed clip decoded.
    void Advance(int frames);
    float MasterVolume() const;
    void SetMasterVolume(float volume);  // 0..1

    // --- Voices (main thread)
    VoiceId CreateVoice(Handle<AudioSource> owner);
    // Stops the voice first (reported) and forgets it. Unknown ids are ignored here and below.
    // `reportOwner` false leaves the source out of the report (for an owner that is being destructed).
    void DestroyVoice(VoiceId id, bool reportOwner = true);
    // A new clip stops the voice.
    void SetClip(VoiceId id, std::shared_ptr<const AudioClip> clip);
    void SetGain(VoiceId id, float gain);
    void SetLoop(VoiceId id, bool loop);
    // Starts the voice's clip at `position` (frames into the clip) when the clock reaches `startFrame`
    // (a frame already past means now). A pending or sounding start is replaced. Nothing happens
    // without a clip.
    void Schedule(VoiceId id, std::int64_t startFrame, std::int64_t position = 0);
    // Silences the voice and cancels a pending start; the position returns to the beginning.
    void Stop(VoiceId id);
    void StopAll();
    // Moves a pending or sounding voice to `position` frames into its clip.
    void Seek(VoiceId id, std::int64_t position);
    VoiceStatus Status(VoiceId id) const;
    // Voices that are sounding or waiting to start.
    int ActiveVoiceCount() const;

    // --- Reports
    Event<Mixer, const AudioEvent&> OnAudioEvent;
    // Delivers the reports gathered since the last call (main thread).
    void DispatchEvents();

  private:
    struct Voice {
        Handle<AudioSource> owner;
        std::shared_ptr<const AudioClip> clip;
        std::unique_ptr<ClipStream> stream;  // the decoder of a streamed clip
        std::string clipName;
        VoiceState state = VoiceState::Stopped;
        std::int64_t startFrame = 0;
        std::int64_t position = 0;
        float gain = 1.0f;
        float currentGain = 1.0f;
        bool loop = false;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void Report(const Voice& v, AudioEventKind kind, AudioStopReason reason, std::int64_t frame,
                bool started);
    void StopLocked(Voice& v, AudioStopReason reason);
    // `out` null: move the voice on without mixing.
    void Mix(float* out, int frames);
    void MixVoice(Voice& v, float* out, int frames);

    mutable std::mutex _mutex;
    std::map<VoiceId, Voice> _voices;
    VoiceId _nextId = 1;
    std::int64_t _frame = 0;
    float _master = 1.0f;
    std::vector<AudioEvent> _pending;
    bool _dispatching = false;
};

}  // namespace engine
