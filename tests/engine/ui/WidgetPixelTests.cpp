// Rendered frames checked at known pixels: colours, alpha, tint, rotation, texture rectangles,
// sprites from an atlas, labels, clipping and panel alpha.

#include "WidgetTestScene.h"
#include "engine/render/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

using engine::Color32;
using uitest::kBackground;
using uitest::kWhite;

namespace {

// An 8 x 4 atlas: a white sprite on the left half, a green one on the right half.
std::shared_ptr<engine::UIAtlas> TwoSpriteAtlas() {
    auto t = engine::Texture2D::Create(8, 4, {0, 0, 0, 0});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x)
            t->SetPixel(x, y, x < 4 ? Color32{255, 255, 255, 255} : Color32{0, 255, 0, 255});
    }
    // Without point filtering the two halves would blend where they meet once stretched, and the
    // exact colour checks would depend on the distance from that line.
    t->SetFilterMode(engine::FilterMode::Point);
    std::vector<std::shared_ptr<engine::Sprite>> sprites = {
        engine::Sprite::Create(t, {0, 0, 4, 4}, {0.5f, 0.5f}, 100, engine::Vector4(0), "white"),
        engine::Sprite::Create(t, {4, 0, 4, 4}, {0.5f, 0.5f}, 100, engine::Vector4(0), "green"),
    };
    return std::make_shared<engine::UIAtlas>(t, sprites, "test atlas");
}

// Each test gets a fresh scene and renderer from the fixture, so clipping, alpha or a camera
// colour set in one test does not reach another.
class WidgetPixels : public uitest::WidgetScene {};

}  // namespace

TEST_F(WidgetPixels, SpriteWithAlphaAndTintBlendsOverTheBackground) {
    auto& sprite = Add<engine::UISprite>("Sprite");
    sprite.SetAtlas(TwoSpriteAtlas());
    sprite.SetSpriteName("white");
    sprite.SetDimensions(100, 60);
    sprite.SetColor({1.0f, 0.5f, 0.0f, 0.5f});
    Draw();
    // Tint times alpha over black: red 255 * 1 * 0.5 is about 128 and green 255 * 0.5 * 0.5 about
    // 64. The frame itself stays opaque.
    EXPECT_COLOR_NEAR(At(0, 0), (Color32{128, 64, 0, 255}), 3);
    EXPECT_COLOR_NEAR(At(45, 25), (Color32{128, 64, 0, 255}), 3);
    EXPECT_EQ(At(55, 0), kBackground) << "outside the 100 x 60 sprite";
    EXPECT_EQ(At(0, 35), kBackground);

    sprite.SetSpriteName("green");
    // The tint belongs to the widget and outlives a change of sprite, so it goes back to white to
    // show the atlas colour unchanged.
    sprite.SetColor({1, 1, 1, 1});
    Draw();
    EXPECT_COLOR_NEAR(At(0, 0), (Color32{0, 255, 0, 255}), 0) << "the other sprite of the atlas";

    // The frame before showed green here, so a background pixel also proves that neither the old
    // sprite nor the old frame lingers.
    sprite.SetSpriteName("no such sprite");
    Draw();
    EXPECT_EQ(At(0, 0), kBackground) << "an unknown name draws nothing";
}

TEST_F(WidgetPixels, RotatedTextureTurnsCounterClockwiseAboutItsPivot) {
    // Left half red, right half green.
    auto t = engine::Texture2D::Create(2, 1);
    t->SetPixel(0, 0, {255, 0, 0, 255});
    t->SetPixel(1, 0, {0, 255, 0, 255});
    t->SetFilterMode(engine::FilterMode::Point);
    auto& tex = Add<engine::UITexture>("Rotated");
    tex.SetMainTexture(t);
    tex.SetDimensions(100, 100);
    Draw();
    // Thirty units either side of the middle is well inside each half, away from the line where
    // the colours meet.
    EXPECT_COLOR_NEAR(At(-30, 0), (Color32{255, 0, 0, 255}), 0);
    EXPECT_COLOR_NEAR(At(30, 0), (Color32{0, 255, 0, 255}), 0);

    tex.GetTransform().SetLocalEulerAngles({0, 0, 90});
    Draw();
    EXPECT_COLOR_NEAR(At(0, 30), (Color32{0, 255, 0, 255}), 0) << "the right half turned to the top";
    EXPECT_COLOR_NEAR(At(0, -30), (Color32{255, 0, 0, 255}), 0);

    tex.GetTransform().SetLocalEulerAngles({0, 0, 45});
    Draw();
    EXPECT_NE(At(60, 0), kBackground) << "a corner of the turned square reaches out to 70 units";
    // The turned square holds the points where |x| + |y| is below about 70.7. Here 45 + 45 = 90
    // falls outside, while (60, 0) falls inside.
    EXPECT_EQ(At(45, 45), kBackground) << "the unturned corner is empty now";
    EXPECT_NE(At(-60, 0), kBackground);
}

