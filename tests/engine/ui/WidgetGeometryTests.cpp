// Sizes, pivots, corners, pixel-perfect sizing, alpha inheritance and the fields a test driver reads.

#include "WidgetTestScene.h"
#include "engine/core/FieldTable.h"
#include "engine/render/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

using engine::UIWidget;
using engine::Vector3;

namespace {

// Reads layout results back from the widgets themselves: corners, sizes, combined alpha, owning
// panel and named fields. No frame is drawn; the world corner test steps the runner once so that
// the root's scale is in place, and the others read values straight after setting them. Local and
// world corners share one order, which the checks rely on: bottom-left, top-left, top-right,
// bottom-right.
class WidgetGeometry : public uitest::WidgetScene {};

// Compares each component separately, so a failure shows which axis is off; the tolerance absorbs
// float error from scaling and rotation.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(WidgetGeometry, PivotPlacesTheRectangleAroundTheOrigin) {
    // The expected corner is minus the pivot's share of the 100 x 40 size. Top is halfway across
    // and at full height, which gives (-50, -40).
    struct Case {
        UIWidget::Pivot pivot;
        Vector3 bottomLeft;
    } cases[] = {
        {UIWidget::Pivot::Center, {-50, -20, 0}},    {UIWidget::Pivot::BottomLeft, {0, 0, 0}},
        {UIWidget::Pivot::TopRight, {-100, -40, 0}}, {UIWidget::Pivot::Left, {0, -20, 0}},
        {UIWidget::Pivot::Top, {-50, -40, 0}},       {UIWidget::Pivot::BottomRight, {-100, 0, 0}},
    };
    auto& w = AddSolid("W", uitest::kWhite, 100, 40);
    for (const auto& c : cases) {
        // The cases share the same check lines, so the trace tells which pivot failed.
        SCOPED_TRACE(int(c.pivot));
        w.SetPivot(c.pivot);
        const auto corners = w.LocalCorners();
        ExpectNear(corners[0], c.bottomLeft);
        ExpectNear(corners[2], c.bottomLeft + Vector3(100, 40, 0));
        ExpectNear(corners[1], c.bottomLeft + Vector3(0, 40, 0));
        ExpectNear(corners[3], c.bottomLeft + Vector3(100, 0, 0));
    }
}

TEST_F(WidgetGeometry, WorldCornersFollowTheHierarchyUnderTheRoot) {
    auto& w = AddSolid("W", uitest::kWhite, 100, 40);
    w.GetTransform().SetLocalPosition({150, 0, 0});
    runner.Step(uitest::kFrame);
    // Root scale 2 / 300: the right edge at 200 units is at world x 200 * 2 / 300.
    const auto c = w.WorldCorners();
    // Centred at 150 and 100 wide, the widget spans x 100 to 200; its height of 40 gives y -20 to
    // 20.
    ExpectNear(c[0], {100.0f * 2 / 300, -20.0f * 2 / 300, 0});
    ExpectNear(c[2], {200.0f * 2 / 300, 20.0f * 2 / 300, 0});
    w.GetTransform().SetLocalEulerAngles({0, 0, 90});
    // Read without another step: the corners follow the transform as it is now.
    const auto turned = w.WorldCorners();
    SCOPED_TRACE("bottom-left turned to the bottom-right");
    // A quarter turn takes the local corner (-50, -20) to (20, -50), and the widget's position
    // adds 150 to x.
    ExpectNear(turned[0], {170.0f * 2 / 300, -50.0f * 2 / 300, 0});
}

TEST_F(WidgetGeometry, SizesBelowTheMinimumAreRaised) {
    auto& w = AddSolid("W", uitest::kWhite, 100, 40);
    w.SetWidth(1);
    // A negative size is raised to the minimum too, not taken as a magnitude.
    w.SetHeight(-20);
    EXPECT_EQ(w.Width(), w.MinWidth());
    EXPECT_EQ(w.Height(), w.MinHeight());
    EXPECT_EQ(w.MinWidth(), 2);
}

TEST_F(WidgetGeometry, MakePixelPerfectTakesTheContentSizeAndWholeUnits) {
    auto& tex = Add<engine::UITexture>("Texture");
    tex.SetMainTexture(engine::Texture2D::Create(64, 32));
    tex.SetUVRect({0, 0, 0.5f, 1});
    tex.GetTransform().SetLocalPosition({10.4f, -3.6f, 0});
    tex.GetTransform().SetLocalScale({2, 2, 1});
    tex.MakePixelPerfect();
    // The content is the part of the picture that the texture rectangle shows: 64 * 0.5 wide and
    // 32 * 1 high.
    EXPECT_EQ(tex.Width(), 32);
    EXPECT_EQ(tex.Height(), 32);
    // Positions go to the nearest whole unit rather than being cut off: 10.4 becomes 10 and -3.6
    // becomes -4.
    ExpectNear(tex.GetTransform().LocalPosition(), {10, -4, 0});
    ExpectNear(tex.GetTransform().LocalScale(), {2, 2, 1});  // the scale is left alone

    auto t = engine::Texture2D::Create(32, 16);
    // The sprite is smaller than its 32 x 16 texture, so the checks below can tell the sprite's
    // size from the texture's.
    auto atlas = std::make_shared<engine::UIAtlas>(
        t,
        std::vector{engine::Sprite::Create(t, {0, 0, 24, 10}, {0.5f, 0.5f}, 100, engine::Vector4(0), "bar")},
        "a");
    auto& sprite = Add<engine::UISprite>("Sprite");
    sprite.SetAtlas(atlas);
    sprite.SetSpriteName("bar");
    sprite.MakePixelPerfect();
    EXPECT_EQ(sprite.Width(), 24);
    EXPECT_EQ(sprite.Height(), 10);
    sprite.SetType(engine::UISprite::Type::Sliced);
    sprite.SetDimensions(100, 50);
    sprite.MakePixelPerfect();
    EXPECT_EQ(sprite.Width(), 100) << "a sliced sprite keeps its size";
}

