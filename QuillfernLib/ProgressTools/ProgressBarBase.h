#pragma once
// A row of stars joined by bar segments that shows how much of a series of tasks is done. A series of
// ItemsCount steps has ItemsCount + 1 stars and ItemsCount segments: the first star is lit from the
// start, and each finished step fills the next segment and then lights the star at its end.
//
// This base holds the counting and filling; a concrete bar lays the pieces out on the screen.
//
//   DrawProgressItems()        (re)builds the bar: star 0 lit, everything else empty
//   FillProgress(0.4f, true)   lights stars 0 .. floor(ItemsCount * 0.4); the segments fill (0.5 s when
//                              animated) and the newly lit stars pop when they have filled
//   FillProgress(3, true)      the same for a count of steps (3 / ItemsCount)
//
// A fill before the first draw, or while the bar or its Root is inactive, is ignored. Counts of steps
// are exact in float for every ItemsCount up to 21.

#include <cstdint>
#include <vector>

#include "QuillfernLib/ProgressTools/ProgressBarLayout.h"
#include "QuillfernLib/ProgressTools/ProgressItemBase.h"
#include "QuillfernLib/ProgressTools/ProgressSegmentBase.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"

namespace QuillfernLib::ProgressTools {

class ProgressBarBase : public engine::Component {
  public:
    // --- scene values
    // Steps of the series.
    int ItemsCount = 0;
    // Gap between two neighbouring stars, as a fraction of the star width.
    float XItemOffset = 0.4f;
    // Half the segment width, as a fraction of the star width.
    float XItemPadding = 0.32f;
    // Distance of the bar's line from its screen edge, as a fraction of the screen height.
    float YScreenOffset = 0.02f;
    ProgressBarLayout Layout = ProgressBarLayout::TopOfScreen;
    engine::ComponentTemplate<ProgressItemBase> ProgressItemTemplate;
    engine::ComponentTemplate<ProgressSegmentBase> ProgressSegmentTemplate;

    // --- state
    // Left to right; empty until the first draw. Entries read empty once the bar has destroyed them.
    std::vector<engine::Handle<ProgressItemBase>> ProgressItems;
    std::vector<engine::Handle<ProgressSegmentBase>> ProgressSegments;
    // Index of the last star lit so far.
    std::uint16_t ItemsAlreadyMarked = 0;
    // Parent of every star and segment.
    engine::Handle<engine::Transform> Root;

    // --- operations
    virtual void LayoutItems() = 0;
    virtual void LayoutProgressBar() = 0;
    virtual void InitProgressSegment(ProgressSegmentBase& segment);
    virtual void InitProgressItem(ProgressItemBase& item);
    // Logs "ProgressBar: incorrect ItemsCount" and leaves the bar without stars when ItemsCount <= 0.
    virtual void DrawProgressItems();
    virtual void InitItems();
    virtual void DestroyProgress();
    // `progress` from 0 to 1.
    virtual void FillProgress(float progress, bool animateNewItems);
    // `markedItems` from 0 to ItemsCount.
    virtual void FillProgress(int markedItems, bool animateNewItems);
    void FillProgress(double progress, bool animateNewItems) {
        FillProgress(static_cast<float>(progress), animateNewItems);
    }

    // True once a draw has built the lists of pieces (a draw with an invalid ItemsCount builds none).
    bool IsDrawn() const { return _itemsCreated; }

    const engine::FieldTable& Fields() const override;

  private:
    void LightNewItems(std::uint16_t first, std::uint16_t last, bool animate);

    bool _itemsCreated = false;
};

}  // namespace QuillfernLib::ProgressTools
