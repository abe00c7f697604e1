/*
 * Checks how UICornerLayout sizes a widget, places it at a corner of the screen or of a parent,
 * and stretches its collider. CornerScene builds a sprite with a collider and the layout, lets the
 * test configure the layout, and runs one frame, which performs the first layout. Tests that
 * change fields after that call Redraw or run another frame. The screen size is global, so the
 * scene's destructor resets it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "QuillfernLib/Layout/Widgets/UICornerLayout.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"

using QuillfernLib::Layout::BoxColliderExtension;
using QuillfernLib::Layout::Position;
using QuillfernLib::Layout::ScaleMode;
using QuillfernLib::Layout::UICornerLayout;

namespace {

// A sprite button with a collider and a corner layout, on a screen of the given size.
struct CornerScene {
    engine::Runner runner;
    engine::Handle<UICornerLayout> layout;
    engine::Handle<engine::UIWidget> widget;
    engine::Handle<engine::BoxCollider> collider;

    CornerScene(int screenWidth, int screenHeight,
                const std::function<void(UICornerLayout&)>& configure = nullptr) {
        engine::Screen::SetSize(screenWidth, screenHeight);
        auto object = engine::SceneObject::CreateDetached("HomeButton");
        widget = engine::Handle<engine::UIWidget>(object->AddComponent<engine::UISprite>());
        collider = engine::Handle<engine::BoxCollider>(object->AddComponent<engine::BoxCollider>());
        // An odd starting centre, so that a collider mode which must leave the centre alone can be
        // told from one that sets it to zero.
        collider->SetCenter({7.0f, 7.0f, 7.0f});
        auto& l = object->AddComponent<UICornerLayout>();
        // Runs before the object enters the scene, so the first frame already sees these settings.
        if (configure) configure(l);
        layout = engine::Handle<UICornerLayout>(l);
        runner.GetScene().AddRoot(std::move(object));
        runner.Step(1.0f / 60.0f);
    }
    ~CornerScene() { engine::Screen::ResetForTests(); }

    // Local to the parent, with the origin in the middle of the screen, so the left and bottom
    // corners have negative coordinates.
    engine::Vector3 Centre() const { return widget->GetTransform().LocalPosition(); }
};

}  // namespace

// The default size of 46 and margin of 10 double to 92 and 20, and the centre lies at margin plus
// half the size: 20 + 46 = 66.
TEST(UICornerLayout, ReferenceSizesDoubleOnAScreenTwiceTheReference) {
    // 1296 x 776 is twice 648 x 388: the button is 92 x 92 and its centre 66 units from both edges of
    // its corner; the origin is the screen's centre (648, 388).
    struct Case {
        Position corner;
        engine::Vector2 centre;
    };
    const Case cases[] = {
        {Position::LeftBottom, {66.0f - 648.0f, 66.0f - 388.0f}},
        {Position::LeftTop, {66.0f - 648.0f, 388.0f - 66.0f}},
        {Position::RightBottom, {648.0f - 66.0f, 66.0f - 388.0f}},
        {Position::RightTop, {648.0f - 66.0f, 388.0f - 66.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.corner));
        CornerScene scene(1296, 776, [&](UICornerLayout& l) { l.PositionLayout = c.corner; });
        EXPECT_FLOAT_EQ(scene.layout->ScaleCoefficient(), 2.0f);
        EXPECT_EQ(scene.widget->Width(), 92);
        EXPECT_EQ(scene.widget->Height(), 92);
        EXPECT_EQ(scene.Centre(), engine::Vector3(c.centre.x, c.centre.y, 0.0f));
    }
}

TEST(UICornerLayout, TheFactorFollowsTheScaleMode) {
    struct Case {
        std::string name;
        ScaleMode mode;
        float factor;
    };
    // 1944 x 776: three times the reference width, twice its height.
    const Case cases[] = {
        {"width", ScaleMode::ScreenWidth, 3.0f},
        {"height", ScaleMode::ScreenHeight, 2.0f},
        {"smaller", ScaleMode::MinOfWidthAndHeight, 2.0f},
        {"larger", ScaleMode::MaxOfWidthAndHeight, 3.0f},
        {"other widget", ScaleMode::BasedOnOtherWidgetKeepingRatio, 1.5f},  // 972 / 648
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CornerScene scene(1944, 776, [&](UICornerLayout& l) {
            l.ScaleMode = c.mode;
            // Unequal sides with an odd width, so that swapped axes and the cut to whole units
            // both show: 45 * 1.5 = 67.5 gives a width of 67.
            l.DefaultSize = {45.0f, 30.0f};
        });
        // The first frame has already run without a base widget, so the widget is supplied now and
        // the layout redrawn by hand.
        if (c.mode == ScaleMode::BasedOnOtherWidgetKeepingRatio) {
            engine::SceneObject& baseObject = engine::SceneObject::Create("Frame");
            auto& base = baseObject.AddComponent<engine::UISprite>();
            base.SetWidth(972);
            scene.layout->BaseWidget = engine::Handle<engine::UIWidget>(base);
            scene.layout->Redraw();
        }
        EXPECT_FLOAT_EQ(scene.layout->ScaleCoefficient(), c.factor);
        EXPECT_EQ(scene.widget->Width(), static_cast<int>(45.0f * c.factor)) << "cut to whole units";
        EXPECT_EQ(scene.widget->Height(), static_cast<int>(30.0f * c.factor));
        const engine::Vector3 p = scene.Centre();
        // The position uses the uncut size: at 1.5 the centre is 1.5 * (10 + 22.5) = 48.75 from
        // the left edge, where half of the cut width of 67 would give 48.5. The 972 and 388 are
        // half the screen.
        EXPECT_FLOAT_EQ(p.x, c.factor * (10.0f + 22.5f) - 972.0f);
        EXPECT_FLOAT_EQ(p.y, c.factor * (15.0f + 10.0f) - 388.0f);
    }
}

// The factor of 2 comes from the first frame, in the default scale mode. Changing to a mode that
// needs BaseWidget while it is unset must neither clear the factor nor collapse the widget.
TEST(UICornerLayout, WithoutABaseWidgetTheLastFactorStays) {
    CornerScene scene(1296, 776);
    ASSERT_FLOAT_EQ(scene.layout->ScaleCoefficient(), 2.0f);
    scene.layout->ScaleMode = ScaleMode::BasedOnOtherWidgetKeepingRatio;
    scene.layout->Redraw();
    EXPECT_FLOAT_EQ(scene.layout->ScaleCoefficient(), 2.0f);
    EXPECT_EQ(scene.widget->Width(), 92);
}

// A parent changes the rectangle in which the corner is sought but not the factor, which still
// comes from the screen; the distance of 66 is therefore the same in all cases. In the 400 x 300
// widget the right top centre is (200 - 66, 150 - 66) = (134, 84), and this also holds when a
// panel is set as well.
TEST(UICornerLayout, TheParentWidgetOrPanelReplacesTheScreen) {
    struct Case {
        std::string name;
        bool widget, panel;
        engine::Vector2 parent;
    };
    const Case cases[] = {
        {"widget", true, false, {400.0f, 300.0f}},
        {"widget before panel", true, true, {400.0f, 300.0f}},
        {"panel", false, true, {500.0f, 200.0f}},
        {"screen", false, false, {1296.0f, 776.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CornerScene scene(1296, 776);
        engine::SceneObject& frame = engine::SceneObject::Create("Frame");
        auto& frameWidget = frame.AddComponent<engine::UISprite>();
        frameWidget.SetDimensions(400, 300);
        engine::SceneObject& area = engine::SceneObject::Create("Area");
        auto& panel = area.AddComponent<engine::UIPanel>();
        panel.SetClipping(engine::UIPanel::Clipping::SoftClip);
        // The panel's size as a parent is that of its clip region, 500 x 200, which gives (184,
        // 34).
        panel.SetBaseClipRegion({0.0f, 0.0f, 500.0f, 200.0f});
        if (c.widget) scene.layout->ParentWidget = engine::Handle<engine::UIWidget>(frameWidget);
        if (c.panel) scene.layout->ParentPanel = engine::Handle<engine::UIPanel>(panel);
        scene.layout->PositionLayout = Position::RightTop;
        scene.layout->Redraw();
        EXPECT_EQ(scene.Centre(),
                  engine::Vector3(c.parent.x / 2.0f - 66.0f, c.parent.y / 2.0f - 66.0f, 0.0f));
    }
}

// Filling a corner adds the margin on the two outer sides: 92 + 20 = 112, with the centre moved by
// 10 towards the corner. For the left bottom corner the collider then spans -10 - 56 = -66 to -10
// + 56 = 46, so its inner edge stays on the button's edge. The combined mode adds the margin on
// all sides, 92 + 2 * 20 = 132, and stays centred.
TEST(UICornerLayout, TheColliderReachesAsItsModeSays) {
    // 1296 x 776: the button is 92 x 92 and the margin 20 x 20.
    struct Case {
        std::string name;
        BoxColliderExtension mode;
        Position corner;
        engine::Vector3 size, centre;
    };
    // With mode None the collider still takes the widget's size, but its centre keeps the value
    // that CornerScene gave it.
    const engine::Vector3 untouched{7.0f, 7.0f, 7.0f};
    const Case cases[] = {
        {"none", BoxColliderExtension::None, Position::LeftBottom, {92.0f, 92.0f, 0.0f}, untouched},
        {"equally",
         BoxColliderExtension::Equally,
         Position::RightTop,
         {92.0f * 1.5f, 92.0f * 1.5f, 0.0f},
         {0, 0, 0}},
        {"fill left bottom",
         BoxColliderExtension::FillCorner,
         Position::LeftBottom,
         {112, 112, 0},
         {-10, -10, 0}},
        {"fill left top", BoxColliderExtension::FillCorner, Position::LeftTop, {112, 112, 0}, {-10, 10, 0}},
        {"fill right bottom",
         BoxColliderExtension::FillCorner,
         Position::RightBottom,
         {112, 112, 0},
         {10, -10, 0}},
        {"fill right top", BoxColliderExtension::FillCorner, Position::RightTop, {112, 112, 0}, {10, 10, 0}},
        {"equally and fill",
         BoxColliderExtension::EquallyAndFillCorner,
         Position::LeftTop,
         {132, 132, 0},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CornerScene scene(1296, 776, [&](UICornerLayout& l) {
            l.ColliderExtensionMode = c.mode;
            l.PositionLayout = c.corner;
            // Applied on each side, so Equally gives 92 * (1 + 2 * 0.25) = 138. The sizes expected
            // for the corner-filling modes depend on the margin and not on this part.
            l.BoxColliderExtensionPart = 0.25f;
        });
        EXPECT_EQ(scene.collider->Size(), c.size);
        EXPECT_EQ(scene.collider->Center(), c.centre);
    }
}

// The screen shrinks to the reference size after the first layout. A layout that redraws goes to
// factor 1, with width 46 and centre x 33 - 324 = -291; one that runs once keeps 92 and -582.
TEST(UICornerLayout, RedrawsEveryFrameOnlyWhenAskedTo) {
    for (const bool once : {true, false}) {
        SCOPED_TRACE(once ? "once" : "every frame");
        CornerScene scene(1296, 776, [&](UICornerLayout& l) { l.RunOnlyOnce = once; });
        engine::Screen::SetSize(648, 388);
        scene.runner.Step(1.0f / 60.0f);
        EXPECT_EQ(scene.widget->Width(), once ? 92 : 46);
        EXPECT_EQ(scene.Centre().x, once ? 66.0f - 648.0f : 33.0f - 324.0f);
    }
}

TEST(UICornerLayout, MissingWidgetAndSideMiddlesAreLogged) {
    {
        engine::LogCapture log;
        engine::Runner runner;
        engine::SceneObject& object = engine::SceneObject::Create("Bare");
        object.AddComponent<UICornerLayout>();
        runner.Step(1.0f / 60.0f);
        EXPECT_EQ(log.Count("UICornerLayout: I can not find widget"), 1);
    }
    for (const Position middle : {Position::LeftMiddle, Position::RightMiddle}) {
        // Opened before the scene, because the error is already logged in the first frame, which
        // runs inside the scene's constructor.
        engine::LogCapture log;
        CornerScene scene(1296, 776, [&](UICornerLayout& l) {
            l.PositionLayout = middle;
            // Keeps the layout redrawing, so the second frame meets the unsupported position again
            // and can show that the error isn't repeated.
            l.RunOnlyOnce = false;
        });
        scene.runner.Step(1.0f / 60.0f);
        EXPECT_EQ(scene.Centre(), engine::Vector3(0.0f)) << "not placed";
        ASSERT_EQ(log.Lines().size(), 1u) << "said once";
        EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Error);
    }
}
