/*
 * Start and Update both end in Apply, which recomputes the scale from the live screen size and
 * writes it to the transform only when it has changed.
 */
#include "game/Pages/Rewards/RoomsFit.h"

#include <algorithm>

#include "QuillfernLib/Layout/Widgets/UICornerLayout.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

namespace game {

float RoomsFit::FitScale() const {
    const float k = QuillfernLib::Layout::UICornerLayout::ScreenFactor(
        QuillfernLib::Layout::ScaleMode::MinOfWidthAndHeight, StandardScreenSizes);
    const float width = static_cast<float>(engine::Screen::width()) - 2.0f * k * ReservedMargin.x;
    const float height = static_cast<float>(engine::Screen::height()) - 2.0f * k * ReservedMargin.y;
    // Checked before the divisions below: a content side of zero or less gives the neutral scale
    // 1.
    if (ContentSize.x <= 0.0f || ContentSize.y <= 0.0f) return 1.0f;
    // The tighter side decides. With k = 1 on a 1024 x 768 screen, 892 / 1120 = 0.80 beats 748 /
    // 800 = 0.94. The floor keeps the scale positive when the margins use up the screen.
    return std::max(std::min(width / ContentSize.x, height / ContentSize.y), 0.01f);
}

void RoomsFit::Apply() {
    const float s = FitScale();
    if (GetTransform().LocalScale() != engine::Vector3(s)) GetTransform().SetLocalScale(engine::Vector3(s));
}

const engine::FieldTable& RoomsFit::Fields() const {
    static const auto table = engine::FieldTable::Of<RoomsFit>()
                                  .Add("ContentSize", &RoomsFit::ContentSize)
                                  .Add("ReservedMargin", &RoomsFit::ReservedMargin)
                                  .Add("StandardScreenSizes", &RoomsFit::StandardScreenSizes);
    return table;
}

}  // namespace game
