/*
 * Checks how UIAnchor places objects and how UIStretch sizes them on screens of several shapes.
 * The table tests set the screen, build a small tree under the shared root, fill in the
 * component's fields, run one frame and then compare the result. Anchors are judged in screen
 * pixels after a conversion from world space. Stretches are judged by the widget's dimensions or,
 * where there is no widget, by the local scale. The objects of a case are destroyed at its end, so
 * the next one starts from a clean root.
 */
#include <gtest/gtest.h>

#include "UIEventsFixture.h"
#include "engine/core/Destroy.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIStretch.h"
#include "engine/ui/UIWidget.h"

using namespace engine;
using uitest::UIEventsTest;

namespace {

using Side = UIAnchor::Side;
using Style = UIStretch::Style;

// One anchor placement. Expected positions count from the lower left corner with y upwards, so the
// top of a 1200 pixel screen is y 1200.
struct AnchorCase {
    int width, height;
    Side side;
    // The relative part is a fraction of the screen's size, or of the container's if there is one;
    // the pixel part is added to that.
    Vector2 relative, pixels;
    bool inContainer;  // a 400 x 200 widget centred on the screen
    Vector2 expected;  // screen pixels
};

// One stretch. A widget that stretches along one axis keeps its 100 units on the other, which is
// the size it has when no test line sets it.
struct StretchCase {
    int width, height;
    Style style;
    Vector2 relative;
    // The design size whose proportions the two KeepingRatio styles preserve; the other rows leave
    // it at 1 x 1.
    Vector2 initial;
    Vector2 padding;
    float parentScale;  // extra scale of a parent between the root and the widget
    bool inContainer;   // a 400 x 200 widget
    // Whole units, rounded to the nearest: 0.94 of 1080 is 1015.2 and gives 1015, while 0.94 of
    // 1920 is 1804.8 and gives 1805.
    int expectedWidth, expectedHeight;
};

}  // namespace

TEST_F(UIEventsTest, AnchorPlacesItsObjectAtSidesOfScreensOfEveryShape) {
    // On 1920 x 1200 the right side is x 1920, and -0.1 of the width moves it by -192 to 1728. In
    // a container the sides and fractions come from the widget: its left edge is 960 - 200 = 760,
    // and 0.1 of 400 more gives 800. The last row starts at the top right corner (840, 460) and
    // steps back 10 pixels each way.
    const AnchorCase cases[] = {
        {1920, 1200, Side::TopLeft, {0, 0}, {10, -20}, false, {10, 1180}},
        {1280, 720, Side::TopLeft, {0, 0}, {10, -20}, false, {10, 700}},
        {1920, 1200, Side::Right, {-0.1f, 0}, {0, 0}, false, {1728, 600}},
        {800, 1280, Side::Right, {-0.1f, 0}, {0, 0}, false, {720, 640}},
        {1024, 768, Side::Center, {0, 0}, {0, 0}, false, {512, 384}},
        {1024, 768, Side::BottomRight, {0, 0.25f}, {-5, 0}, false, {1019, 192}},
        {2560, 1080, Side::Bottom, {0.1f, 0}, {0, 30}, false, {1536, 30}},
        {1920, 1200, Side::Left, {0.1f, 0}, {0, 0}, true, {800, 600}},
        {1280, 720, Side::TopRight, {0, 0}, {-10, -10}, true, {830, 450}},
    };
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " side " +
                     std::to_string(static_cast<int>(c.side)));
        SetScreen(c.width, c.height);
        SceneObject* container = nullptr;
        if (c.inContainer) {
            container = &SceneObject::Create("Box", root);
            container->AddComponent<UIWidget>().SetDimensions(400, 200);
        }
        SceneObject& o = SceneObject::Create("Anchored", root);
        // The depth of 3 differs from the root's plane, so an anchor that overwrote z would show
        // up below.
        o.GetTransform().SetLocalPosition({0, 0, 3});
        auto& anchor = o.AddComponent<UIAnchor>();
        anchor.AnchorSide = c.side;
        anchor.RelativeOffset = c.relative;
        anchor.PixelOffset = c.pixels;
        if (container) anchor.Container = Handle<UIRect>(container->GetComponent<UIWidget>());
        Frame();
        const Vector2 screen = UICamera::WorldToScreenPoint(o.GetTransform().Position());
        EXPECT_NEAR(screen.x, c.expected.x, 0.01f);
        EXPECT_NEAR(screen.y, c.expected.y, 0.01f);
        EXPECT_NEAR(o.GetTransform().LocalPosition().z, 3.0f, 1e-4);  // depth stays
        DestroyImmediate(&o);
        if (container) DestroyImmediate(container);
    }
}

// Two anchors start at the same corner, and the screen then shrinks between two frames. The
// default one moves to the new corner, while the other keeps the place it got in the first frame.
TEST_F(UIEventsTest, AnchorFollowsAScreenChangeUnlessRunOnlyOnce) {
    SceneObject& follow = SceneObject::Create("Follow", root);
    follow.AddComponent<UIAnchor>().AnchorSide = Side::TopRight;
    SceneObject& once = SceneObject::Create("Once", root);
    auto& onceAnchor = once.AddComponent<UIAnchor>();
    onceAnchor.AnchorSide = Side::TopRight;
    onceAnchor.RunOnlyOnce = true;
    Frame();
    SetScreen(1000, 500);
    Frame();
    EXPECT_NEAR(UICamera::WorldToScreenPoint(follow.GetTransform().Position()).x, 1000, 0.01f);
    // Its local position stayed 960 units right of the centre, while the new screen is 1000 wide.
    EXPECT_NEAR(UICamera::WorldToScreenPoint(once.GetTransform().Position()).x, 500 + 960, 0.01f);
}

