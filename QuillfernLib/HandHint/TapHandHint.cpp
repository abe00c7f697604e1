/*
 * Runs a tap in three steps, each started by the end of the one before. Play shows the hand at the
 * start, the Appeared event begins the glide to the target, and the end of the glide plays the
 * taps; the Finished event clears the animating flag. Stop has to end the glide as well as the
 * clip, since a glide left running would go on to play the taps.
 */
#include "QuillfernLib/HandHint/TapHandHint.h"

#include "QuillfernLib/Animations/Storyboard.h"
#include "engine/core/SceneObject.h"

namespace QuillfernLib::HandHint {

void TapHandHint::Init(const engine::Vector2& from, const engine::Vector2& to, float movingTime,
                       bool isLocalPosition) {
    SetIsAnimating(false);
    InitPosition = from;
    TargetPosition = to;
    MovingTimeSeconds = movingTime;
    IsLocalPosition = isLocalPosition;
}

void TapHandHint::Update() {
    HandHintBase::Update();
    engine::SceneObject* target = TargetObject.Get();
    // Each newly assigned object is copied once, so a TargetPosition set by hand afterwards holds
    // until the next Play.
    if (target && target != _targetObject.Get()) {
        TargetPosition = WorldXY(*target);
        _targetObject = TargetObject;
    }
}

void TapHandHint::Play() {
    SetIsAnimating(true);
    // A replay starts over: the glide of the previous play must not carry the hand off meanwhile.
    StopMove(_moveStoryboard);
    // Both ends are settled here, before the Appeared event starts the glide between them.
    if (engine::SceneObject* target = TargetObject.Get()) TargetPosition = WorldXY(*target);
    RefreshInitPosition();
    PlaceHand(InitPosition);
    PlayState("hand_Appears");
}

void TapHandHint::Appeared() {
    StartMove(
        _moveStoryboard, InitPosition, TargetPosition, MovingTimeSeconds,
        [this](engine::Vector2 value) { PlaceHand(value); }, [this] { Moved(); });
}

void TapHandHint::Moved() {
    // The animating flag stays set through the taps, until Finished arrives.
    PlayState("hand_Taps");
}

void TapHandHint::Finished() {
    SetIsAnimating(false);
}

void TapHandHint::Stop() {
    SetIsAnimating(false);
    StopMove(_moveStoryboard);
    PlayState("hand_Idle");
}

bool TapHandHint::HandleMessage(std::string_view name) {
    if (name == "Appeared") {
        Appeared();
    } else if (name == "Finished") {
        Finished();
    } else {
        return false;
    }
    return true;
}

const engine::FieldTable& TapHandHint::Fields() const {
    static const auto table = engine::FieldTable::Of<TapHandHint>(&HandHintBase::Fields())
                                  .Add("MovingTimeSeconds", &TapHandHint::MovingTimeSeconds)
                                  .Add("TargetObject", &TapHandHint::TargetObject)
                                  .Add("TargetPosition", &TapHandHint::TargetPosition);
    return table;
}

}  // namespace QuillfernLib::HandHint
