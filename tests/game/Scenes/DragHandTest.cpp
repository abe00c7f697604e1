// The pages' drag hand: it fades in, shows the closed hand and starts the move at the moments its
// page gives, each counted from the start of the press.
#include "game/Scenes/DragHand.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "QuillfernLib/HandHint/DragHandHint.h"
#include "engine/animation/Animator.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "tests/support/GameFrames.h"

namespace {

using game::Scenes::DragHandLook;

// Seconds from the frame the press began to the first frame where each thing was seen.
struct PressMoments {
    std::optional<float> appeared, closed, taken;
};

PressMoments Press(const DragHandLook& look) {
    engine::Runner runner;
    testsupport::GameFrames frames{runner};
    engine::SceneObject& page = runner.GetScene().CreateRoot("Page");
    QuillfernLib::HandHint::DragHandHint& hint = game::Scenes::AddDragHand(page, "Hint", look);
    bool taken = false;
    hint.Onpressed = [&taken] { taken = true; };
    frames.Frame();
    hint.Init({0.0f, 0.0f}, {0.5f, 0.0f}, 1.0f, nullptr, false);
    hint.Play();

    const auto& animator = *hint.GetSceneObject().GetComponent<engine::Animator>();
    const auto& picture = *hint.GetSceneObject().Find("Picture")->GetComponent<engine::UISprite>();
    PressMoments seen;
    std::optional<int> pressStart;
    for (int i = 0; i < 60 && !seen.taken; ++i) {
        frames.Frame();
        if (!pressStart && animator.CurrentStateName() == "Press") pressStart = frames.Count();
        if (!pressStart) continue;
        const float t = static_cast<float>(frames.Count() - *pressStart) * frames.FrameDelta();
        if (!seen.appeared && picture.Alpha() >= 0.999f) seen.appeared = t;
        if (!seen.closed && picture.SpriteName() == "hand_grab") seen.closed = t;
        if (!seen.taken && taken) seen.taken = t;
    }
    return seen;
}

}  // namespace

TEST(DragHand, TheHandAppearsClosesAndStartsTheMoveAtItsPagesMoments) {
    struct Case {
        const char* name;
        DragHandLook look;
    };
    const Case cases[] = {
        {"the default hand", {}},
        {"a slower hand", {.appearedAt = 0.25f, .closedAt = 0.3f, .takenAt = 0.35f}},
        {"a quick hand", {.appearedAt = 0.1f, .closedAt = 0.15f, .takenAt = 0.2f}},
    };
    // One frame either way: the press starts on a frame boundary, its keys fall between two.
    const float frame = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PressMoments seen = Press(c.look);
        ASSERT_TRUE(seen.appeared && seen.closed && seen.taken) << "the press runs to the move";
        EXPECT_NEAR(*seen.appeared, c.look.appearedAt, frame);
        EXPECT_NEAR(*seen.closed, c.look.closedAt, frame);
        EXPECT_NEAR(*seen.taken, c.look.takenAt, frame);
    }
}
