#pragma once
// A segment of the progress bar: the empty track at the full segment width, and the filled part that
// grows to the right from the track's left end (its pivot is on its left edge).

#include "QuillfernLib/ProgressTools/ProgressSegmentBase.h"
#include "engine/core/Handle.h"

namespace engine {
class UISprite;
}
namespace QuillfernLib::Animations {
class Storyboard;
}

namespace QuillfernLib::ProgressTools {

class ProgressSegment : public ProgressSegmentBase {
  public:
    engine::Handle<engine::UISprite> Unmarked;
    engine::Handle<engine::UISprite> Marked;

    // Both parts just behind the stars of the same depth, the filled part over the track.
    void SetDepth(int depth);

    void SetEmpty() override;
    // Filled width = min(progress - k, 1) of the track, over 0.5 s when animated (0 s otherwise). A new
    // fill replaces a running one and starts from the width reached so far.
    void FillProgress(float progress, std::function<void()> completion, bool animate) override;
    void SetWidth(int width) override;

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;

  private:
    engine::Handle<Animations::Storyboard> _storyboard;
};

}  // namespace QuillfernLib::ProgressTools
