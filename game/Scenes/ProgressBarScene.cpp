/*
 * Builds the parts of a progress bar in code and wires them together. AddProgressBar creates the
 * bar's object and gives it two prefabs, one for stars and one for the segments. Each prefab's
 * lambda adds the component first, then fills its handles with sprites made under the same object.
 * Stars made from any of these prefabs share one animator controller, while sprites and sound
 * source belong to each star.
 */
#include "game/Scenes/ProgressBarScene.h"

#include "QuillfernLib/ProgressTools/Widgets/ProgressBar.h"
#include "QuillfernLib/ProgressTools/Widgets/ProgressSegment.h"
#include "QuillfernLib/ProgressTools/Widgets/ProgressStar.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UISprite.h"
#include "game/Scenes/SceneKit.h"

namespace game::Scenes {

namespace {

const char* const kAtlas = "Art/Common/Progress";
// Also the width given to a segment's track and fill, so a change here resizes both.
constexpr int kStarSize = 84;
constexpr int kTrackHeight = 26;

// The static local is built on the first call and reused afterwards; it is const because many
// animators hold it at once.
std::shared_ptr<const engine::AnimatorController> StarController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto pop = std::make_shared<engine::AnimationClip>("ZoomInOutAnimation");
        for (auto axis : {engine::AnimatedProperty::LocalScaleX, engine::AnimatedProperty::LocalScaleY}) {
            // Both axes get the same keys, so the star keeps its proportions: 84 wide at rest,
            // about 118 at 0.15 s, 84 again at 0.4 s. Ending at scale 1 lets Idle, which has no
            // clip, take over without a jump.
            pop->SetCurve("", axis, engine::AnimationCurve({{0.0f, 1.0f}, {0.15f, 1.4f}, {0.4f, 1.0f}}));
        }
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddState("Idle");
        // No transition or parameter leads here from Idle, so the pop has to be started directly
        // and the state's name matters.
        c->AddState("ZoomInOutAnimation", pop);
        c->AddTransition("ZoomInOutAnimation", "Idle").AfterExitTime(1.0f);
        return c;
    }();
    return controller;
}

}  // namespace

std::shared_ptr<engine::Prefab> ProgressStarTemplate() {
    return engine::Prefab::Make("ProgressStar", [](engine::SceneObject& o) {
        auto& star = o.AddComponent<QuillfernLib::ProgressTools::ProgressStar>();
        star.Background = engine::Handle<engine::UISprite>(
            AddSprite(o, "Background", kAtlas, "unmarkedStar", {0, 0}, 0, {kStarSize, kStarSize}));
        // Depth 3 puts the lit star over the unlit one at 0, and over a segment's sprites at 0 and
        // 1.
        star.Foreground = engine::Handle<engine::UISprite>(
            AddSprite(o, "Foreground", kAtlas, "markedStar", {0, 0}, 3, {kStarSize, kStarSize}));
        o.AddComponent<engine::Animator>().SetController(StarController());
        auto& sound = o.AddComponent<engine::AudioSource>();
        sound.SetClip(engine::Resources::Load<engine::AudioClip>("Sounds/SoundEffects/Progress/star_appear"));
    });
}

std::shared_ptr<engine::Prefab> ProgressSegmentTemplate() {
    return engine::Prefab::Make("ProgressSegment", [](engine::SceneObject& o) {
        auto& segment = o.AddComponent<QuillfernLib::ProgressTools::ProgressSegment>();
        segment.Unmarked = engine::Handle<engine::UISprite>(
            AddSprite(o, "Unmarked", kAtlas, "segment_track", {0, 0}, 0, {kStarSize, kTrackHeight}));
        auto& fill = AddSprite(o, "Marked", kAtlas, "segment_fill", {0, 0}, 1, {kStarSize, kTrackHeight});
        // Pins the left edge, so a change of width moves only the right end.
        fill.SetPivot(engine::UIWidget::Pivot::Left);
        segment.Marked = engine::Handle<engine::UISprite>(fill);
    });
}

QuillfernLib::ProgressTools::ProgressBar& AddProgressBar(
    engine::SceneObject& page, int itemsCount, QuillfernLib::ProgressTools::ProgressBarLayout layout) {
    auto& bar = AddObject(page, "ProgressBar").AddComponent<QuillfernLib::ProgressTools::ProgressBar>();
    bar.ItemsCount = itemsCount;
    bar.Layout = layout;
    bar.ProgressItemTemplate.prefab = ProgressStarTemplate();
    bar.ProgressSegmentTemplate.prefab = ProgressSegmentTemplate();
    return bar;
}

}  // namespace game::Scenes