TEST_F(UIEventsTest, StretchSizesWidgetsRelativeToScreensOfEveryShape) {
    // Both on 1920 x 1200 gives 0.75 * 1920 = 1440 by 0.65 * 1200 = 780. The 9 in the one-axis
    // rows must have no effect. BasedOnHeight takes both sizes from the height: 0.2 * 768 = 153.6,
    // so 154. Fit takes the smaller ratio: 1024 / 960 turns 960 x 540 into 1024 x 576. Fill takes
    // the larger: 1280 / 540 gives 2275.6, so 2276. A padding of 10 takes 20 off the width.
    const StretchCase cases[] = {
        {1920, 1200, Style::Both, {0.75f, 0.65f}, {1, 1}, {0, 0}, 1, false, 1440, 780},
        {1280, 720, Style::Both, {0.75f, 0.65f}, {1, 1}, {0, 0}, 1, false, 960, 468},
        {1080, 1920, Style::Both, {0.94f, 0.94f}, {1, 1}, {0, 0}, 1, false, 1015, 1805},
        {1920, 1200, Style::Horizontal, {0.5f, 9}, {1, 1}, {0, 0}, 1, false, 960, 100},
        {1920, 1200, Style::Vertical, {9, 0.5f}, {1, 1}, {0, 0}, 1, false, 100, 600},
        {1024, 768, Style::BasedOnHeight, {0.2f, 0.1f}, {1, 1}, {0, 0}, 1, false, 154, 77},
        {1024, 768, Style::BasedOnWidth, {0.5f, 0.25f}, {1, 1}, {0, 0}, 1, false, 512, 256},
        {1024, 768, Style::FitInternalKeepingRatio, {1, 1}, {960, 540}, {0, 0}, 1, false, 1024, 576},
        {800, 1280, Style::FillKeepingRatio, {1, 1}, {960, 540}, {0, 0}, 1, false, 2276, 1280},
        {1920, 1200, Style::Both, {0.5f, 0.5f}, {1, 1}, {0, 0}, 2, false, 480, 300},
        {1280, 720, Style::Both, {0.5f, 0.5f}, {1, 1}, {0, 0}, 1, true, 200, 100},
        {1920, 1200, Style::Horizontal, {1, 1}, {1, 1}, {10, 0}, 1, false, 1900, 100},
    };
    for (const StretchCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " style " +
                     std::to_string(static_cast<int>(c.style)));
        SetScreen(c.width, c.height);
        SceneObject& parent = SceneObject::Create("Parent", root);
        // The stretch has to undo this scale to cover the same share of the screen: half of 1920
        // is 960, which under a parent scaled by 2 is a width of 480.
        parent.GetTransform().SetLocalScale({c.parentScale, c.parentScale, 1});
        if (c.inContainer) parent.AddComponent<UIWidget>().SetDimensions(400, 200);
        SceneObject& o = SceneObject::Create("Stretched", &parent);
        auto& widget = o.AddComponent<UIWidget>();
        auto& stretch = o.AddComponent<UIStretch>();
        stretch.StretchStyle = c.style;
        stretch.RelativeSize = c.relative;
        stretch.InitialSize = c.initial;
        stretch.BorderPadding = c.padding;
        if (c.inContainer) stretch.Container = Handle<UIRect>(parent.GetComponent<UIWidget>());
        Frame();
        EXPECT_EQ(widget.Width(), c.expectedWidth);
        EXPECT_EQ(widget.Height(), c.expectedHeight);
        DestroyImmediate(&parent);
    }
}

// With no widget to resize, the target size goes into the local scale: 0.5 * 1280 = 640 and 0.25 *
// 720 = 180. The z scale stays 1.
TEST_F(UIEventsTest, StretchWithoutAWidgetScalesTheObject) {
    SetScreen(1280, 720);
    SceneObject& o = SceneObject::Create("Plain", root);
    auto& stretch = o.AddComponent<UIStretch>();
    stretch.StretchStyle = Style::Both;
    stretch.RelativeSize = {0.5f, 0.25f};
    Frame();
    EXPECT_NEAR(o.GetTransform().LocalScale().x, 640.0f, 1e-2);
    EXPECT_NEAR(o.GetTransform().LocalScale().y, 180.0f, 1e-2);
    EXPECT_NEAR(o.GetTransform().LocalScale().z, 1.0f, 1e-6);
}

TEST_F(UIEventsTest, StretchWithoutAWidgetScalesAGroupFromItsDesignSize) {
    struct Case {
        int width, height;
        float expected;  // FillKeepingRatio of a 1920 x 1200 design
    };
    // The scale is the larger of the two ratios of screen to design. For 2400 x 1080 these are
    // 1.25 and 0.9, so both axes get 1.25 and the group overflows in height instead of leaving a
    // gap.
    for (const Case c : {Case{1920, 1200, 1.0f}, Case{960, 600, 0.5f}, Case{2400, 1080, 1.25f}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        SetScreen(c.width, c.height);
        SceneObject& o = SceneObject::Create("Group", root);
        auto& stretch = o.AddComponent<UIStretch>();
        stretch.StretchStyle = Style::FillKeepingRatio;
        stretch.InitialSize = {1920.0f, 1200.0f};
        Frame();
        EXPECT_NEAR(o.GetTransform().LocalScale().x, c.expected, 1e-3);
        EXPECT_NEAR(o.GetTransform().LocalScale().y, c.expected, 1e-3);
        DestroyImmediate(&o);
    }
}
