/*
 * Interpolates a float: Prepare caches To - From for each run, and ValueAt adds the eased share of
 * it.
 */
#pragma once

#include "QuillfernLib/Animations/ValueAnimation.h"

namespace QuillfernLib::Animations {

class DoubleAnimation : public ValueAnimation<float, DoubleAnimation> {
  public:
    void Prepare() { _deltaValue = To - From; }
    float ValueAt(float eased) const { return From + eased * _deltaValue; }

  private:
    float _deltaValue = 0.0f;
};

}  // namespace QuillfernLib::Animations
