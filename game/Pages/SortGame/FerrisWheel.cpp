/*
 * Builds a ring of cabins from a list of shape names and turns it one place at a time. Init fills
 * Cabins and resets the index; ShowNextCabin then runs a storyboard that moves the cabins along
 * the rim. The index moves on only when that storyboard completes, so during a turn the current
 * cabin is still the one that is leaving. Cabin taps are passed on through OnCabinTap, which the
 * owner of the wheel sets.
 */
#include "game/Pages/SortGame/FerrisWheel.h"

#include <algorithm>
#include <memory>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/EasingFunction/Linear.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/StandardClassesExtended/ListExtendedMethods.h"
#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/Pages/SortGame/Cabin.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/SoundName.h"

namespace game {

using QuillfernLib::Animations::DoubleAnimation;
using QuillfernLib::Animations::Storyboard;
using QuillfernLib::StandardClassesExtended::ListExtendedMethods;
using QuillfernLib::StandardClassesExtended::SceneObjectExtendetMethods;

// The media player is fetched once, here. With no Application it stays null and the wheel turns
// without sound.
void FerrisWheel::Awake() {
    RefreshCabinTypes();
    if (Application* app = Application::Game()) _mediaPlayer = app->AppMediaPlayer;
}

// Looks are numbered from 1 up to and including MaxCabinType: a limit of 5 gives 1, 2, 3, 4, 5.
void FerrisWheel::RefreshCabinTypes() {
    _cabinTypes.clear();
    for (int type = 1; type <= MaxCabinType; ++type) _cabinTypes.push_back(type);
}

void FerrisWheel::Init(const std::vector<std::string>& shapes) {
    // The scene may set MaxCabinType after creation.
    if (static_cast<int>(_cabinTypes.size()) != MaxCabinType) RefreshCabinTypes();
    IsAnimationStarted = false;
    SceneObjectExtendetMethods::RemoveAllChild(&GetSceneObject());
    Cabins.clear();
    IndexCurrentCabin = 0;

    engine::Handle<FerrisWheel> self(this);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // A fresh copy for each cabin, because the erasing below must not shrink the list that the
        // next cabin draws from.
        std::vector<int> allowed = _cabinTypes;
        if (i > 0 && Cabins[i - 1]) std::erase(allowed, Cabins[i - 1]->Type);
        // With fewer than three looks the last cabin cannot differ from both neighbours: it keeps
        // apart from the one before it.
        const std::vector<int> apartFromPrevious = allowed;
        // The last cabin also meets cabin 0 on the rim. With looks 1 to 5, cabin 0 in look 2 and
        // the previous cabin in look 4, it draws from 1, 3 and 5.
        if (i + 1 == shapes.size() && i > 0 && Cabins[0]) std::erase(allowed, Cabins[0]->Type);
        if (allowed.empty()) allowed = apartFromPrevious.empty() ? _cabinTypes : apartFromPrevious;

        Cabin* cabin = SceneObjectExtendetMethods::AddChildByComponent(&GetSceneObject(), CabinTemplate);
        if (!cabin) {
            engine::Log::Error("FerrisWheel: the cabin template has no Cabin");
            return;
        }
        cabin->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        cabin->GetSceneObject().SetName("Cabin" + std::to_string(i));
        const int type = ListExtendedMethods::GetRandomItem(allowed);
        // With CountCar at 15 the step is 24 degrees: cabin 0 at 270, cabin 1 at 294, cabin 14 at
        // 606, the same place as 246. The step comes from CountCar and not from the number of
        // shapes, so the two must agree for the ring to close evenly.
        const float angle = 360.0f / static_cast<float>(CountCar) * static_cast<float>(i) + 270.0f;
        cabin->Init(shapes[i], type, angle);
        engine::Handle<Cabin> tapped(cabin);
        // The closure holds handles, so a tap that arrives after the wheel or the cabin has gone
        // does nothing.
        cabin->OnTap = [self, tapped] {
            if (self && tapped && self->OnCabinTap) self->OnCabinTap(*tapped);
        };
        Cabins.emplace_back(cabin);
    }
}

