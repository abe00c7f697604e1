/*
 * Runs a round in which the child picks the shape of the object on the current train wagon. Start
 * connects the shape buttons and the train to the page, and each completed navigation fills the
 * train and sets the first hint delay. A press goes through CheckAnswer, which asks the task
 * catalogue and hands over to CorrectAnswer or IncorrectAnswer. Right answers advance the bar and
 * the train until the last wagon leads to the score screen. From then on _isGameFinished leaves
 * taps unanswered and hints hidden until the next visit.
 */
#include "game/Pages/IdentifyGame/IdentifyGamePage.h"

#include <algorithm>
#include <stdexcept>

#include "QuillfernLib/HandHint/TapHandHint.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/ProgressTools/Widgets/ProgressBar.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/Pages/IdentifyGame/IdentifyTasks.h"
#include "game/Pages/IdentifyGame/ShapeButton.h"
#include "game/Pages/IdentifyGame/Train.h"
#include "game/Pages/IdentifyGame/Wagon.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/ShapesTasks.h"
#include "game/Scripts/SoundName.h"

namespace game {

namespace {
// A factor on the button's position, so the hand starts a tenth of the way towards the world
// origin: for a button at (2, -1) it moves from (1.8, -0.9) to (2, -1).
constexpr float kHintStart = 0.9f;
constexpr float kHintMoveSeconds = 0.5f;

// Both tap throttles store and compare times from this clock, so they must keep using the same
// one.
double Now() {
    return engine::Time::realtimeSinceStartup();
}
}  // namespace

IdentifyGamePage::IdentifyGamePage() {
    HintEverySecs = 3.0f;
}

// The click subscriptions last forever, so they belong here and not in the navigation methods,
// where every visit would add another and one press would be answered several times.
void IdentifyGamePage::Start() {
    engine::Handle<IdentifyGamePage> self(this);
    for (const auto& shapeButton : ShapeButtons) {
        auto* button = shapeButton ? shapeButton->ButtonSimple.Get() : nullptr;
        if (!button) continue;
        button->Click
            .Subscribe([self](QuillfernLib::Pages::UIButtonSimpleBase& sender) {
                if (self) self->CheckAnswer(sender);
            })
            .Forever();
    }
    if (auto* train = Train.Get()) {
        train->OnWagonTap = [self] {
            if (self) self->OnWagonTap();
        };
    }
}

void IdentifyGamePage::OnNavigatedToCompleted() {
    ShapesGamesPageBase::OnNavigatedToCompleted();
    if (auto* train = Train.Get()) {
        // Without a catalogue the train gets an empty list. Init has to come before ShowNextWagon,
        // which brings up the first wagon of the new list.
        train->Init(ShapesTasks ? IdentifyTasks::ChooseObjects(*ShapesTasks, CountWagons)
                                : std::vector<std::string>{});
        train->ShowNextWagon();
    }
    _isGameFinished = false;
    if (auto* bar = ProgressBar.Get()) bar->DrawProgressItems();
    // Stays zero without a media player; otherwise the first hint delay takes the length of the
    // intro into account.
    std::chrono::milliseconds intro{0};
    if (MediaPlayer) {
        MediaPlayer->PlaySound(SoundName::TrainIntro, false);
        intro = MediaPlayer->GetSoundDuration(SoundName::TrainIntro);
    }
    RestartHintTimer(FirstHintDelay(intro));
}

void IdentifyGamePage::OnNavigatedFrom() {
    if (auto* train = Train.Get()) train->StopAnimations();
    ShapesGamesPageBase::OnNavigatedFrom();
}

void IdentifyGamePage::OnNavigatedFromCompleted() {
    if (auto* train = Train.Get()) train->MoveToStartPosition();
    // Empty again for the next visit.
    if (auto* bar = ProgressBar.Get()) bar->DrawProgressItems();
    ShapesGamesPageBase::OnNavigatedFromCompleted();
}

// Gives one shape even if the object fits several; the voice line and the hint use it. CheckAnswer
// does not, and accepts any shape whose object list contains the wagon's object. The result is
// empty without a wagon or a catalogue.
std::string IdentifyGamePage::CurrentShape() const {
    const Wagon* wagon = Train ? Train->GetCurrentWagon() : nullptr;
    if (!wagon || !ShapesTasks) return {};
    return IdentifyTasks::FirstShapeOf(*ShapesTasks, wagon->ObjectName);
}

void IdentifyGamePage::OnWagonTap() {
    if (_isGameFinished) return;
    RestartHintTimer();
    const double now = Now();
    // Only an accepted tap stores its time, so the wait is not extended by dropped ones. With a
    // throttle of 2 s, taps at 10.0, 11.5 and 12.0 s give a line, nothing, and a line. The hint
    // timer restarts in all three cases.
    if (now - _wagonTapTimer < WagonTapThrottleSecs) return;
    _wagonTapTimer = now;
    const Wagon* wagon = Train ? Train->GetCurrentWagon() : nullptr;
    if (!wagon || !MediaPlayer) return;
    MediaPlayer->PlaySoundsLine({SoundName::Object, wagon->ObjectName, SoundName::Shape, CurrentShape()});
}

void IdentifyGamePage::CheckAnswer(QuillfernLib::Pages::UIButtonSimpleBase& sender) {
    RestartHintTimer();
    // The type is written with its namespace because the member Train hides the class name inside
    // this class.
    game::Train* train = Train.Get();
    // While the train is animating a press is dropped, so one wagon cannot be answered twice and
    // the next one is not judged before it is in place.
    if (!train || train->IsAnimationStarted || _isGameFinished) return;
    // ShapeName is read from the component beside the pressed button, so both must sit on the same
    // scene object. Anything else is a setup error and throws.
    const ShapeButton* shapeButton = sender.GetSceneObject().GetComponent<ShapeButton>();
    if (!shapeButton) throw std::invalid_argument("IdentifyGamePage.CheckAnswer: object is not ShapeButton");
    const Wagon* wagon = train->GetCurrentWagon();
    if (!wagon || !ShapesTasks) return;
    const std::vector<std::string> objects = ShapesTasks->GetObjectsLikeShape(shapeButton->ShapeName);
    if (std::find(objects.begin(), objects.end(), wagon->ObjectName) != objects.end()) {
        CorrectAnswer();
    } else {
        IncorrectAnswer();
    }
}

void IdentifyGamePage::CorrectAnswer() {
    engine::Log::Info("Correct");
    // Whatever plays (the wagon's line, an earlier answer) gives way to the answer.
    if (MediaPlayer) MediaPlayer->StopAllSounds();
    // Dereferenced without a check: CheckAnswer, the caller, has already made sure that the train
    // exists.
    game::Train& train = *Train;
    auto* bar = ProgressBar.Get();
    if (train.IsLastWagon()) {
        if (bar) bar->FillProgress(1.0f, true);
        // Set before the score screen is requested, so presses during the closing line change
        // nothing.
        _isGameFinished = true;
        const std::vector<std::string> line{SoundName::CorrectAnswerClick, SoundName::TrainFinish};
        std::chrono::milliseconds duration{0};
        if (MediaPlayer) {
            MediaPlayer->PlaySoundsLine(line);
            duration = MediaPlayer->GetSoundLineDuration(line);
        }
        ShowScoreScreen(duration);
        return;
    }
    // Worked out before ShowNextWagon moves the train on. With IndexCurrentWagon 1 and CountWagons
    // 5 the bar fills to 2/5, or 0.4; the lower bound of 1 prevents a division by zero.
    if (bar) {
        bar->FillProgress(
            static_cast<float>(train.IndexCurrentWagon + 1) / static_cast<float>(std::max(CountWagons, 1)),
            true);
    }
    train.ShowNextWagon();
    if (MediaPlayer) {
        MediaPlayer->PlaySoundsLine({SoundName::CorrectAnswerClick, MediaPlayer->GetCorrectSoundFileName()});
    }
}

void IdentifyGamePage::IncorrectAnswer() {
    engine::Log::Info("Incorrect");
    const double now = Now();
    // A wrong tap soon after the last one says nothing, and leaves that correction playing.
    if (now - _incorrectTapTimer < IncorrectTapThrottleSecs) return;
    // Stored only for a tap that gets a correction, so steady wrong tapping cannot put off the
    // next one.
    _incorrectTapTimer = now;
    if (MediaPlayer) {
        MediaPlayer->StopAllSounds();
        MediaPlayer->PlaySoundsLine({SoundName::ClickShape, MediaPlayer->GetIncorrectSoundFileName()});
    }
}

// Points at the first button with the current shape and then stops looking. If no button matches,
// no hand appears.
void IdentifyGamePage::ShowHint() {
    if (_isGameFinished) return;
    auto* hint = TapHandHint.Get();
    if (!hint) return;
    const std::string shape = CurrentShape();
    for (const auto& button : ShapeButtons) {
        if (!button || button->ShapeName != shape) continue;
        const engine::Vector3 p = button->GetTransform().Position();
        hint->Init({kHintStart * p.x, kHintStart * p.y}, {p.x, p.y}, kHintMoveSeconds, false);
        hint->Play();
        return;
    }
}

void IdentifyGamePage::StopHint() {
    if (auto* hint = TapHandHint.Get()) hint->Stop();
}

const engine::FieldTable& IdentifyGamePage::Fields() const {
    static const auto table = engine::FieldTable::Of<IdentifyGamePage>(&ShapesGamesPageBase::Fields())
                                  .Add("CountWagons", &IdentifyGamePage::CountWagons)
                                  .Add("IsGameFinished", &IdentifyGamePage::_isGameFinished)
                                  .Add("Train", &IdentifyGamePage::Train)
                                  .Add("ShapeButtons", &IdentifyGamePage::ShapeButtons);
    return table;
}

}  // namespace game
