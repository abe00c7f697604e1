#pragma once
// The find activity: a busy picture with small objects in its hiding places. The page names a shape
// ("find_intro" and the shape's name); the child taps the objects of that shape, and each one flies,
// shrinking and springing back, with a sparkle trail into the next free target slot. When the last
// slot is filled "find_finish" plays, a reward is counted and the rewards room follows.
//
// One visit is one task: the find task manager gives each visit the next shape of its order. Each task
// hides as many objects of the shape as there are target slots, fills the hiding places up to
// CountAnswers with objects of other shapes, and puts CountToys toys (which cannot be tapped) on free
// places. A wrong tap plays the place's wrong-tap animation; its correction line plays only when the
// last one is over. Taps during a flight are ignored. The task voice can be repeated on request
// (RepeatTask): the repeat-assignment control is locked while the voice plays.
//
// Where the catalogue and the scene cannot supply an accepting place for an object, or run out of
// distractors, the page logs it and places what fits.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/Pages/ShapesGamesPageBase.h"

namespace engine {
class ParticleSystem;
class UITexture;
class UIWidget;
class UIWidgetSort;
}  // namespace engine
namespace QuillfernLib::HandHint {
class TapHandHint;
}
namespace QuillfernLib::Timer {
class DispatcherTimer;
}

namespace game {

class FindTasksManager;
class HidenAnswerItem;

class FindGamePage : public ShapesGamesPageBase {
  public:
    using Place = engine::Handle<HidenAnswerItem>;

    FindGamePage();

    // --- scene values
    // Hiding places filled with objects in a task: the objects to find plus distractors.
    int CountAnswers = 12;
    int CountToys = 3;
    // Places that can hold objects (and toys).
    std::vector<Place> PosisibleItems;
    // Further places that can hold only toys.
    std::vector<Place> PossibleToys;
    // The target slots; their number is the number of objects to find in one task.
    std::vector<engine::Handle<engine::UITexture>> TargetPositions;
    // Carries the sparkle particle system and keeps it drawn in front of the flying object.
    engine::Handle<engine::UIWidgetSort> ParitcleSystemLayer;
    engine::Handle<QuillfernLib::HandHint::TapHandHint> TapHandHint;

    // --- state
    int CurrentTargetPositionIndex = 0;
    std::string CurrentShape = "circle";

    void OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) override;
    void OnNavigatedToCompleted() override;
    void OnNavigatedFrom() override;
    void ShowHint() override;
    void StopHint() override;
    std::string GetGameName() const override { return "find"; }

    // Lays out a task for `shape`: the objects, the toys and the slots' outlines.
    void InitGame(const std::string& shape);
    // Fills hiding places of `places` (shuffled in place) for `shape` and returns the used places in
    // placement order, the objects to find first.
    std::vector<Place> InitAnswers(std::vector<Place>& places, const std::string& shape);
    // Deactivates every hiding place and toy place.
    void HideItems();
    // A press on a hiding place.
    void CheckAnswer(HidenAnswerItem& place);
    // The repeat-assignment action: the task voice again.
    void RepeatTask();

    bool IsGameFinished() const { return _isGameFinished; }
    bool IsRepeatingTask() const { return _isRepeatingTask; }

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void OnDisable() override;

  private:
    std::vector<Place> SelectToyObjects(const std::vector<Place>& answers);
    void InitToys(const std::vector<Place>& toys);
    void InitTargetSlots(const std::string& shape);
    void CorrectAnswer(HidenAnswerItem& place);
    void IncorrectAnswer(HidenAnswerItem& place);
    void AttachParticleSystem(engine::UIWidget& widget);
    void DisableParticlesEmission();
    void LockAndUnlockRepeatButton(const std::vector<std::string>& soundNames);
    void BreakRepeatingTask();
    void DestroyVoiceEndTimer();
    void Unload();
    std::vector<std::string> TaskSoundLine() const;
    bool IsOfCurrentShape(const std::string& objectName) const;

    int _minToysIndex = 1;
    int _maxToysIndex = 3;
    // Before this time (Time::time) a wrong tap is silent.
    float _nextIncorrectTapTime;
    engine::Handle<engine::ParticleSystem> _particleSystem;
    bool _isGameFinished = false;
    std::shared_ptr<FindTasksManager> _findTasksManager;
    bool _isFirstRun = true;
    engine::Handle<QuillfernLib::Timer::DispatcherTimer> _voiceEndDispatcherTimer;
    bool _isRepeatingTask = false;
};

}  // namespace game
