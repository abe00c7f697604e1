/*
 * Drives one mixer voice for a component. Setters change local fields and PushSettings forwards
 * the differences, while the three Play calls end in Start, which works out a mixer frame and
 * hands it to Mixer::Schedule. The voice is made on the first start that finds a mixer; until then
 * settings live in the fields alone. _pushed records what the voice last received, so it must be
 * reset together with the voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioSource::~AudioSource() {
    // If OnDestroy already ran, _voice is 0 and this does nothing more.
    ReleaseVoice(false);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    _clip = std::move(clip);
    _startPosition = 0;
    PushSettings();
}

void AudioSource::SetVolume(float volume) {
    // std::clamp lets NaN through, so the finite test has to come first.
    _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    PushSettings();
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    PushSettings();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    PushSettings();
}

void AudioSource::Play() {
    Start(0, true);
}

void AudioSource::PlayDelayed(float seconds) {
    const double delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0;
    Start(Mixer::SecondsToFrames(delay), true);
}

void AudioSource::PlayScheduled(double mixerTime) {
    Start(Mixer::SecondsToFrames(mixerTime), false);
}

void AudioSource::Start(std::int64_t frame, bool fromNow) {
    if (!IsActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source");
        return;
    }
    if (!_clip) return;
    Mixer* m = EnsureVoice();
    if (!m) return;
    // Must come before Schedule: a clip still unsent would stop the voice when pushed later and
    // cancel the new start.
    PushSettings();
    // At mixer frame 1000, a delay of 0.5 s is 22050 frames and starts at frame 23050.
    m->Schedule(_voice, fromNow ? m->Frame() + frame : frame, _startPosition);
    _startPosition = 0;
    _playing = true;
}

void AudioSource::Stop() {
    _startPosition = 0;
    _playing = false;
    // Comes last because Mixer::Stop delivers events: an observer that calls Play() from there
    // keeps its new state.
    if (Mixer* m = LiveMixer()) m->Stop(_voice);
}

bool AudioSource::IsPlaying() const {
    const Mixer* m = LiveMixer();
    _playing = m && m->Status(_voice).state != VoiceState::Stopped;
    return _playing;
}

bool AudioSource::IsScheduled() const {
    const Mixer* m = LiveMixer();
    return m && m->Status(_voice).state == VoiceState::Scheduled;
}

float AudioSource::Time() const {
    const Mixer* m = LiveMixer();
    if (m) {
        const VoiceStatus s = m->Status(_voice);
        if (s.state != VoiceState::Stopped) return static_cast<float>(Mixer::FramesToSeconds(s.position));
    }
    return static_cast<float>(Mixer::FramesToSeconds(_startPosition));
}

void AudioSource::SetTime(float seconds) {
    std::int64_t frame = Mixer::SecondsToFrames(std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f);
    // A 1000-frame clip caps the position at 999; the inner max keeps it at 0 when the clip has no
    // frames.
    if (_clip) frame = std::min(frame, std::max<std::int64_t>(_clip->MixFrames() - 1, 0));
    Mixer* m = LiveMixer();
    if (m && m->Status(_voice).state != VoiceState::Stopped) {
        m->Seek(_voice, frame);
    } else {
        _startPosition = frame;
    }
}

const FieldTable& AudioSource::Fields() const {
    static const FieldTable table = FieldTable::Of<AudioSource>()
                                        .Add("clip", &AudioSource::_clip)
                                        .Add("volume", &AudioSource::_volume)
                                        .Add("loop", &AudioSource::_loop)
                                        .Add("mute", &AudioSource::_mute)
                                        .Add("playing", &AudioSource::_playing);
    return table;
}

void AudioSource::OnEnable() {
    if (_playOnAwake) Play();
}

void AudioSource::Update() {
    // Catches fields written by name, and keeps the "playing" mirror fresh for readers.
    PushSettings();
    IsPlaying();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseVoice(true);
}

Mixer* AudioSource::LiveMixer() const {
    Mixer* m = _mixer.Get();
    // Mixer ids begin at 1, so 0 stands for "no voice".
    return (m && _voice != 0) ? m : nullptr;
}

Mixer* AudioSource::EnsureVoice() {
    if (Mixer* m = LiveMixer()) return m;
    Mixer* m = Mixer::Current();
    if (!m) {
        if (!_warnedNoMixer) Log::Warning("AudioSource: there is no audio mixer, nothing plays");
        _warnedNoMixer = true;
        return nullptr;
    }
    _mixer = Handle<Mixer>(m);
    _voice = m->CreateVoice(Handle<AudioSource>(this));
    // The default gain of -1 equals no real gain, so PushSettings sends everything to the new
    // voice, even values an earlier voice already had.
    _pushed = Pushed{};
    PushSettings();
    return m;
}

void AudioSource::PushSettings() {
    // Repeats SetVolume's clamp, since a write through the field table bypasses the setter.
    _volume = std::isfinite(_volume) ? std::clamp(_volume, 0.0f, 1.0f) : 0.0f;
    Mixer* m = LiveMixer();
    if (!m) return;
    const float gain = _mute ? 0.0f : _volume;
    if (_pushed.gain != gain) m->SetGain(_voice, gain);
    // A negative pushed gain means nothing was sent yet; loop and clip then go out even where they
    // match the defaults in Pushed.
    if (_pushed.loop != _loop || _pushed.gain < 0.0f) m->SetLoop(_voice, _loop);
    if (_pushed.clip != _clip || _pushed.gain < 0.0f) m->SetClip(_voice, _clip);
    _pushed = Pushed{_clip, gain, _loop};
}

void AudioSource::ReleaseVoice(bool reportOwner) {
    if (Mixer* m = LiveMixer()) m->DestroyVoice(_voice, reportOwner);
    _mixer.Reset();
    _voice = 0;
    _playing = false;
}

}  // namespace engine
