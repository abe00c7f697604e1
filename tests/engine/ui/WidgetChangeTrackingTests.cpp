// The window backend redraws only when the collected draw list differs from the one it presented.

#include "WidgetTestScene.h"
#include "engine/core/Destroy.h"
#include "engine/ui/UILabel.h"

namespace {

// Adds a frame step that reports whether anything was drawn, so a test can tell a change that
// needs a redraw from one that does not.
class WidgetChangeTracking : public uitest::WidgetScene {
  protected:
    // One frame of the window backend: step, collect, draw if changed.
    bool Frame(bool exposed = false) {
        runner.Step(uitest::kFrame);
        // An exposed window is drawn even when the draw list is unchanged.
        return engine::UIDrawCollector::DrawFrameIfChanged(*renderer, exposed);
    }
};

}  // namespace

TEST_F(WidgetChangeTracking, AStillScreenIsDrawnOnce) {
    AddSolid("Square", uitest::kWhite, 50, 50);
    auto& label = Add<engine::UILabel>("Label");
    label.SetText("still");
    EXPECT_TRUE(Frame());
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(Frame()) << "frame " << i;
    EXPECT_EQ(renderer->DrawnFrames(), 1);
    EXPECT_EQ(label.RasterizeCount(), 1) << "the text is rasterised once and reused";
}

TEST_F(WidgetChangeTracking, EveryVisibleChangeDrawsOneFrame) {
    auto& square = AddSolid("Square", uitest::kWhite, 50, 50);
    auto& label = Add<engine::UILabel>("Label");
    label.SetText("one");
    label.GetTransform().SetLocalPosition({0, 80, 0});
    // Presents the starting picture first; otherwise the first change would be hidden by the
    // initial draw.
    ASSERT_TRUE(Frame());

    // The changes pile up on one scene and are applied in this order, so each one has to be
    // visible on top of those before it.
    struct Change {
        const char* what;
        std::function<void()> apply;
    } changes[] = {
        {"label text", [&] { label.SetText("two"); }},
        {"label colour",
         [&] {
             label.SetColor({1, 0, 0, 1});
         }},
        {"widget alpha", [&] { square.SetAlpha(0.5f); }},
        {"widget moved",
         [&] {
             square.GetTransform().SetLocalPosition({10, 0, 0});
         }},
        {"widget size", [&] { square.SetWidth(60); }},
        {"widget depth above the label", [&] { square.SetDepth(5); }},
        {"panel alpha", [&] { panel->SetAlpha(0.8f); }},
        // While it shows: once the clipping below cuts it away, it could go unseen.
        {"widget destroyed", [&] { engine::Destroy(&label.GetSceneObject()); }},
        {"panel clipping",
         [&] {
             panel->SetClipping(engine::UIPanel::Clipping::SoftClip);
             panel->SetBaseClipRegion({0, 0, 40, 40});
         }},
        {"pixels of a shown texture",
         [&] {
             // Writes into the texture already shown: the widget and its texture object stay the
             // same, so the new pixels themselves have to be noticed.
             auto t = std::static_pointer_cast<engine::Texture2D>(square.MainTexture());
             t->SetPixel(0, 0, {1, 2, 3, 255});
         }},
        {"widget marked changed", [&] { square.MarkAsChanged(); }},
        {"panel marked dirty", [&] { panel->SetDirty(); }},
        {"widget hidden", [&] { square.GetSceneObject().SetActive(false); }},
    };
    for (auto& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        EXPECT_TRUE(Frame());
        // The second frame has to be quiet, or one change would cause endless redrawing. It also
        // gives the next change a settled picture to start from.
        EXPECT_FALSE(Frame()) << "and nothing more";
    }
}

TEST_F(WidgetChangeTracking, ChangesThatShowNothingDrawNothing) {
    auto& square = AddSolid("Square", uitest::kWhite, 50, 50);
    ASSERT_TRUE(Frame());
    square.SetAlpha(1.0f);
    EXPECT_FALSE(Frame()) << "the same alpha again";
    square.GetTransform().SetLocalPosition({1000, 0, 0});
    // This frame is drawn because the square disappears from where it was. The next move, from
    // 1000 to 2000, starts and ends out of sight and so needs no frame.
    EXPECT_TRUE(Frame()) << "moved off the screen";
    square.GetTransform().SetLocalPosition({2000, 0, 0});
    EXPECT_FALSE(Frame()) << "further off the screen shows the same";
}

TEST_F(WidgetChangeTracking, AnExposedWindowIsDrawnAgain) {
    AddSolid("Square", uitest::kWhite, 50, 50);
    ASSERT_TRUE(Frame());
    EXPECT_FALSE(Frame());
    EXPECT_TRUE(Frame(/*exposed=*/true));
    // The exposure counts for a single frame; afterwards the unchanged scene is left alone again.
    EXPECT_FALSE(Frame());
}

TEST_F(WidgetChangeTracking, SteppingWithoutAskingForPixelsDrawsNothing) {
    auto& label = Add<engine::UILabel>("Label");
    label.SetText("headless");
    // Steps the runner directly instead of calling Frame, so 120 frames of game time pass without
    // a draw list being asked for.
    for (int i = 0; i < 120; ++i) runner.Step(uitest::kFrame);
    EXPECT_EQ(renderer->DrawnFrames(), 0);
    EXPECT_EQ(label.RasterizeCount(), 0) << "not even the text is rasterised before it is needed";
    // Asking for the picture is what rasterises the text, once, whatever number of steps went
    // before.
    Draw();
    EXPECT_EQ(renderer->DrawnFrames(), 1);
    EXPECT_EQ(label.RasterizeCount(), 1);
}
