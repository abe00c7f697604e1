/*
 * Declares a player built on MediaPlayerBase that adds a background-music source and a storyboard
 * for its volume. The loud and quiet presets share one path: they call the one-argument tuning
 * overload, which adds a 750 ms duration and passes the request to the two-argument one.
 */
#pragma once
// The game's media player: 100 ms between the phrases of a line, looping background music with
// fades, and random praise and correction phrases.

#include <chrono>
#include <string>
#include <vector>

#include "QuillfernLib/Media/MediaPlayerBase.h"

namespace QuillfernLib::Animations {
// A forward declaration is enough because this header only names Storyboard as the argument of a
// Handle.
class Storyboard;
}

namespace game {

class MediaPlayer : public QuillfernLib::Media::MediaPlayerBase {
  public:
    MediaPlayer(engine::SceneObject& root, std::string soundsPath);

    void PlayBackgroundMusic();
    void StopBackgroundMusic();
    bool IsBackgroundMusicPlaying() const;
    float BackgroundMusicVolume() const;
    // Loud is 0.4 and quiet is 0.07, so the quiet level is a little over a sixth of the loud one.
    void MakeBackgroundMusicLoud() { TuneBackroundVolumeTo(0.4f); }
    void MakeBackgroundMusicQuiet() { TuneBackroundVolumeTo(0.07f); }
    void TuneBackroundVolumeTo(float targetValue) {
        TuneBackroundVolumeTo(targetValue, std::chrono::milliseconds(750));
    }
    void TuneBackroundVolumeTo(float targetValue, std::chrono::milliseconds duration);

    std::chrono::milliseconds PlayCorrectSound();
    std::string GetCorrectSoundFileName() const;
    static std::string GetCorrectSoundFileNameByIndex(int index);
    void PlayIncorrectSound();
    std::string GetIncorrectSoundFileName() const;

    void SetVolume(const std::string& soundName, float volume);
    std::chrono::milliseconds GetSoundLineDuration(const std::vector<std::string>& soundLine);

  private:
    int _minIncorrectIndex = 1;
    int _maxIncorrectIndex = 7;
    int _minCorrectIndex = 1;
    int _maxCorrectIndex = 10;
    engine::Handle<engine::AudioSource> _backgroundMusic;
    engine::Handle<QuillfernLib::Animations::Storyboard> _backgroundVolumeTuner;
};

}  // namespace game
