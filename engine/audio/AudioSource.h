#pragma once
// Plays one clip at a time through the current Mixer.
//
// Play() starts the clip now, PlayDelayed(s) s seconds from now, PlayScheduled(t) at mixer time t;
// each replaces whatever this source was playing or waiting to play, and Stop() cancels both.
// IsPlaying() is true from the call until the sound ends or is stopped, including while a delayed
// start is still waiting (IsScheduled() tells the two apart), so "is this sound playing or about
// to?" is one question.
//
// A source that is disabled, deactivated or destroyed stops. Playing needs the source to be enabled
// and active in the hierarchy, and a clip; without a clip Play does nothing and says nothing.
//
// Settings made through the setters reach the mixer at once; fields written through the field table
// ("clip", "volume", "loop", "mute") reach it on the next frame. "playing" is read-only.

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class AudioSource : public Component {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    // --- Settings
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // Changing the clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume);  // clamped to 0..1
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    // Muted sources keep playing silently: time runs on and a delayed start still happens.
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    // Plays each time the source is enabled (off by default).
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // --- Playing
    void Play();
    void PlayDelayed(float seconds);
    void PlayScheduled(double mixerTime);
    void Stop();
    bool IsPlaying() const;
    bool IsScheduled() const;
    // Seconds into the clip. Set while stopped, it is where the next play begins (once); a stop or the
    // end of a one-shot returns it to 0.
    float Time() const;
    void SetTime(float seconds);

    const FieldTable& Fields() const override;

  protected:
    // The lifecycle's first-frame step, which the private Start(frame, fromNow) would hide.
    using Component::Start;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // The voice in the current mixer, made on first use; null without a mixer.
    Mixer* EnsureVoice();
    Mixer* LiveMixer() const;
    void PushSettings();
    // At mixer frame `frame`, or `frame` frames from now.
    void Start(std::int64_t frame, bool fromNow);
    void ReleaseVoice(bool reportOwner);

    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake = false;
    mutable bool _playing = false;  // mirror of IsPlaying() for the field table
    std::int64_t _startPosition = 0;

    Handle<Mixer> _mixer;
    Mixer::VoiceId _voice = 0;
    struct Pushed {
        std::shared_ptr<AudioClip> clip;
        float gain = -1.0f;
        bool loop = false;
    } _pushed;
    bool _warnedNoMixer = false;
};

}  // namespace engine
