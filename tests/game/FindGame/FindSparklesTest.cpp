// The sparkle trail of the find page: it rides on the object that flies, is drawn in front of it, stops
// emitting when the praise starts, and does not outlive the page.
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidgetSort.h"
#include "tests/game/FindGame/FindPageFixture.h"

namespace findtest {
namespace {

using game::HidenAnswerItem;

engine::ParticleSystem& Sparkles(const FindPageGame& game) {
    return *game.page->ParitcleSystemLayer->GetSceneObject().GetComponent<engine::ParticleSystem>();
}

TEST(FindSparkles, TheTrailRidesOnEachFlyingObjectInFrontOfItAndStopsEmittingWhenThePraiseStarts) {
    FindPageGame game;
    game.OpenAndStart();
    game.Seconds(3.0f);
    engine::ParticleSystem& sparkles = Sparkles(game);
    EXPECT_FALSE(sparkles.IsPlaying());

    for (int found = 0; found < 2; ++found) {
        SCOPED_TRACE(found);
        HidenAnswerItem& place = *game.ToFind()[0];
        game.Tap(place);
        game.Frame();
        engine::UISprite& view = *place.View;
        EXPECT_EQ(sparkles.GetTransform().Parent(), &view.GetTransform());
        const engine::Vector3 at = sparkles.GetTransform().LocalPosition();
        EXPECT_FLOAT_EQ(at.x, 0.0f);
        EXPECT_FLOAT_EQ(at.y, 0.0f);
        EXPECT_FLOAT_EQ(at.z, -20.0f);
        const engine::Vector3 scale = sparkles.GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(scale.x, 2.0f);
        EXPECT_FLOAT_EQ(scale.y, 2.0f);
        EXPECT_FLOAT_EQ(scale.z, 2.0f);
        EXPECT_EQ(game.page->ParitcleSystemLayer->WidgetInFront.Get(), &view);
        EXPECT_TRUE(sparkles.IsPlaying());
        EXPECT_TRUE(sparkles.EmissionEnabled);
        // The praise comes 899 ms after the tap, and with it the end of the emission.
        game.Seconds(0.8f);
        EXPECT_TRUE(sparkles.EmissionEnabled) << "still on the way";
        game.Seconds(0.2f);
        EXPECT_FALSE(sparkles.EmissionEnabled);
        game.Seconds(1.2f);
    }
}

TEST(FindSparkles, LeavingDuringAFlightStopsTheTrail) {
    FindPageGame game;
    game.OpenAndStart();
    game.Seconds(3.0f);
    game.Tap(*game.ToFind()[0]);
    game.Seconds(0.3f);
    ASSERT_TRUE(Sparkles(game).IsPlaying());
    game.GoHome();
    EXPECT_FALSE(Sparkles(game).IsPlaying());
}

}  // namespace
}  // namespace findtest