TEST_F(WidgetPixels, TextureRectangleScrollsAndRepeatsOrStretchesTheEdge) {
    // Four columns: red, green, blue, white.
    auto t = engine::Texture2D::Create(4, 1);
    const Color32 columns[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    for (int x = 0; x < 4; ++x) t->SetPixel(x, 0, columns[x]);
    t->SetFilterMode(engine::FilterMode::Point);
    auto& belt = Add<engine::UITexture>("Belt");
    belt.SetMainTexture(t);
    belt.SetDimensions(160, 40);  // 40 units per column
    // The rectangle is x, y, width and height in fractions of the picture, so the left edge of the
    // belt starts at the third column.
    belt.SetUVRect({0.5f, 0.0f, 1.0f, 1.0f});
    Draw();
    // Repeat: blue, white, then red, green again.
    EXPECT_COLOR_NEAR(At(-60, 0), columns[2], 0);
    // The four probes sit in the middle of the 40-unit columns. For x = -20 the widget fraction is
    // 60 / 160 = 0.375; adding 0.5 gives 0.875, which is column 3.
    EXPECT_COLOR_NEAR(At(-20, 0), columns[3], 0);
    EXPECT_COLOR_NEAR(At(20, 0), columns[0], 0);
    EXPECT_COLOR_NEAR(At(60, 0), columns[1], 0);

    belt.SetUVRect({-7.25f, 0.0f, 1.0f, 1.0f});  // far scrolled: same as 0.75
    Draw();
    // Only the fraction counts when repeating: -7.25 + 0.125 = -7.125 wraps to 0.875, column 3.
    EXPECT_COLOR_NEAR(At(-60, 0), columns[3], 0);
    EXPECT_COLOR_NEAR(At(-20, 0), columns[0], 0);

    // Wrapping is a property of the texture, so the widget picks it up without being given the
    // texture again.
    t->SetWrapMode(engine::TextureWrapMode::Clamp);
    belt.SetUVRect({0.5f, 0.0f, 1.0f, 1.0f});
    Draw();
    EXPECT_COLOR_NEAR(At(-60, 0), columns[2], 0);
    // At x = 20 the coordinate is 0.625 + 0.5 = 1.125, past the end, where repeating had shown
    // red.
    EXPECT_COLOR_NEAR(At(20, 0), columns[3], 0) << "beyond the picture its last column is stretched";
    EXPECT_COLOR_NEAR(At(60, 0), columns[3], 0);
}

TEST_F(WidgetPixels, SlicedSpriteKeepsItsBorderUnstretched) {
    // 12 x 12: a red border 4 pixels wide around a green middle.
    auto t = engine::Texture2D::Create(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            const bool edge = x < 4 || y < 4 || x >= 8 || y >= 8;
            t->SetPixel(x, y, edge ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255});
        }
    t->SetFilterMode(engine::FilterMode::Point);
    auto atlas = std::make_shared<engine::UIAtlas>(
        t, std::vector{engine::Sprite::Create(t, {0, 0, 12, 12}, {0.5f, 0.5f}, 100, {4, 4, 4, 4}, "frame")},
        "a");
    auto& sprite = Add<engine::UISprite>("Frame");
    sprite.SetAtlas(atlas);
    sprite.SetSpriteName("frame");
    sprite.SetDimensions(120, 120);
    Draw();
    // Twelve pixels over 120 units make the 4-pixel border 40 units wide, from -60 to -20, so -40
    // is in its middle.
    EXPECT_COLOR_NEAR(At(-40, 0), (Color32{255, 0, 0, 255}), 0) << "simple: the border grows with the widget";
    sprite.SetType(engine::UISprite::Type::Sliced);
    Draw();
    EXPECT_COLOR_NEAR(At(-58, 0), (Color32{255, 0, 0, 255}), 0) << "sliced: 4 units of border";
    // The sliced border ends at -56, so the point that was red a frame ago now belongs to the
    // stretched middle.
    EXPECT_COLOR_NEAR(At(-40, 0), (Color32{0, 255, 0, 255}), 0);
    EXPECT_COLOR_NEAR(At(0, 57), (Color32{255, 0, 0, 255}), 0);
}

