/*
 * Plays sounds by name through one cached audio source per name on the root object. A play by name
 * goes through SourceToPlay, which finds the source or has LoadSound create it or reload its clip,
 * and then on to InnerPlay or, for delayed plays and sound lines, to DeferredSoundPlay; both drop
 * the play while muted. Loading a clip by name also records its use and trims the held clips to
 * the budget. Clips handed in by the caller stay out of that record, because only clips loaded by
 * name can be loaded again.
 */
#include "QuillfernLib/Media/MediaPlayerBase.h"

#include <cmath>

#include "QuillfernLib/Application/Context/EntryPointContext.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"

namespace QuillfernLib::Media {

MediaPlayerBase::MediaPlayerBase(engine::SceneObject& root, std::string soundsPath)
    : _root(root), _soundsPath(std::move(soundsPath)) {}

// Rounds instead of truncating: 1.2346 s is 1234.6 ms and gives 1235, where a plain cast would
// give 1234.
std::chrono::milliseconds MediaPlayerBase::ToMilliseconds(double seconds) {
    return std::chrono::milliseconds(std::llround(seconds * 1000.0));
}

engine::AudioSource* MediaPlayerBase::Find(const std::string& name) const {
    const auto it = _nameSoundMap.find(name);
    return it == _nameSoundMap.end() ? nullptr : it->second.Get();
}

// Muting stops what is playing or scheduled and forgets the lines. Plays asked for while muted are
// dropped, not postponed, so unmuting starts nothing.
void MediaPlayerBase::SetIsMuted(bool muted) {
    if (muted) StopAllSounds();
    _isMuted = muted;
}

std::shared_ptr<engine::AudioClip> MediaPlayerBase::LoadAudioClip(const std::string& path) {
    auto* loader = Application::EntryPointContext::ResourcesLoader;
    return loader ? loader->Load<engine::AudioClip>(path) : nullptr;
}

engine::AudioSource* MediaPlayerBase::LoadSound(const std::string& soundFileName) {
    engine::AudioSource* existing = Find(soundFileName);
    if (existing && existing->Clip()) return existing;
    engine::AudioSource* source = nullptr;
    // erase returns 1 only for a name that was let go, so the test and the removal of the mark are
    // one step.
    if (existing && _letGo.erase(soundFileName)) {
        // The same source takes its clip back, with its settings.
        existing->SetClip(LoadAudioClip(_soundsPath + soundFileName));
        source = existing;
    } else {
        source = CacheAudioClip(LoadAudioClip(_soundsPath + soundFileName), soundFileName);
    }
    // Only a name that really got a clip enters the use record; a missing resource leaves a source
    // that the budget ignores.
    if (source && source->Clip() && !soundFileName.empty()) {
        Used(soundFileName);
        KeepWithinBudget(soundFileName);
    }
    return source;
}

engine::AudioSource* MediaPlayerBase::LoadSound(const std::shared_ptr<engine::AudioClip>& audioClip) {
    const std::string name = audioClip ? audioClip->Name() : std::string();
    if (engine::AudioSource* existing = Find(name); existing && existing->Clip()) return existing;
    GivenClip(name);
    return CacheAudioClip(audioClip, name);
}

engine::AudioSource* MediaPlayerBase::SourceToPlay(const std::string& name) {
    engine::AudioSource* source = Find(name);
    if (!source || _letGo.contains(name)) return LoadSound(name);
    // Names of clips given by the caller are absent from _lastUse and must stay so; calling Used
    // for them would make them candidates for unloading.
    if (_lastUse.contains(name)) Used(name);
    return source;
}

std::size_t MediaPlayerBase::HeldClipBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, use] : _lastUse) {
        const engine::AudioSource* source = Find(name);
        if (source && source->Clip()) bytes += source->Clip()->MemoryBytes();
    }
    return bytes;
}

