#pragma once
// Common base of the five activity pages. It gives every activity the same frame:
// - the shared services at hand (media player, options, catalogue), taken at creation;
// - quiet background music while the activity runs;
// - a back stack that keeps each page once: arriving from anywhere but the game selection drops the
//   page below (the rewards room) from the history;
// - a hint timer that the activity restarts after every accepted action of the child: after the
//   delay ShowHint runs and the timer is renewed with HintEverySecs, so the hint repeats while the
//   child does nothing;
// - the score step: the reward is counted at once, and when the finishing sound is over the task
//   manager takes the child on (to the rewards room, in this game).
//
// First hint rule, for the activities: when they start they schedule the first hint after their base
// delay if IsFirstHint, else after base delay + HintEverySecs, and then clear IsFirstHint (see
// FirstHintDelay). IsFirstHint is set only at creation, i.e. once per run of the application.

#include <chrono>
#include <memory>
#include <string>

#include "QuillfernLib/Pages/PageBase.h"
#include "QuillfernLib/Vantorra/IModule.h"
#include "engine/core/Handle.h"
#include "game/TasksManagers/IRewardsRoute.h"

namespace QuillfernLib::Timer {
class DispatcherTimer;
}

namespace game {

class MediaPlayer;
class OptionsProvider;
class ShapesTasks;
class ShapesGameTasksManager;

class ShapesGamesPageBase : public QuillfernLib::Pages::PageBase,
                            public QuillfernLib::Vantorra::IModule,
                            public IRewardsRoute {
  public:
    // --- scene values
    // The activity that the rewards room offers next.
    engine::Handle<QuillfernLib::Pages::PageBase> NextGame;
    engine::Handle<QuillfernLib::Pages::PageBase> RewardsPage;
    // Handed to the task manager, which may hide it.
    engine::Handle<engine::SceneObject> HomeButton;
    float HintEverySecs = 3.0f;
    // True until the activity schedules its first hint in this run of the application.
    bool IsFirstHint = true;
    // Must be set (by the scene or a host) before the page is navigated to.
    std::shared_ptr<game::ShapesGameTasksManager> ShapesGameTasksManager;

    // --- navigation
    void OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) override;
    // Trims the back stack (see the class comment).
    void OnNavigatedToCompleted() override;
    void OnNavigatedFrom() override;
    void OnNavigatedFromCompleted() override;

    // --- what each activity supplies
    // Shows the activity's hint; also called to renew a hint already on screen.
    virtual void ShowHint() = 0;
    // Removes any hint on screen.
    virtual void StopHint() = 0;
    // "learn", "sort", "identify", "find" or "memory".
    virtual std::string GetGameName() const = 0;
    // Accepts only a ShapesGameTasksManager or a type derived from it; anything else (null included)
    // throws std::invalid_argument and the page keeps its manager.
    void SetTasksManager(std::shared_ptr<QuillfernLib::Vantorra::TasksManagerBase> tasksManager) override;

    // --- for the activities
    // Counts the reward now; `soundDuration` later the task manager's OnGameFinish runs. Leaving the
    // page before then cancels that step (the reward stays counted).
    void ShowScoreScreen(std::chrono::milliseconds soundDuration);
    // StopHint, then a new one-shot timer of HintEverySecs that shows the hint when it fires.
    void RestartHintTimer();
    void RestartHintTimer(std::chrono::milliseconds delay);
    // Pauses the hint cycle (e.g. while a piece is dragged); a hint on screen stays.
    void StopHintTimer();
    // The delay of the first hint for a base delay, by the first hint rule; clears IsFirstHint.
    std::chrono::milliseconds FirstHintDelay(std::chrono::milliseconds baseDelay);

    std::chrono::milliseconds HintPeriod() const;

    // --- for the task manager: RewardsPage and NextGame
    engine::Handle<QuillfernLib::Pages::PageBase> RewardsPageOfRoute() const override { return RewardsPage; }
    engine::Handle<QuillfernLib::Pages::PageBase> NextGameOfRoute() const override { return NextGame; }

    // The current hint timer (null before the first restart).
    QuillfernLib::Timer::DispatcherTimer* HintTimer() const { return _hintTimer.Get(); }

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;

    game::MediaPlayer* MediaPlayer = nullptr;
    game::OptionsProvider* OptionsProvider = nullptr;
    const game::ShapesTasks* ShapesTasks = nullptr;

  private:
    void OnHintTimerTick();
    void StopAllSounds();

    engine::Handle<QuillfernLib::Timer::DispatcherTimer> _hintTimer;
};

}  // namespace game