TEST_F(WidgetPixels, LabelDrawsItsTextInItsColourInsideItsRectangle) {
    auto& label = Add<engine::UILabel>("Label");
    // The label takes its size from the text, so width and height are read back after drawing
    // instead of being set.
    label.SetOverflow(engine::UILabel::Overflow::ResizeFreely);
    label.SetFontSize(40);
    label.SetText("HELLO");
    label.SetColor({1, 0, 0, 1});
    Draw();
    // The counts below are measured against this box, so the test stops here if it is too small to
    // mean anything.
    ASSERT_GT(label.Width(), 60);
    ASSERT_GT(label.Height(), 30);
    int lit = 0, litOutside = 0;
    for (int y = -60; y <= 60; ++y) {
        for (int x = -150; x <= 150; ++x) {
            const Color32 c = At(float(x), float(y));
            // The extra unit allows for odd sizes, whose halves are cut to whole numbers, and for
            // rounding at the edge.
            const bool inside = std::abs(x) < label.Width() / 2 + 1 && std::abs(y) < label.Height() / 2 + 1;
            // Soft glyph edges blend with the black background and have less red, so only nearly
            // solid pixels are counted.
            if (c.r > 200) {
                ++(inside ? lit : litOutside);
                EXPECT_LT(c.g, 10);
            }
        }
    }
    EXPECT_GT(lit, 100) << "glyph pixels";
    EXPECT_EQ(litOutside, 0);
    // Letters have gaps: the text is not a filled box.
    EXPECT_LT(lit, label.Width() * label.Height() * 3 / 4);
}

TEST_F(WidgetPixels, ClippingPanelShowsItsWidgetsOnlyInsideItsRegion) {
    panel->SetClipping(engine::UIPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 100, 80});
    AddSolid("Big", kWhite, 300, 200);
    Draw();
    EXPECT_EQ(At(0, 0), kWhite);
    EXPECT_EQ(At(45, 35), kWhite);
    // The region reaches 50 units sideways and 40 up and down. The probes stay 5 units off its
    // edge, and the widget extends well beyond them, so only clipping can hide it.
    EXPECT_EQ(At(55, 0), kBackground);
    EXPECT_EQ(At(0, -45), kBackground);

    panel->SetClipOffset({50, 0});
    panel->GetTransform().SetLocalPosition({0, 20, 0});
    Draw();
    // The offset of 50 and the panel's rise of 20 add up: the region now spans x 0 to 100 and y
    // -20 to 60. The widget rose as well but still covers all three probes.
    EXPECT_EQ(At(55, 20), kWhite) << "the region moved with offset and panel";
    EXPECT_EQ(At(-5, 20), kBackground);
    EXPECT_EQ(At(50, 65), kBackground);
}

TEST_F(WidgetPixels, NestedClippingPanelsShowOnlyTheOverlap) {
    panel->SetClipping(engine::UIPanel::Clipping::SoftClip);
    panel->SetBaseClipRegion({0, 0, 100, 100});
    auto& inner = Add<engine::UIPanel>("Inner");
    inner.SetClipping(engine::UIPanel::Clipping::SoftClip);
    // The first two numbers are the region's centre, so this one spans x 0 to 100. The outer one
    // spans -50 to 50, which leaves 0 to 50 in common.
    inner.SetBaseClipRegion({50, 0, 100, 100});
    AddSolid("Big", kWhite, 300, 200, &inner.GetSceneObject());
    Draw();
    EXPECT_EQ(At(25, 0), kWhite);
    EXPECT_EQ(At(-25, 0), kBackground) << "outside the inner region";
    EXPECT_EQ(At(75, 0), kBackground) << "outside the outer region";
}

