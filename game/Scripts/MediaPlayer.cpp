/*
 * Plays the background music and the spoken or sounded answers, and works out how long sounds
 * last. The music has its own source, held by a handle that is checked at each use, so calls after
 * the source is gone do nothing or report silence. Volume fades run as storyboards on the root
 * object, one at a time. Answer sounds are picked at random by a numbered name and go through the
 * base class.
 */
#include "game/Scripts/MediaPlayer.h"

#include <cmath>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

namespace game {

using QuillfernLib::Animations::DoubleAnimation;
using QuillfernLib::Animations::Storyboard;

MediaPlayer::MediaPlayer(engine::SceneObject& root, std::string soundsPath)
    : MediaPlayerBase(root, std::move(soundsPath)) {
    // The music source is the root's own, outside the name map.
    auto& music = root.AddComponent<engine::AudioSource>();
    // Without a loader the source is still made, only with no clip.
    if (auto* loader = QuillfernLib::Application::EntryPointBase::ResourcesLoader) {
        music.SetClip(loader->Load<engine::AudioClip>("Sounds/BackgroundMusic"));
    }
    music.SetLoop(true);
    music.SetVolume(0.6f);
    _backgroundMusic = engine::Handle<engine::AudioSource>(music);
    OffsetTime = std::chrono::milliseconds(100);
}

void MediaPlayer::PlayBackgroundMusic() {
    // Music that is already playing is left alone, so repeated calls do not start it again.
    if (auto* music = _backgroundMusic.Get(); music && !music->IsPlaying()) music->Play();
}

void MediaPlayer::StopBackgroundMusic() {
    if (auto* music = _backgroundMusic.Get()) music->Stop();
}

bool MediaPlayer::IsBackgroundMusicPlaying() const {
    const auto* music = _backgroundMusic.Get();
    return music && music->IsPlaying();
}

float MediaPlayer::BackgroundMusicVolume() const {
    const auto* music = _backgroundMusic.Get();
    return music ? music->Volume() : 0.0f;
}

void MediaPlayer::TuneBackroundVolumeTo(float targetValue, std::chrono::milliseconds duration) {
    engine::AudioSource* music = _backgroundMusic.Get();
    engine::SceneObject* root = _root.Get();
    // A volume within 0.01 of the target, such as 0.6 against 0.605, starts no fade.
    if (!music || !root || std::abs(music->Volume() - targetValue) < 0.01f) return;
    // Two fades would both write the volume, so the earlier one goes first; the new one starts
    // from the volume reached so far.
    if (auto* previous = _backgroundVolumeTuner.Get()) engine::Destroy(previous);

    auto& board = root->AddComponent<Storyboard>();
    auto& fade = board.Add<DoubleAnimation>();
    fade.From = music->Volume();
    fade.To = targetValue;
    fade.Duration = duration;
    engine::Handle<engine::AudioSource> target = _backgroundMusic;
    fade.Tick
        .Subscribe([target](float v) {
            if (auto* m = target.Get()) m->SetVolume(v);
        })
        .Forever();
    _backgroundVolumeTuner = engine::Handle<Storyboard>(board);
    // The board removes itself when done, so finished fades do not pile up on the root. Both
    // handlers are in place before Begin.
    board.Completed.Subscribe([](Storyboard& done) { engine::Destroy(&done); }).Forever();
    board.Begin();
}

std::string MediaPlayer::GetCorrectSoundFileName() const {
    return GetCorrectSoundFileNameByIndex(engine::Random::Range(_minCorrectIndex, _maxCorrectIndex + 1));
}

// Index 3 gives "correct3"; a sound file has to exist for each number in the range.
std::string MediaPlayer::GetCorrectSoundFileNameByIndex(int index) {
    return "correct" + std::to_string(index);
}

std::string MediaPlayer::GetIncorrectSoundFileName() const {
    return "incorrect" + std::to_string(engine::Random::Range(_minIncorrectIndex, _maxIncorrectIndex + 1));
}

std::chrono::milliseconds MediaPlayer::PlayCorrectSound() {
    // The name is drawn once and kept, since a second draw could return the length of a different
    // sound.
    const std::string name = GetCorrectSoundFileName();
    PlaySound(name);
    return GetSoundDuration(name);
}

void MediaPlayer::PlayIncorrectSound() {
    PlaySound(GetIncorrectSoundFileName());
}

void MediaPlayer::SetVolume(const std::string& soundName, float volume) {
    if (engine::AudioSource* source = LoadSound(soundName)) source->SetVolume(volume);
}

std::chrono::milliseconds MediaPlayer::GetSoundLineDuration(const std::vector<std::string>& soundLine) {
    // Must come before the sum below, where size() - 1 would wrap round for an empty line.
    if (soundLine.empty()) return std::chrono::milliseconds(0);
    std::chrono::milliseconds total{0};
    for (const std::string& name : soundLine) total += GetSoundDuration(name);
    // Pauses lie only between sounds: three of 500 ms with the 100 ms offset give 1500 + 2 x 100 =
    // 1700 ms.
    return total + OffsetTime * static_cast<long>(soundLine.size() - 1);
}

}  // namespace game
