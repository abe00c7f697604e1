/*
 * Serves four directions with one clip by turning or mirroring the hint's own object, while the
 * position goes to the outer one. Play sets both and then starts the clip; the Finished event or
 * Stop clears the animating flag. The hint uses no storyboard, so Stop has only the animator to
 * bring to rest.
 */
#include "QuillfernLib/HandHint/SwipeHandHint.h"

#include "engine/core/Transform.h"

namespace QuillfernLib::HandHint {

void SwipeHandHint::Init(const engine::Vector2& from, SwipeDirection direction, bool isLocalPosition) {
    SetIsAnimating(false);
    InitPosition = from;
    Direction = direction;
    IsLocalPosition = isLocalPosition;
}

void SwipeHandHint::Play() {
    SetIsAnimating(true);
    RefreshInitPosition();
    PlaceHand(InitPosition);

    engine::Transform& own = GetTransform();
    engine::Vector3 euler = own.LocalEulerAngles();
    // An earlier play may have left a turn of 90 degrees or a mirrored scale behind, so both are
    // reset before the direction is applied.
    euler.z = 0.0f;
    own.SetLocalEulerAngles(euler);
    own.SetLocalScale(engine::Vector3(1.0f));
    switch (Direction) {
        case SwipeDirection::LeftToRight:
            own.SetLocalScale({1.0f, 1.0f, 1.0f});
            break;
        case SwipeDirection::RightToLeft:
            // Mirrored, since a half turn about z would also put the hand upside down.
            own.SetLocalScale({-1.0f, 1.0f, 1.0f});
            break;
        case SwipeDirection::BottomToTop:
            // A turn of 90 degrees about z takes the clip's direction (1, 0) to (0, 1), upwards;
            // -90 takes it to (0, -1).
            own.SetLocalEulerAngles({euler.x, euler.y, 90.0f});
            break;
        case SwipeDirection::TopToBottom:
            own.SetLocalEulerAngles({euler.x, euler.y, -90.0f});
            break;
    }
    PlayState("hand_swipe");
}

void SwipeHandHint::Finished() {
    SetIsAnimating(false);
}

void SwipeHandHint::Stop() {
    SetIsAnimating(false);
    PlayState("Idle");
}

bool SwipeHandHint::HandleMessage(std::string_view name) {
    if (name != "Finished") return false;
    Finished();
    return true;
}

const engine::FieldTable& SwipeHandHint::Fields() const {
    static const auto table = engine::FieldTable::Of<SwipeHandHint>(&HandHintBase::Fields())
                                  .Add("Direction", &SwipeHandHint::Direction);
    return table;
}

}  // namespace QuillfernLib::HandHint