TEST_F(WidgetPixels, PanelAlphaMultipliesTheAlphaOfItsWidgets) {
    auto& w = AddSolid("Square", kWhite, 100, 100);
    panel->SetAlpha(0.5f);
    Draw();
    EXPECT_COLOR_NEAR(At(0, 0), (Color32{128, 128, 128, 255}), 2);
    w.SetAlpha(0.5f);
    Draw();
    // Half of a half: 255 * 0.25 is about 64.
    EXPECT_COLOR_NEAR(At(0, 0), (Color32{64, 64, 64, 255}), 2);
    panel->SetAlpha(0.0f);
    Draw();
    EXPECT_EQ(At(0, 0), kBackground);
}

TEST_F(WidgetPixels, AWidgetFadesTheWidgetsBelowIt) {
    auto& parent = AddSolid("Parent", {0, 0, 255, 255}, 40, 40);
    AddSolid("Child", kWhite, 100, 20, &parent.GetSceneObject());
    parent.SetAlpha(0.5f);
    Draw();
    // x = 40 is beyond the parent, which ends at 20, but on the child, which ends at 50. The
    // child's own alpha was never changed, so the grey comes from the parent.
    EXPECT_COLOR_NEAR(At(40, 0), (Color32{128, 128, 128, 255}), 2);
}

TEST_F(WidgetPixels, CameraBackgroundClearsTheFrame) {
    camera->SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
    Draw();
    EXPECT_EQ(At(0, 0), (Color32{0, 0, 255, 255}));
}

TEST_F(WidgetPixels, MirroredWidgetsShowTheirPictureMirrored) {
    auto t = engine::Texture2D::Create(2, 2);
    // Row 0 is the bottom of the picture, so red is bottom-left and white top-right when nothing
    // is mirrored.
    t->SetPixel(0, 0, {255, 0, 0, 255});
    t->SetPixel(1, 0, {0, 255, 0, 255});
    t->SetPixel(0, 1, {0, 0, 255, 255});
    t->SetPixel(1, 1, {255, 255, 255, 255});
    t->SetFilterMode(engine::FilterMode::Point);
    auto& tex = Add<engine::UITexture>("Mirrored");
    tex.SetMainTexture(t);
    tex.SetDimensions(100, 100);
    struct Case {
        engine::Vector3 scale;
        Color32 bottomLeft, topRight;
    } cases[] = {
        {{1, 1, 1}, {255, 0, 0, 255}, {255, 255, 255, 255}},
        {{-1, 1, 1}, {0, 255, 0, 255}, {0, 0, 255, 255}},
        {{1, -1, 1}, {0, 0, 255, 255}, {0, 255, 0, 255}},
        {{-1, -1, 1}, {255, 255, 255, 255}, {255, 0, 0, 255}},
    };
    // A negative x swaps the columns and a negative y the rows: with x alone mirrored, green comes
    // to the bottom-left and blue to the top-right. One negative scale also reverses the order of
    // the corners around the rectangle, and such widgets must still be drawn.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.scale.x << "," << c.scale.y);
        tex.GetTransform().SetLocalScale(c.scale);
        Draw();
        EXPECT_EQ(At(-25, -25), c.bottomLeft);
        EXPECT_EQ(At(25, 25), c.topRight);
    }
}

TEST_F(WidgetPixels, BigTurnedPicturesAreDrawnWhole) {
    // A full-size screen, where SDL's software triangle filler fails on whole big triangles.
    engine::Screen::SetSize(1920, 1200);
    // The renderer has to match the new screen. At() assumes 400 x 300, so the checks read
    // absolute pixels instead.
    renderer = engine::Renderer::CreateHeadless(1920, 1200);
    auto& big = Add<engine::UITexture>("Big");
    big.SetMainTexture(engine::Texture2D::Create(480, 300, {0, 128, 255, 255}));
    big.SetDimensions(1800, 1800);
    big.GetTransform().SetLocalEulerAngles({0, 0, 30});
    AddSolid("Marker", {255, 0, 0, 255}, 10, 10).GetTransform().SetLocalPosition({700, 400, 0});
    Draw();
    EXPECT_EQ(renderer->ReadPixel(960, 600), (Color32{0, 128, 255, 255}));
    // This pixel is (-660, -400) from the centre, about 772 units away. Every edge of the square
    // is 900 from the centre, so it is covered at any angle.
    EXPECT_EQ(renderer->ReadPixel(300, 200), (Color32{0, 128, 255, 255}));
    // The marker's place plus the screen centre: 960 + 700 and 600 + 400.
    EXPECT_EQ(renderer->ReadPixel(1660, 1000), (Color32{255, 0, 0, 255}));
}
