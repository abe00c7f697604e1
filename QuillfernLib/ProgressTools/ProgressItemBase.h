#pragma once
// One star of a progress bar. The first star is always lit; the last one may look different.

#include "engine/core/Component.h"

namespace QuillfernLib::ProgressTools {

class ProgressItemBase : public engine::Component {
  public:
    // Lit, at once.
    virtual void SetFill() = 0;
    // Lit, with the star's pop and its sound.
    virtual void AnimateFill() = 0;
    // Unlit (the first star stays lit).
    virtual void SetEmpty() = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    virtual void SetIsFirst(bool isFirst) { _isFirst = isFirst; }
    virtual void SetIsLast(bool isLast) { _isLast = isLast; }

    const engine::FieldTable& Fields() const override;

  protected:
    bool _isFirst = false;
    bool _isLast = false;
};

}  // namespace QuillfernLib::ProgressTools
