#pragma once
// The progress bar on the widget toolkit. The bar's own object is the root of its pieces; the row is
// centred on the bar's origin, and the bar stands YScreenOffset of the screen height from the top or
// bottom edge (its x is always 0 in its parent): stars hang below a bar at the top and stand above a
// bar at the bottom.

#include "QuillfernLib/ProgressTools/ProgressBarBase.h"

namespace QuillfernLib::ProgressTools {

class ProgressBar : public ProgressBarBase {
  public:
    // Drawing depth of every star and segment.
    int ItemDepth = 36;

    // Screen y of the bar's line, in pixels.
    float GetYPosition() const;

    void DrawProgressItems() override;
    void LayoutItems() override;
    void LayoutProgressBar() override;
    void InitProgressSegment(ProgressSegmentBase& segment) override;
    void InitProgressItem(ProgressItemBase& item) override;

    const engine::FieldTable& Fields() const override;
};

}  // namespace QuillfernLib::ProgressTools
