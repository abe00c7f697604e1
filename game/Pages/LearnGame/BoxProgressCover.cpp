/*
 * Splits one square place between two pictures along the lower edge of a shrinking cover. Each
 * frame Update asks CoveredFraction how much of the square is still hidden, then crops, sizes and
 * places both pictures to match and puts the scan line on the boundary.
 */
#include "game/Pages/LearnGame/BoxProgressCover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UITexture.h"

namespace game {

// The cover's position is taken as its top edge, so its lower edge is y minus height. With
// Centre.y 0 and Size 100, a cover at y 50 and 75 high ends at -25: (50 + 25) / 100 = 0.75.
float BoxProgressCover::CoveredFraction() const {
    const engine::UIWidget* cover = Cover.Get();
    if (!cover || Size <= 0.0f) return 1.0f;
    const float coverBottom = cover->GetTransform().LocalPosition().y - static_cast<float>(cover->Height());
    const float top = Centre.y + Size / 2.0f;
    return std::clamp((top - coverBottom) / Size, 0.0f, 1.0f);
}

void BoxProgressCover::Update() {
    const float covered = CoveredFraction();
    const float top = Centre.y + Size / 2.0f;
    const float bottom = Centre.y - Size / 2.0f;
    const int side = static_cast<int>(std::lround(Size));
    // Each picture keeps its part only: the shape the top `covered`, the object the rest below it.
    if (engine::UITexture* shape = Covered.Get()) {
        shape->SetPivot(engine::UIWidget::Pivot::Top);
        shape->GetTransform().SetLocalPosition({Centre.x, top, 0.0f});
        shape->SetDimensions(side, std::max(2, static_cast<int>(std::lround(Size * covered))));
        // Cropping the texture by the same share as the height keeps the picture unstretched: at
        // 0.75 its upper three quarters are drawn.
        shape->SetUVRect({0.0f, 1.0f - covered, 1.0f, covered});
        shape->SetAlpha(covered > 0.0f ? 1.0f : 0.0f);
    }
    if (engine::UITexture* object = Uncovered.Get()) {
        object->SetPivot(engine::UIWidget::Pivot::Bottom);
        object->GetTransform().SetLocalPosition({Centre.x, bottom, 0.0f});
        object->SetDimensions(side, std::max(2, static_cast<int>(std::lround(Size * (1.0f - covered)))));
        object->SetUVRect({0.0f, 0.0f, 1.0f, 1.0f - covered});
        object->SetAlpha(covered < 1.0f ? 1.0f : 0.0f);
    }
    if (engine::UITexture* line = ScanLine.Get()) {
        const bool transforming = Covered && Covered->GetSceneObject().ActiveSelf();
        line->GetSceneObject().SetActive(transforming && covered > 0.0f && covered < 1.0f);
        line->GetTransform().SetLocalPosition({Centre.x, top - Size * covered, 0.0f});
    }
}

}  // namespace game
