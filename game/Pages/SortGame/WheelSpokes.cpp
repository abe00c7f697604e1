/*
 * The picture's turn is the first cabin's angle less 270 added to BaseAngle: with BaseAngle 10 and
 * that cabin at 300, it stands at 40.
 */
#include "game/Pages/SortGame/WheelSpokes.h"

#include "engine/core/SceneObject.h"
#include "game/Pages/SortGame/Cabin.h"
#include "game/Pages/SortGame/FerrisWheel.h"

namespace game {

namespace {
constexpr float kBottom = 270.0f;
}

void WheelSpokes::Update() {
    const game::FerrisWheel* wheel = FerrisWheel.Get();
    if (!wheel || wheel->Cabins.empty() || !wheel->Cabins.front()) return;
    const float turned = wheel->Cabins.front()->Angle - kBottom;
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, BaseAngle + turned});
}

}  // namespace game