// Each round drops the least recently used clip that is neither playing nor the one to keep. With
// a budget of 100 bytes and idle clips of 40 each, used in the order a, b, c with c kept, 120 is
// over, a goes, and 80 ends the loop.
void MediaPlayerBase::KeepWithinBudget(const std::string& keep) {
    std::size_t held = HeldClipBytes();
    while (held > _clipBudgetBytes) {
        engine::AudioSource* oldest = nullptr;
        const std::string* oldestName = nullptr;
        std::uint64_t oldestUse = UINT64_MAX;
        for (const auto& [name, use] : _lastUse) {
            if (use >= oldestUse || name == keep) continue;
            engine::AudioSource* source = Find(name);
            if (!source || !source->Clip() || source->IsPlaying()) continue;
            oldest = source;
            oldestName = &name;
            oldestUse = use;
        }
        // Nothing left can be dropped, so the total may stay above the budget until a later load
        // trims again.
        if (!oldest) return;
        // This copy keeps the clip alive after SetClip(nullptr), for UnloadAsset at the end of the
        // round.
        const std::shared_ptr<engine::AudioClip> clip = oldest->Clip();
        held -= clip->MemoryBytes();
        oldest->SetClip(nullptr);
        _letGo.insert(*oldestName);
        // The loader's cache would keep it otherwise; whoever else holds the clip keeps it whole.
        engine::Resources::UnloadAsset(clip);
    }
}

engine::AudioSource* MediaPlayerBase::CacheAudioClip(const std::shared_ptr<engine::AudioClip>& audioClip,
                                                     const std::string& soundFileName) {
    engine::SceneObject* root = _root.Get();
    if (!root) return nullptr;
    auto& source = root->AddComponent<engine::AudioSource>();
    source.SetClip(audioClip);
    // Without a file name the clip's own name becomes the key, so Find can still reach the sound.
    const std::string key = soundFileName.empty() && audioClip ? audioClip->Name() : soundFileName;
    _nameSoundMap[key] = engine::Handle<engine::AudioSource>(source);
    TuneAudioSource(source, 1.0f, false, false, 0.0f);
    return &source;
}

void MediaPlayerBase::TuneAudioSource(engine::AudioSource& audioSource, float volume, bool playOnAwake,
                                      bool isLooped, float /*panLevel: every source is plain stereo*/) {
    audioSource.SetVolume(volume);
    audioSource.SetPlayOnAwake(playOnAwake);
    audioSource.SetLoop(isLooped);
}

void MediaPlayerBase::PlaySound(const std::string& soundFileName, bool isStopAllSounds, bool isLooped) {
    engine::AudioSource* source = SourceToPlay(soundFileName);
    if (!source) return;
    // Stopping comes before the start, because the map includes this very source and a later stop
    // would silence it.
    if (isStopAllSounds) StopAllSounds();
    source->SetLoop(isLooped);
    PlaySound(*source);
}

void MediaPlayerBase::PlaySound(const std::shared_ptr<engine::AudioClip>& audioClip, bool isStopAllSounds,
                                bool isLooped) {
    if (!audioClip) return;
    // Sounds are told apart by name alone: if the name already has a source, that source plays and
    // audioClip is not stored.
    if (!Find(audioClip->Name())) {
        GivenClip(audioClip->Name());
        CacheAudioClip(audioClip, audioClip->Name());
    }
    PlaySound(audioClip->Name(), isStopAllSounds, isLooped);
}

void MediaPlayerBase::PlaySound(engine::AudioSource& audioSource) {
    audioSource.SetTime(0.0f);
    InnerPlay(audioSource);
}

void MediaPlayerBase::InnerPlay(engine::AudioSource& audioSource) {
    if (!_isMuted) audioSource.Play();
}

SoundLine MediaPlayerBase::PlaySoundsLine(const std::vector<std::string>& sounds) {
    return PlaySoundsLine(std::chrono::milliseconds(0), OffsetTime, sounds);
}

SoundLine MediaPlayerBase::PlaySoundsLine(std::chrono::milliseconds startTimeOffset,
                                          const std::vector<std::string>& sounds) {
    return PlaySoundsLine(startTimeOffset, OffsetTime, sounds);
}