// Wraps the index round the ring both ways. In C++ a negative number keeps its sign under %, hence
// the added count: with 15 cabins, 15 gives cabin 0 and -1 gives cabin 14. Null when the wheel is
// empty.
Cabin* FerrisWheel::CabinAt(int index) const {
    if (Cabins.empty()) return nullptr;
    const int count = static_cast<int>(Cabins.size());
    return Cabins[static_cast<std::size_t>(((index % count) + count) % count)].Get();
}

Cabin* FerrisWheel::GetCurrentCabin() const {
    return CabinAt(IndexCurrentCabin);
}

Cabin* FerrisWheel::GetNextCabin() const {
    return CabinAt(IndexCurrentCabin + 1);
}

// Compares the unwrapped index, and is false for an empty wheel.
bool FerrisWheel::IsLastCabin() const {
    return IndexCurrentCabin + 1 == static_cast<int>(Cabins.size());
}

void FerrisWheel::ShowNextCabin(std::chrono::milliseconds delay) {
    if (IsAnimationStarted) return;
    if (Storyboard* old = _storyboard.Get()) old->Stop();
    Storyboard& storyboard = GetSceneObject().AddComponent<Storyboard>();
    _storyboard = engine::Handle<Storyboard>(storyboard);

    // The angles are taken once, before the turn, and each tick adds its offset to them. Adding to
    // the current angle instead would pile up the offsets.
    std::vector<std::pair<engine::Handle<Cabin>, float>> start;
    for (const auto& cabin : Cabins) {
        if (cabin) start.emplace_back(cabin, cabin->Angle);
    }
    auto& turn = storyboard.Add<DoubleAnimation>();
    turn.From = 0.0f;
    // Negative is clockwise: -24 degrees for 15 cabins, which brings the cabin at 294 down to 270.
    turn.To = -360.0f / static_cast<float>(CountCar);
    turn.Duration = std::chrono::milliseconds(TurnMilliseconds);
    // A negative BeginTime holds the turn back by that long; the carousel sound below is deferred
    // by the same delay, so both start together.
    turn.BeginTime = -delay;
    turn.SetEasingFunction(std::make_shared<QuillfernLib::Animations::Linear>());
    turn.Tick
        .Subscribe([start](float offset) {
            for (const auto& [cabin, angle] : start) {
                if (cabin) cabin->SetAngle(angle + offset);
            }
        })
        .Forever();
    // This closure captures the wheel itself, so the wheel keeps the subscription; the tick above
    // holds only handles and can stay for good.
    _subscriptions += storyboard.Completed.Subscribe([this](Storyboard&) { TurnCompleted(); });
    IsAnimationStarted = true;
    if (_mediaPlayer) {
        _mediaPlayer->SetVolume(SoundName::Carousel, CarouselVolume);
        _mediaPlayer->DeferredSoundPlay(SoundName::Carousel, static_cast<int>(delay.count()), false);
    }
    storyboard.Begin();
}

void FerrisWheel::TurnCompleted() {
    IsAnimationStarted = false;
    // Raised without wrapping, since CabinAt wraps when it reads.
    ++IndexCurrentCabin;
    if (_mediaPlayer) _mediaPlayer->StopSound(SoundName::Carousel);
}

void FerrisWheel::StopAnimations() {
    // Cleared directly, so that a later ShowNextCabin is not refused.
    IsAnimationStarted = false;
    if (Storyboard* storyboard = _storyboard.Get()) storyboard->Stop();
}

const engine::FieldTable& FerrisWheel::Fields() const {
    static const auto table = engine::FieldTable::Of<FerrisWheel>(&Component::Fields())
                                  .Add("IndexCurrentCabin", &FerrisWheel::IndexCurrentCabin)
                                  .Add("IsAnimationStarted", &FerrisWheel::IsAnimationStarted)
                                  .Add("MaxCabinType", &FerrisWheel::MaxCabinType)
                                  .Add("CountCar", &FerrisWheel::CountCar);
    return table;
}

}  // namespace game
