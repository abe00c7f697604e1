// The panel's clip region as layout code reads it.

#include "WidgetTestScene.h"

using engine::UIPanel;
using engine::Vector2;
using engine::Vector4;

namespace {
class PanelRegion : public uitest::WidgetScene {};
}  // namespace

// A region is stored as centre x, centre y, width and height. The point (50, 50) lies far off the
// screen, which is 2 world units high, but without clipping no point is rejected.
TEST_F(PanelRegion, WithoutClippingTheRegionIsTheWholeScreen) {
    EXPECT_EQ(panel->FinalClipRegion(), Vector4(0, 0, uitest::kScreenW, uitest::kScreenH));
    EXPECT_EQ(panel->GetViewSize(), Vector2(uitest::kScreenW, uitest::kScreenH));
    EXPECT_TRUE(panel->IsVisible({50, 50, 0})) << "everything is visible";
    // The width follows the new screen size with no step in between.
    engine::Screen::SetSize(1000, 500);
    EXPECT_FLOAT_EQ(panel->Width(), 1000.0f);
}

// The offset is added to the centre: 10 - 30 = -20 and 20 + 5 = 25.
TEST_F(PanelRegion, ClipOffsetMovesTheRegionButNotItsSize) {
    panel->SetClipping(UIPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({10, 20, 200, 100});
    panel->SetClipOffset({-30, 5});
    EXPECT_EQ(panel->FinalClipRegion(), Vector4(-20, 25, 200, 100));
    EXPECT_FLOAT_EQ(panel->Width(), 200.0f);
    EXPECT_FLOAT_EQ(panel->Height(), 100.0f);
}

TEST_F(PanelRegion, WorldCornersAndVisibilityFollowThePanelTransform) {
    panel->SetClipping(UIPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 150, 60});
    panel->GetTransform().SetLocalPosition({75, 0, 0});
    runner.Step(uitest::kFrame);
    // World units per pixel: the screen's height spans 2 world units.
    const float k = 2.0f / uitest::kScreenH;
    // Corner 0 is the lower left and corner 2 the upper right. The region reaches 75 to each side,
    // and the panel has moved by 75, so x runs from 0 to 150 pixels and y from -30 to 30.
    const auto c = panel->WorldCorners();
    EXPECT_NEAR(c[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(c[0].y, -30 * k, 1e-5f);
    EXPECT_NEAR(c[2].x, 150 * k, 1e-5f);
    struct Case {
        // The misses lie left of 0, above 30 and right of 150.
        float x, y;
        bool visible;
    } cases[] = {{10, 0, true}, {140, 29, true}, {-5, 0, false}, {100, 35, false}, {160, 0, false}};
    for (const auto& p : cases) {
        SCOPED_TRACE(::testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(panel->IsVisible({p.x * k, p.y * k, 0}), p.visible);
    }
}

// The search starts at the object itself and goes up through its parents. The root has no panel,
// so it yields null, and the last check shows that none was added by asking.
TEST_F(PanelRegion, FindTakesTheNearestPanelWithoutMakingOne) {
    auto& inner = Add<UIPanel>("Inner");
    auto& deep = engine::SceneObject::Create("Deep", &inner.GetSceneObject());
    EXPECT_EQ(UIPanel::Find(deep), &inner);
    EXPECT_EQ(UIPanel::Find(inner.GetSceneObject()), &inner);
    EXPECT_EQ(UIPanel::Find(*root), nullptr);
    EXPECT_EQ(root->GetComponent<UIPanel>(), nullptr);
}

// Order goes by depth, lowest first, and not by creation: b was made last but comes first with -2.
TEST_F(PanelRegion, ListIsInDrawOrder) {
    auto& a = Add<UIPanel>("A");
    auto& b = Add<UIPanel>("B");
    a.SetDepth(3);
    b.SetDepth(-2);
    const auto list = UIPanel::List();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], &b);
    EXPECT_EQ(list[1], panel);
    EXPECT_EQ(list[2], &a);
}
