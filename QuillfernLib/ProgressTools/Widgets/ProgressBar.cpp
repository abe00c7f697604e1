/*
 * Places a row of stars with the segments between them, and puts the bar at its height on the
 * screen. LayoutItems sets the stars first and then derives each segment's position from the two
 * stars beside it, so that order matters. LayoutProgressBar moves only the bar's own transform.
 * The two Init methods hand ItemDepth to pieces of the widget kinds and leave other kinds as they
 * are.
 */
#include "QuillfernLib/ProgressTools/Widgets/ProgressBar.h"

#include "QuillfernLib/ProgressTools/Widgets/ProgressSegment.h"
#include "QuillfernLib/ProgressTools/Widgets/ProgressStar.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UICamera.h"

namespace QuillfernLib::ProgressTools {

// With YScreenOffset 0.1 and a screen 1000 pixels high, the result is 100 for the bottom layout
// and 900 for the top one.
float ProgressBar::GetYPosition() const {
    const auto height = static_cast<float>(engine::Screen::height());
    switch (Layout) {
        case ProgressBarLayout::BottomOfScreen:
            return YScreenOffset * height;
        case ProgressBarLayout::TopOfScreen:
            return height - YScreenOffset * height;
    }
    return 0.0f;
}

void ProgressBar::DrawProgressItems() {
    // Root must be set before the base method runs, so that it finds the bar's own transform
    // there.
    Root = engine::Handle<engine::Transform>(GetTransform());
    ProgressBarBase::DrawProgressItems();
}

void ProgressBar::LayoutItems() {
    // The first star's size is the measure for the whole row, so without it nothing is moved.
    if (ProgressItems.empty() || !ProgressItems.front()) return;
    ProgressItemBase& first = *ProgressItems.front();
    const auto w = static_cast<float>(first.GetWidth());
    const float halfHeight = 0.5f * static_cast<float>(first.GetHeight());
    const float y = Layout == ProgressBarLayout::TopOfScreen ? -halfHeight : halfHeight;

    // With ItemsCount 4, a star width of 100 and XItemOffset 0.5, the row starts at -300 and
    // advances by 150, which puts a fifth star at 300.
    float x = -0.5f * (1.0f + XItemOffset) * w * static_cast<float>(ItemsCount);
    for (const auto& handle : ProgressItems) {
        ProgressItemBase* item = handle.Get();
        // A missing star does not advance x, so the stars after it close the gap.
        if (!item) continue;
        item->GetTransform().SetLocalPosition({x, y, 0.0f});
        x += (1.0f + XItemOffset) * static_cast<float>(item->GetWidth());
    }

    // XItemPadding 0.25 and a star width of 100 give 50; a fraction is cut off.
    const auto segmentWidth = static_cast<int>(2.0f * XItemPadding * w);
    for (std::size_t k = 0; k < ProgressSegments.size(); ++k) {
        ProgressSegmentBase* segment = ProgressSegments[k].Get();
        if (!segment || k + 1 >= ProgressItems.size()) continue;
        ProgressItemBase* left = ProgressItems[k].Get();
        ProgressItemBase* right = ProgressItems[k + 1].Get();
        if (!left || !right) continue;
        const engine::Vector3 a = left->GetTransform().LocalPosition();
        const engine::Vector3 b = right->GetTransform().LocalPosition();
        segment->GetTransform().SetLocalPosition({(a.x + b.x) * 0.5f, a.y, 0.0f});
        segment->SetWidth(segmentWidth);
    }
}

void ProgressBar::LayoutProgressBar() {
    // The height is known in screen pixels but set in the parent's space, hence the way through
    // world coordinates. Only y is taken from the result.
    const engine::Vector3 world = engine::UICamera::ScreenToWorldPoint({0.0f, GetYPosition()});
    engine::Transform* parent = GetTransform().Parent();
    const engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    GetTransform().SetLocalPosition({0.0f, local.y, 0.0f});
}

void ProgressBar::InitProgressSegment(ProgressSegmentBase& segment) {
    if (auto* widgetSegment = dynamic_cast<ProgressSegment*>(&segment)) widgetSegment->SetDepth(ItemDepth);
}

void ProgressBar::InitProgressItem(ProgressItemBase& item) {
    if (auto* star = dynamic_cast<ProgressStar*>(&item)) star->SetDepth(ItemDepth);
}

const engine::FieldTable& ProgressBar::Fields() const {
    // The qualified call fetches the base class's table. A plain virtual Fields() would enter this
    // function again while its static is still being built.
    static const auto table = engine::FieldTable::Of<ProgressBar>(&this->ProgressBarBase::Fields())
                                  .Add("ItemDepth", &ProgressBar::ItemDepth);
    return table;
}

}  // namespace QuillfernLib::ProgressTools
