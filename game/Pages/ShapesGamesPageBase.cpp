/*
 * Carries an activity through one visit. Arrival links the page and its task manager and then
 * trims the history. During play the derived page drives the hint cycle, in which each tick sets
 * up the next timer, and ShowScoreScreen ends the round by way of a delayed call to the task
 * manager. The timers are components on the page's own object, and their callbacks hold a handle
 * to the page that they test before use.
 */
#include "game/Pages/ShapesGamesPageBase.h"

#include <cmath>
#include <stdexcept>

#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Saturating.h"
#include "game/Pages/SelectGame/SelectGamePage.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/OptionsProvider.h"
#include "game/TasksManagers/ShapesGameTasksManager.h"

namespace game {

using QuillfernLib::Pages::NavigationControllerBase;
using QuillfernLib::Timer::DispatcherTimer;

void ShapesGamesPageBase::Awake() {
    PageBase::Awake();
    IsFirstHint = true;
    if (Application* app = Application::Game()) {
        MediaPlayer = app->AppMediaPlayer;
        OptionsProvider = app->AppOptions;
        ShapesTasks = app->ShapesTasks.get();
    }
}

void ShapesGamesPageBase::OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) {
    PageBase::OnNavigatedTo(arg);
    if (!ShapesGameTasksManager) {
        engine::Log::Error("ShapesGamesPageBase: " + GetSceneObject().Name() + " has no tasks manager");
    } else {
        ShapesGameTasksManager->SetPageBase(this);
    }
    if (MediaPlayer) MediaPlayer->MakeBackgroundMusicQuiet();
    if (ShapesGameTasksManager) {
        ShapesGameTasksManager->SetNavigationButtons({HomeButton.Get()}, engine::Scene::Current(),
                                                     QuillfernLib::Layout::Position::LeftTop);
    }
}

void ShapesGamesPageBase::OnNavigatedToCompleted() {
    PageBase::OnNavigatedToCompleted();
    auto& pages = NavigationControllerBase::Pages;
    const int index = NavigationControllerBase::CurrentPageIndex;
    // The bounds keep the entry below the current one inside the list and leave short histories
    // alone. With pages [A, B, R, X] and index 3, entry 2 is tested; if R is not the game
    // selection it is erased, leaving [A, B, X] with index 2, which is still X.
    if (index >= 3 && index <= static_cast<int>(pages.size())) {
        const auto previous = static_cast<std::size_t>(index - 1);
        // An empty handle also fails this cast, so a dead entry is dropped too.
        if (!dynamic_cast<SelectGamePage*>(pages[previous].Get())) {
            pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(previous));
            NavigationControllerBase::CurrentPageIndex = index - 1;
        }
    }
}

void ShapesGamesPageBase::OnNavigatedFrom() {
    StopAllSounds();
    StopHint();
    PageBase::OnNavigatedFrom();
}

void ShapesGamesPageBase::OnNavigatedFromCompleted() {
    // Repeated after OnNavigatedFrom so that a sound started while the page was leaving is cut as
    // well.
    StopAllSounds();
    PageBase::OnNavigatedFromCompleted();
}

void ShapesGamesPageBase::SetTasksManager(
    std::shared_ptr<QuillfernLib::Vantorra::TasksManagerBase> tasksManager) {
    auto manager = std::dynamic_pointer_cast<game::ShapesGameTasksManager>(tasksManager);
    // The cast yields null both for a null argument and for a foreign type, so one test covers
    // both, and it comes before the member is touched.
    if (!manager) {
        throw std::invalid_argument(
            "ShapesGamesPageBase.SetTasksManager: the tasks manager must be a ShapesGameTasksManager");
    }
    ShapesGameTasksManager = std::move(manager);
}

void ShapesGamesPageBase::ShowScoreScreen(std::chrono::milliseconds soundDuration) {
    // Call this once per finished round: each call counts another reward and adds its own timer.
    // The addition saturates, so a count at its maximum stays there instead of overflowing.
    if (OptionsProvider)
        OptionsProvider->SetRewardsCount(engine::SaturatingAdd(OptionsProvider->RewardsCount(), 1));
    auto& timer = GetSceneObject().AddComponent<DispatcherTimer>();
    timer.Interval = soundDuration;
    timer.IsLooped = false;
    // Ties the pending step to the page: once the page's object is disabled, the timer goes and
    // OnGameFinish is not called.
    timer.DestroyOnDisable = true;
    engine::Handle<ShapesGamesPageBase> self(this);
    timer.Tick
        .Subscribe([self](DispatcherTimer&) {
            if (self && self->ShapesGameTasksManager) self->ShapesGameTasksManager->OnGameFinish();
        })
        .Forever();
    timer.Begin();
}

std::chrono::milliseconds ShapesGamesPageBase::HintPeriod() const {
    // Rounded rather than truncated, so 3.0 gives 3000 and a product just below a whole number
    // does not lose a millisecond.
    return std::chrono::milliseconds(static_cast<long long>(std::lround(HintEverySecs * 1000.0f)));
}

void ShapesGamesPageBase::RestartHintTimer() {
    RestartHintTimer(HintPeriod());
}

void ShapesGamesPageBase::RestartHintTimer(std::chrono::milliseconds delay) {
    StopHint();
    // The old timer is stopped and destroyed before its successor is made, so repeated restarts
    // never leave two hint cycles running.
    if (DispatcherTimer* old = _hintTimer.Get()) {
        old->Stop();
        engine::Destroy(old);
    }
    auto& timer = GetSceneObject().AddComponent<DispatcherTimer>();
    timer.Interval = delay;
    timer.IsLooped = false;
    engine::Handle<ShapesGamesPageBase> self(this);
    timer.Tick
        .Subscribe([self](DispatcherTimer&) {
            if (self) self->OnHintTimerTick();
        })
        .Forever();
    _hintTimer = engine::Handle<DispatcherTimer>(timer);
    timer.Begin();
}

void ShapesGamesPageBase::OnHintTimerTick() {
    // Restart first, show second: restarting calls StopHint, which in the other order would remove
    // the hint just shown. With a first delay of 2 s and a period of 3 s, hints come at 2, 5 and 8
    // s.
    RestartHintTimer();
    ShowHint();
}

void ShapesGamesPageBase::StopHintTimer() {
    // The handle is kept, and the next RestartHintTimer replaces the stopped timer.
    if (DispatcherTimer* timer = _hintTimer.Get()) timer->Stop();
}

std::chrono::milliseconds ShapesGamesPageBase::FirstHintDelay(std::chrono::milliseconds baseDelay) {
    // With a base of 2000 ms and a period of 3000 ms, the first call returns 2000 and later ones
    // 5000. The call itself uses up the first hint, whether or not the caller schedules one.
    const auto delay = IsFirstHint ? baseDelay : baseDelay + HintPeriod();
    IsFirstHint = false;
    return delay;
}

void ShapesGamesPageBase::StopAllSounds() {
    if (MediaPlayer) MediaPlayer->StopAllSounds();
}

const engine::FieldTable& ShapesGamesPageBase::Fields() const {
    static const auto table = engine::FieldTable::Of<ShapesGamesPageBase>(&this->PageBase::Fields())
                                  .Add("NextGame", &ShapesGamesPageBase::NextGame)
                                  .Add("RewardsPage", &ShapesGamesPageBase::RewardsPage)
                                  .Add("HomeButton", &ShapesGamesPageBase::HomeButton)
                                  .Add("HintEverySecs", &ShapesGamesPageBase::HintEverySecs)
                                  .Add("IsFirstHint", &ShapesGamesPageBase::IsFirstHint);
    return table;
}

}  // namespace game
