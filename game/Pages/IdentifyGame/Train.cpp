/*
 * Builds a row of wagons and moves the whole train left so that one wagon after another stands in
 * the middle. Init() must come first; each ShowNextWagon() then works out a distance and DriveBy()
 * plays it as one storyboard with ride, motion lines, wheels and sound. OnRideCompleted() closes
 * the ride and counts the wagon in. IsAnimationStarted is the shared gate: while it is set, new
 * rides and wagon taps are dropped.
 */
#include "game/Pages/IdentifyGame/Train.h"

#include <chrono>
#include <memory>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/EasingFunction/CubicEase.h"
#include "QuillfernLib/Animations/EasingFunction/CurveEase.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/Pages/IdentifyGame/TrainWheel.h"
#include "game/Pages/IdentifyGame/Wagon.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/SoundName.h"

namespace game {

namespace {

using QuillfernLib::Animations::CubicEase;
using QuillfernLib::Animations::CurveEase;
using QuillfernLib::Animations::DoubleAnimation;
using QuillfernLib::Animations::EasingMode;
using QuillfernLib::Animations::Storyboard;
using QuillfernLib::StandardClassesExtended::SceneObjectExtendetMethods;
using std::chrono::milliseconds;

}  // namespace

// Without an Application the player stays null, and rides run without sound.
void Train::Awake() {
    if (Application* app = Application::Game()) _mediaPlayer = app->AppMediaPlayer;
}

void Train::Init(const std::vector<std::string>& objects) {
    IndexCurrentWagon = -1;
    if (engine::Transform* container = WagonContainer.Get()) {
        engine::SceneObject& containerObject = container->GetSceneObject();
        // The old wagons give their pictures back now rather than at the end of the frame, when the
        // new wagons may already show the same ones.
        for (engine::SceneObject* child : containerObject.Children()) child->SetActive(false);
        SceneObjectExtendetMethods::RemoveAllChild(&containerObject);
    }
    _wagons.clear();
    // Starts again from the locomotive's wheels, because CreateWagon() appends each new wagon's
    // wheels. Otherwise the wheels of removed wagons would stay in the list.
    _allWheels = TrainWhells;
    for (const std::string& object : objects) CreateWagon(object);
    // Comes after the wagons are made, so that the motion lines of their wheels are hidden too.
    SetSpeedlinesAlpha(0.0f);
    MoveToStartPosition();
    _isFirstAnimation = true;
}

void Train::CreateWagon(const std::string& objectName) {
    engine::SceneObject* container = WagonContainer ? &WagonContainer->GetSceneObject() : nullptr;
    Wagon* wagon =
        container ? SceneObjectExtendetMethods::AddChildByComponent(container, WagonTemplate) : nullptr;
    if (!wagon) {
        engine::Log::Error("Train: the wagon template or the wagon container is missing");
        return;
    }
    // The count before the wagon is added is its index: 0 for the first, 1 for the second. A wagon
    // that could not be made takes no index, so the row has no gap.
    wagon->Init(objectName, WagonCount());
    _wagons.emplace_back(wagon);
    if (auto* button = wagon->ButtonSimple.Get()) {
        // The subscription is never taken back, so the lambda holds a handle it can test instead
        // of a bare pointer to the train.
        engine::Handle<Train> self(this);
        button->Click
            .Subscribe([self](QuillfernLib::Pages::UIButtonSimpleBase&) {
                if (self && !self->IsAnimationStarted && self->OnWagonTap) self->OnWagonTap();
            })
            .Forever();
    }
    for (const auto& wheel : wagon->Wheels) _allWheels.push_back(wheel);
}

void Train::MoveToStartPosition() {
    IsAnimationStarted = false;
    GetTransform().SetLocalPosition(StartPosition);
}

// Wagon 0 has its centre at half a width, 735, so the train must stand at x = -735 to show it.
// From a start at 2000 the first ride is -735 - 2000 = -2735; each later one is a full width,
// -1470. The end of the row is not checked here, so a caller has to ask IsLastWagon() first.
void Train::ShowNextWagon() {
    if (IndexCurrentWagon >= 0) {
        DriveBy(-Wagon::Width);
    } else {
        DriveBy(-0.5f * Wagon::Width - GetTransform().LocalPosition().x);
    }
}

void Train::DriveBy(float dx) {
    if (IsAnimationStarted) return;
    const milliseconds delay{_isFirstAnimation ? FirstRideDelayMs : 0};
    _isFirstAnimation = false;

    if (Storyboard* old = _storyboard.Get()) old->Stop();
    Storyboard& storyboard = GetSceneObject().AddComponent<Storyboard>();
    _storyboard = engine::Handle<Storyboard>(storyboard);

    // Each tick sets the position from this fixed start plus the offset, so rounding does not add
    // up over the ride.
    const float startX = GetTransform().LocalPosition().x;
    auto& ride = storyboard.Add<DoubleAnimation>();
    ride.From = 0.0f;
    ride.To = dx;
    ride.Duration = milliseconds(RideMs);
    // A negative begin time is a wait: -1000 ms holds the first ride back by a second, and later
    // rides start at once.
    ride.BeginTime = -delay;
    ride.SetEasingFunction(std::make_shared<CurveEase>(MovieCurve));
    _subscriptions += ride.Tick.Subscribe([this, startX](float offset) {
        engine::Vector3 p = GetTransform().LocalPosition();
        p.x = startX + offset;
        GetTransform().SetLocalPosition(p);
    });

    auto& linesIn = storyboard.Add<DoubleAnimation>();
    linesIn.From = 0.0f;
    linesIn.To = 1.0f;
    linesIn.Duration = milliseconds(SpeedlineFadeMs);
    linesIn.BeginTime = -delay;
    linesIn.SetEasingFunction(std::make_shared<CubicEase>(EasingMode::EaseOut));
    _subscriptions += linesIn.Tick.Subscribe([this](float alpha) { SetSpeedlinesAlpha(alpha); });

    auto& linesOut = storyboard.Add<DoubleAnimation>();
    linesOut.From = 1.0f;
    linesOut.To = 0.0f;
    linesOut.Duration = milliseconds(SpeedlineFadeMs);
    // The fade out waits until the fade in is done. On the first ride the lines come in from 1000
    // to 2000 ms and go out from 2000 to 3000 ms, ending together with the ride.
    linesOut.BeginTime = -(delay + milliseconds(SpeedlineFadeMs));
    linesOut.SetEasingFunction(std::make_shared<CubicEase>(EasingMode::EaseOut));
    _subscriptions += linesOut.Tick.Subscribe([this](float alpha) { SetSpeedlinesAlpha(alpha); });

    _subscriptions += storyboard.Completed.Subscribe([this](Storyboard&) { OnRideCompleted(); });
    SetWheelsTrigger(true);
    // Set before Begin(), so that a completion could not have its cleared flag overwritten
    // afterwards.
    IsAnimationStarted = true;
    if (_mediaPlayer) {
        _mediaPlayer->SetVolume(SoundName::TrainMoving, MovingSoundVolume);
        _mediaPlayer->DeferredSoundPlay(SoundName::TrainMoving, MovingSoundDelayMs, false);
    }
    storyboard.Begin();
}

// The index moves on here, at the end of the ride, so until then GetCurrentWagon() still returns
// the wagon being left.
void Train::OnRideCompleted() {
    if (_mediaPlayer) _mediaPlayer->StopSound(SoundName::TrainMoving);
    IsAnimationStarted = false;
    ++IndexCurrentWagon;
    SetWheelsTrigger(false);
}

// IndexCurrentWagon stays as it was: a wagon still on its way is not counted in.
void Train::StopAnimations() {
    IsAnimationStarted = false;
    if (Storyboard* storyboard = _storyboard.Get()) storyboard->Stop();
    _storyboard = {};
    SetWheelsTrigger(false);
}

// With 8 wagons this is true at index 7. A train without wagons also gives true before any ride,
// since -1 + 1 equals 0.
bool Train::IsLastWagon() const {
    return IndexCurrentWagon + 1 == WagonCount();
}

// An index past the end of the row gives null, so callers must check the result.
Wagon* Train::GetCurrentWagon() const {
    const int index = IndexCurrentWagon < 0 ? 0 : IndexCurrentWagon;
    return index < WagonCount() ? _wagons[static_cast<std::size_t>(index)].Get() : nullptr;
}

void Train::SetSpeedlinesAlpha(float alpha) {
    for (const auto& wheel : _allWheels) {
        if (wheel) wheel->SetSpeedlineAlpha(alpha);
    }
}

void Train::SetWheelsTrigger(bool go) {
    for (const auto& wheel : _allWheels) {
        if (!wheel) continue;
        if (go) {
            wheel->Go();
        } else {
            wheel->Stop();
        }
    }
}

const engine::FieldTable& Train::Fields() const {
    static const auto table = engine::FieldTable::Of<Train>(&Component::Fields())
                                  .Add("StartPosition", &Train::StartPosition)
                                  .Add("IndexCurrentWagon", &Train::IndexCurrentWagon)
                                  .Add("IsAnimationStarted", &Train::IsAnimationStarted)
                                  .Add("TrainWhells", &Train::TrainWhells)
                                  .Add("Wagons", &Train::_wagons);
    return table;
}

}  // namespace game
