/*
 * Runs the drag as a chain in which the animator and a storyboard take turns. Play places the hand
 * and sets the Press trigger; the Taken event starts the glide, and the end of the glide sets
 * Unpress and may send the carried object back. The VisualUnpressed event then runs the Unpressed
 * callback, and UnpressFinished clears the animating flag. The glides there and back share
 * _movingStoryboard, so starting one replaces the other. Stop can break the chain at any point.
 */
#include "QuillfernLib/HandHint/DragHandHint.h"

#include "QuillfernLib/Animations/Storyboard.h"
#include "engine/core/SceneObject.h"

namespace QuillfernLib::HandHint {

// Only stores the settings; the hand is placed by Play. If InitObject or TargetObject is set, Play
// replaces the matching position with that object's own.
void DragHandHint::Init(const engine::Vector2& from, const engine::Vector2& to, float movingTime,
                        engine::Transform* objectToMove, bool needMoveBack, float movingBackTime,
                        const engine::Vector2& attachPointOffset, bool isLocalPosition) {
    SetIsAnimating(false);
    InitPosition = from;
    TargetPosition = to;
    MovingTimeSeconds = movingTime;
    ObjectToMove = engine::Handle<engine::Transform>(objectToMove);
    NeedMoveObjectBack = needMoveBack;
    MovingBackTimeSeconds = movingBackTime;
    AttachPointOffset = attachPointOffset;
    IsLocalPosition = isLocalPosition;
}

void DragHandHint::Init(const engine::Vector2& from, const engine::Vector2& to, float movingTime,
                        engine::Transform* objectToMove, bool needMoveBack, float movingBackTime,
                        bool isLocalPosition) {
    Init(from, to, movingTime, objectToMove, needMoveBack, movingBackTime, engine::Vector2(0.0f),
         isLocalPosition);
}

void DragHandHint::Init(const engine::Vector2& from, const engine::Vector2& to, float movingTime,
                        engine::Transform* objectToMove, bool isLocalPosition) {
    Init(from, to, movingTime, objectToMove, false, 0.0f, engine::Vector2(0.0f), isLocalPosition);
}

void DragHandHint::Update() {
    HandHintBase::Update();
    engine::SceneObject* target = TargetObject.Get();
    // _targetObject remembers the object copied last, so each assignment is read once here and a
    // TargetPosition set by hand afterwards stays until Play.
    if (target && target != _targetObject.Get()) {
        TargetPosition = WorldXY(*target);
        _targetObject = TargetObject;
    }
}

void DragHandHint::Play() {
    SetIsAnimating(true);
    // A replay starts over: the glide of the previous play must not carry the hand off meanwhile.
    StopMove(_movingStoryboard);
    // Read afresh, since the object may have moved after Update copied its position.
    if (engine::SceneObject* target = TargetObject.Get()) TargetPosition = WorldXY(*target);
    RefreshInitPosition();
    // The offset shifts the hand alone: with a start of (10, 20) and an offset of (3, -5) the hand
    // goes to (13, 15) and the carried object to (10, 20).
    PlaceHand(InitPosition + AttachPointOffset);
    if (engine::Transform* carried = ObjectToMove.Get()) PlaceAt(*carried, InitPosition);
    SetTrigger("Press");
}

void DragHandHint::Taken() {
    StartMove(
        _movingStoryboard, InitPosition, TargetPosition, MovingTimeSeconds,
        [this](engine::Vector2 value) {
            PlaceHand(value + AttachPointOffset);
            if (engine::Transform* carried = ObjectToMove.Get()) PlaceAt(*carried, value);
        },
        [this] { MoveFinished(); });
    // Runs the Onpressed callback when the glide has already been started.
    OnPressed();
}

void DragHandHint::MoveFinished() {
    SetTrigger("Unpress");
    // The hand stays at the target while the object travels back alone, hence no offset in the
    // tick below. The way back is not tied to the animating flag, which UnpressFinished may clear
    // while the object is still gliding.
    if (!NeedMoveObjectBack || !ObjectToMove) return;
    StartMove(
        _movingStoryboard, TargetPosition, InitPosition, MovingBackTimeSeconds,
        [this](engine::Vector2 value) {
            if (engine::Transform* carried = ObjectToMove.Get()) PlaceAt(*carried, value);
        },
        nullptr);
}

void DragHandHint::VisualUnpressed() {
    OnUnpressed();
}

void DragHandHint::UnpressFinished() {
    SetIsAnimating(false);
}

void DragHandHint::Stop() {
    SetIsAnimating(false);
    StopMove(_movingStoryboard);
    // Clears triggers that the animator has not used up yet, so that a pending Press or Unpress
    // cannot pull the hand out of Idle.
    ResetTrigger("Press");
    ResetTrigger("Unpress");
    PlayState("Idle");
    // Disabling the object also comes through Stop, so the Stopped callback runs then too, even if
    // no play was under way. The carried object is left where the glide had brought it.
    OnStopped();
}

void DragHandHint::OnPressed() {
    if (Onpressed) Onpressed();
}

void DragHandHint::OnUnpressed() {
    if (Unpressed) Unpressed();
}

void DragHandHint::OnStopped() {
    if (Stopped) Stopped();
}

bool DragHandHint::HandleMessage(std::string_view name) {
    if (name == "Taken") {
        Taken();
    } else if (name == "VisualUnpressed") {
        VisualUnpressed();
    } else if (name == "UnpressFinished") {
        UnpressFinished();
    } else {
        // False tells the caller that this hint does not answer to the name.
        return false;
    }
    return true;
}

const engine::FieldTable& DragHandHint::Fields() const {
    static const auto table = engine::FieldTable::Of<DragHandHint>(&HandHintBase::Fields())
                                  .Add("ObjectToMove", &DragHandHint::ObjectToMove)
                                  .Add("MovingTimeSeconds", &DragHandHint::MovingTimeSeconds)
                                  .Add("TargetObject", &DragHandHint::TargetObject)
                                  .Add("TargetPosition", &DragHandHint::TargetPosition)
                                  .Add("MovingBackTimeSeconds", &DragHandHint::MovingBackTimeSeconds)
                                  .Add("NeedMoveObjectBack", &DragHandHint::NeedMoveObjectBack)
                                  .Add("AttachPointOffset", &DragHandHint::AttachPointOffset);
    return table;
}

}  // namespace QuillfernLib::HandHint
