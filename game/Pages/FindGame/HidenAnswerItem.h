#pragma once
// One hiding place of the find picture. It shows one small object picture (or a toy) and answers a
// press going down by calling OnPress. A new task puts the place back where the scene put it, at its
// resting scale and depth.
//
// Found objects fly to a target slot (AnimateTo): 1 s to the slot, shrinking to 40 % on the way, then
// a 1 s spring back to 80 %; the callback comes 899 ms after the start, just before the object lands.
// IsAnimationRun is set from the start of the flight to its end; IsSnapped from the start until the
// next Init. Toys (InitToy) cannot be pressed.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class Animator;
class BoxCollider;
class UISprite;
}  // namespace engine
namespace QuillfernLib::Animations {
class Storyboard;
}
namespace QuillfernLib::Timer {
class DispatcherTimer;
}

namespace game {

class HidenAnswerItem : public engine::Component {
  public:
    // The trigger of the wrong-tap animation on the place's animator.
    static constexpr const char* IncorrectTrigger = "incorrect";
    // The suffix of the hideable objects' sprite names.
    static constexpr const char* SmallSuffix = "_small";

    // --- scene values
    engine::Handle<engine::UISprite> View;
    engine::Handle<engine::BoxCollider> Collider;
    engine::Handle<engine::Animator> Animator;
    engine::Vector2 DefaultScale{0.8f, 0.8f};
    int DefaultDepth = 0;
    // The group of this place in the catalogue's "invalidPositions".
    std::string PositionGroup;

    // --- state
    // The object shown (its sprite name without "_small"), or the toy's name.
    std::string ObjectName;
    // The local position at creation.
    engine::Vector3 StartPosition{0.0f};
    bool IsAnimationRun = false;
    bool IsSnapped = false;
    // When set the wrong-tap animation is skipped.
    bool IsAnimationStarted = false;
    std::function<void(HidenAnswerItem&)> OnPress;

    // Shows `objectName` (a sprite name ending in "_small") at rest, pressable.
    void Init(const std::string& objectName);
    // Shows the toy `toyName` at rest; a toy cannot be pressed.
    void InitToy(const std::string& toyName);
    // The flight to `targetPosition` (world); `callback` runs 899 ms after the start.
    void AnimateTo(const engine::Vector3& targetPosition, std::function<void()> callback);
    void AnimateIncorrectAnswer();
    // Stops a running flight where it is.
    void StopAnimation();

    // The delay of the flight's callback: the first second of the flight times 0.9, in whole
    // milliseconds, computed as the single-precision 0.9 gives it.
    static int CallbackDelayMilliseconds();

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;

  private:
    void SetAtRest(const std::string& spriteName);
    void SetScaleFactor(float factor);
    void SetColliderEnabled(bool enabled);

    engine::Handle<QuillfernLib::Animations::Storyboard> _storyboard;
    engine::Handle<QuillfernLib::Timer::DispatcherTimer> _soundComplementTimer;
    engine::Subscriptions _subscriptions;
};

}  // namespace game
