#pragma once
// The sort activity's scene values, shared by its page builder and by the tests that build pieces of
// it on their own. Positions are game units: the game area is designed at 1920 x 1200 around the
// screen centre and scaled to fit the screen.

#include <array>
#include <memory>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

namespace engine {
class Prefab;
}

namespace game::Scenes {

inline constexpr float kSortDesignWidth = 1920.0f;
inline constexpr float kSortDesignHeight = 1200.0f;
// The wheel's centre; the wheel's own units are 1/4 of a game unit (cabins hang at 1554 of them).
inline constexpr float kWheelCentreY = 70.0f;
inline constexpr float kWheelScale = 0.25f;
// The objects' slots on the ground: the bottom centre of each picture.
inline constexpr std::array<float, 4> kSlotX{-800.0f, -560.0f, 560.0f, 800.0f};
inline constexpr float kSlotY = -535.0f;
inline constexpr int kObjectSize = 190;

// One cabin: hanger, gondola (touchable) and the shape on its front.
std::shared_ptr<engine::Prefab> SortCabinTemplate();
// One object on the ground: picture, shadow, touchable where it stands.
std::shared_ptr<engine::Prefab> SortItemAnswerTemplate();
// How an object let go flies back to its slot: fast away, a little past the slot, settling.
engine::AnimationCurve SortMoveToStartCurve();

}  // namespace game::Scenes