TEST_F(WidgetGeometry, FinalAlphaMultipliesEverythingAbove) {
    auto& outer = Add<engine::UIPanel>("Outer");
    auto& parent = AddSolid("Parent", uitest::kWhite, 10, 10, &outer.GetSceneObject());
    auto& child = AddSolid("Child", uitest::kWhite, 10, 10, &parent.GetSceneObject());
    // A panel below a widget, with a texture on the panel's own object, so that alpha has to pass
    // through widgets and panels in turn.
    auto& onPanel =
        engine::SceneObject::Create("Holder", &child.GetSceneObject()).AddComponent<engine::UIPanel>();
    auto& last = onPanel.GetSceneObject().AddComponent<engine::UITexture>();
    panel->SetAlpha(0.5f);
    outer.SetAlpha(0.8f);
    parent.SetAlpha(0.5f);
    child.SetAlpha(0.5f);
    onPanel.SetAlpha(0.5f);
    last.SetAlpha(0.5f);
    // With the fixture's panel at 0.5 and the outer one at 0.8, the parent comes to 0.2, the child
    // to 0.1 and the last widget to 0.025.
    EXPECT_FLOAT_EQ(parent.FinalAlpha(), 0.5f * 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(child.FinalAlpha(), 0.5f * 0.8f * 0.5f * 0.5f);
    EXPECT_FLOAT_EQ(last.FinalAlpha(), 0.5f * 0.8f * 0.5f * 0.5f * 0.5f * 0.5f)
        << "the panel on its own object counts";
    // A widget belongs to the nearest panel going up, starting with its own object; the child
    // passes over its parent widget to reach the outer panel.
    EXPECT_EQ(last.Panel(), &onPanel);
    EXPECT_EQ(child.Panel(), &outer);
}

TEST_F(WidgetGeometry, FieldsAreReadableByName) {
    auto& label = Add<engine::UILabel>("Label");
    label.SetText("Hi \"there\"");
    label.SetFontSize(33);
    label.SetDepth(7);
    label.SetAlpha(0.25f);
    label.SetDimensions(120, 44);
    // Values come back as JSON text, so strings are quoted and escaped while numbers stand bare.
    EXPECT_EQ(engine::FieldJsonText(label, "Text"), std::optional<std::string>("\"Hi \\\"there\\\"\""));
    EXPECT_EQ(engine::FieldJsonText(label, "FontSize"), std::optional<std::string>("33"));
    EXPECT_EQ(engine::FieldJsonText(label, "Depth"), std::optional<std::string>("7"));
    EXPECT_EQ(engine::FieldJsonText(label, "Alpha"), std::optional<std::string>("0.25"));
    EXPECT_EQ(engine::FieldJsonText(label, "Width"), std::optional<std::string>("120"));
    EXPECT_EQ(engine::FieldJsonText(label, "Height"), std::optional<std::string>("44"));

    auto& sprite = Add<engine::UISprite>("Sprite");
    sprite.SetSpriteName("unmarkedStar");
    // The name can be read although no atlas is set to look it up in.
    EXPECT_EQ(engine::FieldJsonText(sprite, "SpriteName"), std::optional<std::string>("\"unmarkedStar\""));
    EXPECT_EQ(engine::FieldJsonText(sprite, "Atlas"), std::optional<std::string>("null"));

    auto& tex = Add<engine::UITexture>("Texture");
    auto t = engine::Texture2D::Create(2, 2);
    t->SetName("wagon_1");
    tex.SetMainTexture(t);
    // A texture field reads as the texture's name.
    EXPECT_EQ(engine::FieldJsonText(tex, "MainTexture"), std::optional<std::string>("\"wagon_1\""));
    EXPECT_EQ(engine::FieldJsonText(*panel, "Depth"), std::optional<std::string>("0"));

    // Written by name (the page resource settings fill texture fields this way).
    auto* field = engine::FieldPointer<std::shared_ptr<engine::Texture>>(tex, "MainTexture");
    ASSERT_TRUE(field);
    *field = nullptr;
    // The pointer reaches the same value the getter returns, so a write through it shows without
    // the setter being called.
    EXPECT_EQ(tex.MainTexture(), nullptr);
}
