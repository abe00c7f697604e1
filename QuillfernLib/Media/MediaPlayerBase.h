#pragma once
// Sounds by name below a sound folder: one audio source per name on the root object, single plays
// (normally stopping everything else), sound lines (phrases one after another with a gap), delayed
// plays and durations in whole milliseconds.
//
// A name whose clip does not exist gets a clip-less source: playing it is silent, and asking its
// duration logs an error naming the sound and gives 0 ms.
//
// Clips loaded by name are let go again when they add up to more than ClipBudgetBytes(): the least
// recently used first, never one that is playing or waiting to play. The name keeps its audio source
// (and its volume); its clip is loaded again when it is next played, timed or loaded.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace QuillfernLib::Media {

using SoundLine = std::shared_ptr<std::vector<std::string>>;

class MediaPlayerBase {
  public:
    MediaPlayerBase(engine::SceneObject& root, std::string soundsPath);
    virtual ~MediaPlayerBase() = default;

    const std::map<std::string, engine::Handle<engine::AudioSource>>& NameSoundMap() const {
        return _nameSoundMap;
    }

    // About 24 s of mono speech at 44100 Hz.
    static constexpr std::size_t DefaultClipBudgetBytes = 2u << 20;
    std::size_t ClipBudgetBytes() const { return _clipBudgetBytes; }
    // Takes effect at the next load.
    void SetClipBudgetBytes(std::size_t bytes) { _clipBudgetBytes = bytes; }
    // Playback bytes of the clips held for names (the ones that may be let go).
    std::size_t HeldClipBytes() const;

    virtual bool IsMuted() const { return _isMuted; }
    virtual void SetIsMuted(bool muted);

    virtual engine::AudioSource* LoadSound(const std::string& soundFileName);
    virtual engine::AudioSource* LoadSound(const std::shared_ptr<engine::AudioClip>& audioClip);

    void PlaySound(const std::string& soundFileName) { PlaySound(soundFileName, true, false); }
    void PlaySound(const std::string& soundFileName, bool isStopAllSounds) {
        PlaySound(soundFileName, isStopAllSounds, false);
    }
    virtual void PlaySound(const std::string& soundFileName, bool isStopAllSounds, bool isLooped);
    void PlaySound(const std::shared_ptr<engine::AudioClip>& audioClip) { PlaySound(audioClip, true, false); }
    virtual void PlaySound(const std::shared_ptr<engine::AudioClip>& audioClip, bool isStopAllSounds,
                           bool isLooped);

    SoundLine PlaySoundsLine(const std::vector<std::string>& sounds);
    SoundLine PlaySoundsLine(std::chrono::milliseconds startTimeOffset,
                             const std::vector<std::string>& sounds);
    SoundLine PlaySoundsLine(std::chrono::milliseconds startTimeOffset, std::chrono::milliseconds offset,
                             const std::vector<std::string>& sounds);
    void StopSoundsLine(const SoundLine& soundsLine);

    virtual void StopSound(const std::string& soundFileName);
    virtual void StopSound(const std::shared_ptr<engine::AudioClip>& audioClip);
    // Every sound of the map (scheduled ones too) and every line; not the background music.
    void StopAllSounds();

    std::chrono::milliseconds GetSoundDuration(const std::string& soundFileName);
    std::chrono::milliseconds GetSoundDuration(const engine::AudioSource& sound) const;

    void DeferredSoundPlay(const std::string& soundFileName, int milliseconds) {
        DeferredSoundPlay(soundFileName, milliseconds, true);
    }
    void DeferredSoundPlay(const std::string& soundFileName, int milliseconds, bool isStopAllSounds);

    void Clear();
    void Finalize() { Clear(); }

    // Seconds to whole milliseconds, to the nearest.
    static std::chrono::milliseconds ToMilliseconds(double seconds);

  protected:
    virtual std::shared_ptr<engine::AudioClip> LoadAudioClip(const std::string& path);
    virtual engine::AudioSource* CacheAudioClip(const std::shared_ptr<engine::AudioClip>& audioClip,
                                                const std::string& soundFileName);
    virtual void TuneAudioSource(engine::AudioSource& audioSource, float volume, bool playOnAwake,
                                 bool isLooped, float panLevel);
    virtual void PlaySound(engine::AudioSource& audioSource);
    virtual void InnerPlay(engine::AudioSource& audioSource);
    virtual void DeferredSoundPlay(engine::AudioSource& sound, std::chrono::milliseconds timeSpan,
                                   bool isStopAllSounds);

    engine::AudioSource* Find(const std::string& name) const;
    // The name's source, loaded (or its let-go clip loaded again) if needed; counts as a use.
    engine::AudioSource* SourceToPlay(const std::string& name);

    std::chrono::milliseconds OffsetTime{500};
    engine::Handle<engine::SceneObject> _root;

  private:
    void Used(const std::string& name) { _lastUse[name] = ++_uses; }
    // The name's clip came from the caller, not from its resource: it is never let go.
    void GivenClip(const std::string& name) {
        _lastUse.erase(name);
        _letGo.erase(name);
    }
    // Lets clips go, least recently used first, until the held ones fit the budget; `keep` stays.
    void KeepWithinBudget(const std::string& keep);

    std::map<std::string, engine::Handle<engine::AudioSource>> _nameSoundMap;
    // Names whose clips were loaded by name (only those can be loaded again), by their last use.
    std::map<std::string, std::uint64_t> _lastUse;
    std::uint64_t _uses = 0;
    std::set<std::string> _letGo;
    std::size_t _clipBudgetBytes = DefaultClipBudgetBytes;
    bool _isMuted = false;
    std::list<SoundLine> _soundLines;
    std::string _soundsPath;
};

}  // namespace QuillfernLib::Media