SoundLine MediaPlayerBase::PlaySoundsLine(std::chrono::milliseconds startTimeOffset,
                                          std::chrono::milliseconds offset,
                                          const std::vector<std::string>& sounds) {
    auto line = std::make_shared<std::vector<std::string>>(sounds);
    _soundLines.push_back(line);
    // t is the start of the next sound in seconds from now. With no start offset, a gap of 500 ms
    // and clips of 1.2 s and 0.8 s, the sounds start at 0, 1700 and 3000 ms. A name without a
    // source is skipped and adds no gap.
    float t = static_cast<float>(startTimeOffset.count()) / 1000.0f;
    const float gap = static_cast<float>(offset.count()) / 1000.0f;
    for (const std::string& name : *line) {
        engine::AudioSource* source = SourceToPlay(name);
        if (!source) continue;
        // Passes false because stopping all sounds here would cancel the sounds already scheduled
        // and remove this line from _soundLines.
        DeferredSoundPlay(*source, ToMilliseconds(t), false);
        const float length = source->Clip() ? source->Clip()->Length()
                                            : static_cast<float>(GetSoundDuration(name).count()) / 1000.0f;
        t += length + gap;
    }
    return line;
}

// The line is matched by pointer, so it must be the object PlaySoundsLine returned; an equal list
// of names is not found. A line already dropped by StopAllSounds is ignored.
void MediaPlayerBase::StopSoundsLine(const SoundLine& soundsLine) {
    for (auto it = _soundLines.begin(); it != _soundLines.end(); ++it) {
        if (*it != soundsLine) continue;
        for (const std::string& name : *soundsLine) StopSound(name);
        _soundLines.erase(it);
        return;
    }
}

void MediaPlayerBase::StopSound(const std::string& soundFileName) {
    if (engine::AudioSource* source = Find(soundFileName)) source->Stop();
}

void MediaPlayerBase::StopSound(const std::shared_ptr<engine::AudioClip>& audioClip) {
    if (audioClip) StopSound(audioClip->Name());
}

void MediaPlayerBase::StopAllSounds() {
    for (const auto& [name, handle] : _nameSoundMap) {
        if (engine::AudioSource* source = handle.Get()) source->Stop();
    }
    _soundLines.clear();
}

std::chrono::milliseconds MediaPlayerBase::GetSoundDuration(const std::string& soundFileName) {
    engine::AudioSource* source = LoadSound(soundFileName);
    if (!source || !source->Clip()) {
        engine::Log::Error("MediaPlayer: the sound \"" + _soundsPath + soundFileName +
                           "\" has no clip, so it has no duration; 0 ms is used.");
        return std::chrono::milliseconds(0);
    }
    return GetSoundDuration(*source);
}

std::chrono::milliseconds MediaPlayerBase::GetSoundDuration(const engine::AudioSource& sound) const {
    if (!sound.Clip()) {
        engine::Log::Error("MediaPlayer: a sound without a clip has no duration; 0 ms is used.");
        return std::chrono::milliseconds(0);
    }
    return ToMilliseconds(sound.Clip()->Length());
}

void MediaPlayerBase::DeferredSoundPlay(const std::string& soundFileName, int milliseconds,
                                        bool isStopAllSounds) {
    engine::AudioSource* source = SourceToPlay(soundFileName);
    if (!source) return;
    DeferredSoundPlay(*source, std::chrono::milliseconds(milliseconds), isStopAllSounds);
}

void MediaPlayerBase::DeferredSoundPlay(engine::AudioSource& sound, std::chrono::milliseconds timeSpan,
                                        bool isStopAllSounds) {
    if (isStopAllSounds) StopAllSounds();
    // Delayed plays do not pass through InnerPlay, so they need their own mute check.
    if (!_isMuted) sound.PlayDelayed(static_cast<float>(timeSpan.count()) / 1000.0f);
}

// Drops sources and name records together, so the next use of a name builds a fresh source. The
// mute state and the budget stay.
void MediaPlayerBase::Clear() {
    for (const auto& [name, handle] : _nameSoundMap) engine::Destroy(handle.Get());
    _soundLines.clear();
    _nameSoundMap.clear();
    _lastUse.clear();
    _letGo.clear();
    engine::Resources::UnloadUnusedAssets();
}

}  // namespace QuillfernLib::Media
