#pragma once
// One bar segment of a progress bar: segment k joins star k and star k + 1 and fills as the series
// passes from k to k + 1 steps.

#include <functional>

#include "engine/core/Component.h"

namespace QuillfernLib::ProgressTools {

class ProgressSegmentBase : public engine::Component {
  public:
    // The segment's index k: the number of steps done before it starts to fill.
    float CountMarketStarsBefore = 0.0f;

    virtual void SetEmpty() = 0;
    // Shows `progress` steps of the series (this segment shows its share of them). `completion` runs
    // when the segment's fill has reached its new width, and not at all when the width stays.
    virtual void FillProgress(float progress, std::function<void()> completion, bool animate) = 0;
    virtual void SetWidth(int width) = 0;

    const engine::FieldTable& Fields() const override;
};

}  // namespace QuillfernLib::ProgressTools
