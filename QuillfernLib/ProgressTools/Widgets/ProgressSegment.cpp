/*
 * Shows a segment's share of the progress by changing the width of the filled sprite over a fixed
 * track. FillProgress turns the progress into a target width and lets a storyboard on the same
 * object tick the sprite towards it. The track's width is the full measure, so SetWidth has to
 * come before a fill that should match it.
 */
#include "QuillfernLib/ProgressTools/Widgets/ProgressSegment.h"

#include <algorithm>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UISprite.h"

namespace QuillfernLib::ProgressTools {

using Animations::DoubleAnimation;
using Animations::Storyboard;

void ProgressSegment::Start() {
    SetEmpty();
}

void ProgressSegment::SetDepth(int depth) {
    if (Unmarked) Unmarked->SetDepth(depth - 2);
    if (Marked) Marked->SetDepth(depth - 1);
}

void ProgressSegment::SetEmpty() {
    if (Marked) Marked->SetWidth(1);
}

// The filled part is moved to the track's left end: a track centred at x 0 with width 80 puts it
// at -40. Its own width is not rescaled here.
void ProgressSegment::SetWidth(int width) {
    if (!Unmarked) return;
    Unmarked->SetWidth(width);
    if (Marked) {
        engine::Vector3 p = Unmarked->GetTransform().LocalPosition();
        p.x -= static_cast<float>(width) / 2.0f;
        Marked->GetTransform().SetLocalPosition(p);
    }
}

void ProgressSegment::FillProgress(float progress, std::function<void()> completion, bool animate) {
    if (!Unmarked || !Marked) return;
    // For segment 2 with a track of 80, progress 2.5 gives 40, and progress 4 is capped at one
    // full step, giving 80.
    const auto target = static_cast<int>(std::min(progress - CountMarketStarsBefore, 1.0f) *
                                         static_cast<float>(Unmarked->Width()));
    if (target == Marked->Width()) return;

    // The old storyboard goes first, so that two of them do not write different widths to the same
    // sprite.
    if (Storyboard* running = _storyboard.Get()) engine::Destroy(running);
    auto& storyboard = GetSceneObject().AddComponent<Storyboard>();
    _storyboard = engine::Handle<Storyboard>(storyboard);
    auto& fill = storyboard.Add<DoubleAnimation>();
    fill.From = static_cast<float>(Marked->Width());
    fill.To = static_cast<float>(target);
    fill.Duration = std::chrono::milliseconds(animate ? 500 : 0);
    // The tick handler keeps its own copy of the handle and checks it on each tick, because the
    // sprite may be gone before the storyboard ends.
    engine::Handle<engine::UISprite> marked = Marked;
    fill.Tick
        .Subscribe([marked](float width) {
            if (engine::UISprite* sprite = marked.Get()) sprite->SetWidth(static_cast<int>(width));
        })
        .Forever();
    storyboard.Completed
        .Subscribe([completion](Storyboard&) {
            if (completion) completion();
        })
        .Forever();
    // Begin comes last so that the animation and both handlers are in place even when the duration
    // is 0.
    storyboard.Begin();
}

const engine::FieldTable& ProgressSegment::Fields() const {
    static const auto table = engine::FieldTable::Of<ProgressSegment>(&this->ProgressSegmentBase::Fields())
                                  .Add("Unmarked", &ProgressSegment::Unmarked)
                                  .Add("Marked", &ProgressSegment::Marked);
    return table;
}

}  // namespace QuillfernLib::ProgressTools
