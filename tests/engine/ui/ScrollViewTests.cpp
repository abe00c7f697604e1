#include <gtest/gtest.h>

#include "UIEventsFixture.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"

using namespace engine;
using uitest::UIEventsTest;

namespace {

// A 400 x 300 window centred on the screen (screen y 450..750) over rows of 400 x 100, the first
// at the top of the window; every row has a collider that drags the view and records its events.
class ScrollViewTest : public UIEventsTest {
  protected:
    void Build(int rows, UIScrollView::DragEffect effect) {
        view = &SceneObject::Create("View", root);
        auto& panel = view->AddComponent<UIPanel>();
        panel.SetClipping(UIPanel::Clipping::SoftClip);
        panel.SetBaseClipRegion({0, 0, 400, 300});
        scroll = &view->AddComponent<UIScrollView>();
        scroll->MovementType = UIScrollView::Movement::Vertical;
        scroll->Effect = effect;
        for (int i = 0; i < rows; ++i) {
            SceneObject& row = SceneObject::Create("Row" + std::to_string(i), view);
            row.GetTransform().SetLocalPosition({0, 100.0f - 100.0f * i, 0});
            row.AddComponent<UIWidget>().SetDimensions(400, 100);
            row.AddComponent<BoxCollider>().SetSize({400, 100, 0});
            row.AddComponent<UIDragScrollView>();
            row.AddComponent<uitest::EventRecorder>(log, row.Name());
        }
        Frame();
    }
    float Scrolled() const { return view->GetTransform().LocalPosition().y; }
    // The window's bottom edge in screen pixels: it must not move while the content does.
    float WindowBottom() const {
        return UICamera::WorldToScreenPoint(view->GetComponent<UIPanel>()->WorldCorners()[0]).y;
    }
    // Presses Row0 (screen y 650..750) and drags by the steps, one a frame.
    void DragBy(const std::vector<float>& steps, bool lift = true) {
        Vector2 p(960, 680);
        Input::QueueTouchDown(0, p);
        Frame();
        for (float dy : steps) {
            p.y += dy;
            Input::QueueTouchMove(0, p);
            Frame();
        }
        if (lift) {
            Input::QueueTouchUp(0, p);
            Frame();
        }
    }
    SceneObject* view = nullptr;
    UIScrollView* scroll = nullptr;
};

}  // namespace

TEST_F(ScrollViewTest, DragMovesTheContentThroughAStillWindow) {
    Build(10, UIScrollView::DragEffect::None);
    const float bottom = WindowBottom();
    DragBy({100, 150});
    EXPECT_NEAR(Scrolled(), 250.0f, 1e-3);
    EXPECT_NEAR(WindowBottom(), bottom, 1e-3);
    EXPECT_NEAR(view->GetComponent<UIPanel>()->ClipOffset().y, -250.0f, 1e-3);
    Frames(30);
    EXPECT_NEAR(Scrolled(), 250.0f, 1e-3);  // no momentum asked for
    // The row dragged is pressed and released but not clicked.
    EXPECT_EQ(Log(), "Row0:press Row0:drag(0,100) Row0:drag(0,150) Row0:release");
}

TEST_F(ScrollViewTest, WithoutSpringTheContentStopsAtTheEnds) {
    Build(10, UIScrollView::DragEffect::Momentum);
    DragBy({-120});  // down, past the top
    EXPECT_NEAR(Scrolled(), 0.0f, 1e-3);
    DragBy({300, 300, 300});  // up, past the bottom: 1000 of content in a 300 window scrolls 700 at most
    Frames(60);
    EXPECT_NEAR(Scrolled(), 700.0f, 1e-3);
}

TEST_F(ScrollViewTest, PulledPastTheTopItFollowsAtHalfSpeedAndSpringsBack) {
    Build(10, UIScrollView::DragEffect::MomentumAndSpring);
    DragBy({-100, -100}, false);
    EXPECT_NEAR(Scrolled(), -150.0f, 1e-3);  // the second step was past the end
    Frame();                                 // held still: the speed dies away
    Frames(10);
    Input::QueueTouchUp(0, {960, 480});
    Frame();
    Frames(90);
    EXPECT_NEAR(Scrolled(), 0.0f, 1e-3);
}

TEST_F(ScrollViewTest, AFlickGlidesOnAndSlowsDownWithinTheEnds) {
    Build(10, UIScrollView::DragEffect::MomentumAndSpring);
    DragBy({40, 40, 40}, false);
    const float atLift = Scrolled();
    EXPECT_NEAR(atLift, 120.0f, 1e-3);
    Input::QueueTouchUp(0, {960, 800});
    Frame();
    Frames(4);
    const float soon = Scrolled();
    EXPECT_GT(soon, atLift);  // glides on after the lift
    Frames(120);
    const float settled = Scrolled();
    EXPECT_GT(settled, soon);
    EXPECT_LE(settled, 700.0f + 1e-3);
    EXPECT_LT(glm::length(scroll->Velocity()), 1.0f);
    Frames(10);
    EXPECT_NEAR(Scrolled(), settled, 1e-3);  // and stops
}

TEST_F(ScrollViewTest, RowsScrolledOutOfTheWindowCannotBeTouched) {
    Build(10, UIScrollView::DragEffect::None);
    // Row5 lies at screen y 200, below the window.
    Input::QueueTouchDown(0, {960, 200});
    Input::QueueTouchUp(0, {960, 200});
    Frames(2);
    EXPECT_EQ(Log(), "");
    scroll->MoveRelative({0, 400, 0});
    Input::QueueTouchDown(0, {960, 600});
    Input::QueueTouchUp(0, {960, 600});
    Frames(2);
    EXPECT_EQ(Log(), "Row5:press Row5:release Row5:click");
}

TEST_F(ScrollViewTest, ContentSmallerThanTheWindowSitsAtTheTopAndNeedNotMove) {
    Build(2, UIScrollView::DragEffect::MomentumAndSpring);
    EXPECT_FALSE(scroll->ShouldMove());
    scroll->MoveRelative({0, -37, 0});
    scroll->RestrictWithinBounds(true);
    EXPECT_NEAR(Scrolled(), 0.0f, 1e-3);
    scroll->DisableDragIfFits = true;
    DragBy({80});
    EXPECT_NEAR(Scrolled(), 0.0f, 1e-3);
}

TEST_F(ScrollViewTest, ResetPositionBringsTheFirstRowBackToTheTop) {
    Build(10, UIScrollView::DragEffect::None);
    scroll->MoveRelative({0, 333, 0});
    scroll->ResetPosition();
    EXPECT_NEAR(Scrolled(), 0.0f, 1e-3);
    EXPECT_NEAR(view->GetComponent<UIPanel>()->ClipOffset().y, 0.0f, 1e-3);
}
