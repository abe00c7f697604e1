/*
 * Builds a row of segments and stars from templates and fills it to a given progress.
 * DrawProgressItems must run first: it clears the old children, creates the pieces and lets the
 * concrete bar lay them out. FillProgress then lights the stars reached earlier, empties those
 * past the new target and gives the segments a callback that lights the new ones.
 * ItemsAlreadyMarked carries the last target from one fill to the next.
 */
#include "QuillfernLib/ProgressTools/ProgressBarBase.h"

#include <cmath>

#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace QuillfernLib::ProgressTools {

using StandardClassesExtended::SceneObjectExtendetMethods;

// Optional hooks for a concrete bar. InitItems calls them before SetEmpty, so a fill state set in
// a hook is overwritten.
void ProgressBarBase::InitProgressSegment(ProgressSegmentBase&) {}
void ProgressBarBase::InitProgressItem(ProgressItemBase&) {}

void ProgressBarBase::DrawProgressItems() {
    // Clearing comes before the count check, so an invalid count also removes the old pieces.
    DestroyProgress();
    if (ItemsCount <= 0) {
        engine::Log::Error("ProgressBar: incorrect ItemsCount");
        return;
    }
    InitItems();
    // Layout needs the lists that InitItems has just filled.
    LayoutItems();
    LayoutProgressBar();
    ItemsAlreadyMarked = 0;
}

void ProgressBarBase::InitItems() {
    ProgressItems.clear();
    ProgressSegments.clear();
    _itemsCreated = true;
    engine::SceneObject* root = Root ? &Root->GetSceneObject() : &GetSceneObject();

    for (int k = 0; k < ItemsCount; ++k) {
        ProgressSegmentBase* segment =
            SceneObjectExtendetMethods::AddChildByComponent(root, ProgressSegmentTemplate);
        if (!segment) {
            engine::Log::Error("ProgressBar: the segment template has no segment");
            // A failed piece is skipped, not stored as an empty entry, so the list can be shorter
            // than ItemsCount.
            continue;
        }
        segment->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        InitProgressSegment(*segment);
        // The number of steps that lie before this segment: 0 for the first, 2 for the third.
        segment->CountMarketStarsBefore = static_cast<float>(k);
        segment->SetEmpty();
        ProgressSegments.emplace_back(segment);
    }
    // Runs one further than the segment loop, as each segment needs a star at both ends: 5 steps
    // give stars 0 to 5.
    for (int i = 0; i <= ItemsCount; ++i) {
        ProgressItemBase* item = SceneObjectExtendetMethods::AddChildByComponent(root, ProgressItemTemplate);
        if (!item) {
            engine::Log::Error("ProgressBar: the star template has no star");
            continue;
        }
        item->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        item->SetIsFirst(i == 0);
        item->SetIsLast(i == ItemsCount);
        InitProgressItem(*item);
        item->SetEmpty();
        ProgressItems.emplace_back(item);
    }
}

void ProgressBarBase::DestroyProgress() {
    SceneObjectExtendetMethods::RemoveAllChild(Root ? &Root->GetSceneObject() : &GetSceneObject());
}

void ProgressBarBase::FillProgress(float progress, bool animateNewItems) {
    // An ignored fill is not remembered; the caller has to repeat it once the bar is drawn and
    // active.
    if (!_itemsCreated || !GetSceneObject().ActiveInHierarchy()) return;
    if (Root && !Root->GetSceneObject().ActiveInHierarchy()) return;

    const int starCount = static_cast<int>(ProgressItems.size());
    // Rounds down, so a star counts only when its step is complete: with 6 stars, 0.4 gives 2 and
    // 0.5 (2.5) also gives 2.
    const auto itemsToMark = static_cast<std::uint16_t>(
        static_cast<int>(std::floor(static_cast<float>(starCount - 1) * progress)));

    // Stars of the previous target are lit at once, even if their animation has not run yet.
    for (int i = 0; i <= ItemsAlreadyMarked && i < starCount; ++i) {
        if (ProgressItemBase* item = ProgressItems[static_cast<std::size_t>(i)].Get()) item->SetFill();
    }
    const std::uint16_t start = ItemsAlreadyMarked;
    // Lets the bar go backwards: from target 4 to 2 with 6 stars, the loop above lights 0 to 4 and
    // this one empties 3 to 5.
    for (int i = itemsToMark + 1; i < starCount; ++i) {
        if (ProgressItemBase* item = ProgressItems[static_cast<std::size_t>(i)].Get()) item->SetEmpty();
    }

    engine::Handle<ProgressBarBase> self(this);
    // The callback may run after the bar is gone, hence the handle. It copies both indices because
    // ItemsAlreadyMarked is overwritten below.
    auto completion = [self, start, itemsToMark, animateNewItems] {
        if (ProgressBarBase* bar = self.Get()) bar->LightNewItems(start, itemsToMark, animateNewItems);
    };
    const float steps = static_cast<float>(ItemsCount) * progress;
    for (const auto& handle : ProgressSegments) {
        if (ProgressSegmentBase* segment = handle.Get())
            segment->FillProgress(steps, completion, animateNewItems);
    }
    ItemsAlreadyMarked = itemsToMark;
}

void ProgressBarBase::FillProgress(int markedItems, bool animateNewItems) {
    // An integer argument selects this overload: 1 means one step, while 1.0f means the whole bar.
    // With 5 steps, 3 becomes 0.6 and marks star 3.
    FillProgress(static_cast<float>(markedItems) / static_cast<float>(ItemsCount), animateNewItems);
}

void ProgressBarBase::LightNewItems(std::uint16_t start, std::uint16_t last, bool animate) {
    const int starCount = static_cast<int>(ProgressItems.size());
    // The start star is already lit, so 1 to 3 lights stars 2 and 3; a target at or below the
    // start lights none. The size check covers a list that has changed since the fill began.
    for (int i = start + 1; i <= last && i < starCount; ++i) {
        ProgressItemBase* item = ProgressItems[static_cast<std::size_t>(i)].Get();
        if (!item) continue;
        if (animate) {
            item->AnimateFill();
        } else {
            item->SetFill();
        }
    }
}

const engine::FieldTable& ProgressBarBase::Fields() const {
    static const auto table = engine::FieldTable::Of<ProgressBarBase>()
                                  .Add("ItemsCount", &ProgressBarBase::ItemsCount)
                                  .Add("XItemOffset", &ProgressBarBase::XItemOffset)
                                  .Add("XItemPadding", &ProgressBarBase::XItemPadding)
                                  .Add("YScreenOffset", &ProgressBarBase::YScreenOffset)
                                  .Add("Layout", &ProgressBarBase::Layout)
                                  .Add("ItemsAlreadyMarked", &ProgressBarBase::ItemsAlreadyMarked);
    return table;
}

}  // namespace QuillfernLib::ProgressTools
