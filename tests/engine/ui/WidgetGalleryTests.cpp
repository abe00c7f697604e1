// A small gallery of what the widgets draw, rendered headless. With SHAPES_GALLERY_PNG set it is also
// written to that file, to look at.

#include <cmath>
#include <cstdlib>

#include "WidgetTestScene.h"
#include "engine/render/UIAtlas.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

using engine::Color32;

namespace {

// Composes one 960 x 600 frame from textures, plain and sliced sprites, labels, a clipping panel
// and a faded panel, then checks a handful of its pixels. GalleryAtlas paints soft-edged shapes
// into one texture and cuts it into named sprites with a text sheet. The test swaps the fixture's
// screen size and renderer before adding widgets, lays everything out in units from the screen
// centre, and draws once before the optional screenshot and the pixel reads.
constexpr int GW = 960, GH = 600;

// White shapes with soft edges on a 256 x 128 atlas: "circle", "star" and a sliced "panel".
std::shared_ptr<engine::UIAtlas> GalleryAtlas() {
    auto t = engine::Texture2D::Create(256, 128);
    auto put = [&](int ox, int oy, auto inside) {
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Samples pixel centres relative to the middle of the 64 x 64 cell, so x = 0
                // becomes -31.5. Each shape returns roughly how far inside its edge the point
                // lies, and clamping to 0..1 turns that into a ramp about one pixel wide.
                const float a = std::clamp(inside(x + 0.5f - 32.0f, y + 0.5f - 32.0f), 0.0f, 1.0f);
                // The colour stays white even where alpha is 0: alpha gives the shape, and the
                // widget's tint gives the colour.
                t->SetPixel(ox + x, oy + y, {255, 255, 255, std::uint8_t(a * 255)});
            }
    };
    // At distance 30 the value is 0.5, half covered; from 30.5 outward it is 0.
    put(0, 0, [](float x, float y) { return 30.0f - std::hypot(x, y) + 0.5f; });
    put(64, 0, [](float x, float y) {
        const float r = std::hypot(x, y), a = std::atan2(y, x);
        // The outline's radius swings between 6 and 30 five times per turn. Subtracting 1.5708, a
        // quarter turn, puts one tip straight along +y.
        return (18.0f + 12.0f * std::cos(5.0f * (a - 1.5708f))) - r + 0.5f;
    });
    put(128, 0, [](float x, float y) {
        // Distance to a square of half-size 18, zero inside it. Taking 12 off rounds the corners
        // and puts the flat edges 30 from the centre; d is negative inside the shape.
        const float dx = std::max(std::abs(x) - 18.0f, 0.0f), dy = std::max(std::abs(y) - 18.0f, 0.0f);
        const float d = std::hypot(dx, dy) - 12.0f;
        // More than 4 pixels inside, alpha is 0.85. Nearer the edge it is clamped to 1 until d =
        // -0.5, then falls to 0 at d = 0.5.
        return d < -4.0f ? 0.85f : 0.5f - d;  // a brighter rim around a lighter middle
    });
    // The panel's rounded corners end 14 pixels into its cell (32 - 18), so a border of 20 keeps
    // them whole in the corner pieces and only straight parts are stretched.
    const char* sheet = R"(TextureImporter:
  spritePixelsToUnits: 100
  spriteSheet:
    sprites:
    - name: circle
      rect:
        x: 0
        y: 0
        width: 64
        height: 64
    - name: star
      rect:
        x: 64
        y: 0
        width: 64
        height: 64
    - name: panel
      rect:
        x: 128
        y: 0
        width: 64
        height: 64
      border: {x: 20, y: 20, z: 20, w: 20}
)";
    return engine::UIAtlas::Create(t, sheet, "gallery");
}

class WidgetGallery : public uitest::WidgetScene {};

}  // namespace

TEST_F(WidgetGallery, DrawsEveryKindOfWidgetTogether) {
    // Screen and renderer have to change together, since the fixture made both at 400 x 300.
    engine::Screen::SetSize(GW, GH);
    renderer = engine::Renderer::CreateHeadless(GW, GH);
    camera->SetBackgroundColor({0.97f, 0.94f, 0.86f, 1});
    auto atlas = GalleryAtlas();
    ASSERT_TRUE(atlas);
    auto place = [](engine::Component& c, float x, float y) { c.GetTransform().SetLocalPosition({x, y, 0}); };

    // A sky band behind everything.
    auto sky = engine::Texture2D::Create(1, 64);
    // Red runs from 150 to 213 and green from 200 to 231, so neither cast overflows a byte.
    for (int y = 0; y < 64; ++y)
        sky->SetPixel(0, y, {std::uint8_t(150 + y), std::uint8_t(200 + y / 2), 255, 255});
    auto& band = Add<engine::UITexture>("Sky");
    band.SetMainTexture(sky);
    band.SetDimensions(GW, 160);
    band.SetDepth(-10);
    // Centred at 220 and 160 high, the band covers y 140 to 300, the top of the screen, and lies
    // behind the whole row of sprites at 200.
    place(band, 0, 220);

    // Tinted sprites from the atlas, some turned and faded.
    const engine::Color tints[] = {{0.95f, 0.3f, 0.3f, 1},
                                   {0.3f, 0.6f, 0.95f, 1},
                                   {0.35f, 0.8f, 0.3f, 1},
                                   {1.0f, 0.8f, 0.2f, 1},
                                   {0.7f, 0.4f, 0.9f, 0.5f}};
    // Even numbers are stars and odd ones circles, from x = -380 to 60. The last star turns by 72
    // degrees, a fifth of a turn, so its outline looks unturned.
    for (int i = 0; i < 5; ++i) {
        auto& s = Add<engine::UISprite>("Star" + std::to_string(i));
        s.SetAtlas(atlas);
        s.SetSpriteName(i % 2 ? "circle" : "star");
        s.SetDimensions(90, 90);
        s.SetColor(tints[i]);
        place(s, -380.0f + i * 110.0f, 200);
        s.GetTransform().SetLocalEulerAngles({0, 0, i * 18.0f});
    }

    // A sliced panel with a label on it.
    auto& frame = Add<engine::UISprite>("Frame");
    frame.SetAtlas(atlas);
    frame.SetSpriteName("panel");
    frame.SetType(engine::UISprite::Type::Sliced);
    frame.SetDimensions(380, 150);
    frame.SetColor({0.25f, 0.55f, 0.85f, 1});
    place(frame, -250, 20);
    // As a child of the frame, the title sits at the frame's centre without being placed.
    auto& title = Add<engine::UILabel>("Title", &frame.GetSceneObject());
    title.SetOverflow(engine::UILabel::Overflow::ResizeFreely);
    title.SetFontSize(40);
    title.SetText("Well done!");
    title.SetDepth(1);

    // A wrapping, left-aligned label.
    auto& words = Add<engine::UILabel>("Words");
    words.SetOverflow(engine::UILabel::Overflow::ResizeHeight);
    words.SetAlignment(engine::TextAlignment::Left);
    words.SetWidth(380);
    words.SetFontSize(26);
    words.SetColor({0.2f, 0.2f, 0.35f, 1});
    words.SetText("Find every circle in the picture, then tap the star to go on.");
    place(words, 230, 40);

    // A clipping panel holding a scrolled strip of coloured squares.
    auto& strip = Add<engine::UIPanel>("Strip");
    strip.SetClipping(engine::UIPanel::Clipping::SoftClip);
    strip.SetBaseClipRegion({0, 0, 420, 110});
    strip.SetDepth(1);
    place(strip, -250, -170);
    for (int i = 0; i < 8; ++i) {
        // Red climbs from 40 to 215 while blue falls from 240 to 65, so both fit in a byte.
        auto& sq = AddSolid("Square" + std::to_string(i),
                            Color32{std::uint8_t(40 + i * 25), 120, std::uint8_t(240 - i * 25), 255}, 90, 90,
                            &strip.GetSceneObject());
        // Positions are local to the strip, whose region ends at -210 and 210. The fifth square,
        // at 190, is cut by the right edge, and the last three, from 300 on, fall outside.
        place(sq, -250.0f + i * 110.0f, 0);
    }

    // A conveyor belt scrolled with its texture rectangle, and a faded panel over it.
    auto belt = engine::Texture2D::Create(32, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x)
            belt->SetPixel(x, y, (x / 4 + y / 4) % 2 ? Color32{90, 90, 90, 255} : Color32{200, 160, 60, 255});
    belt->SetFilterMode(engine::FilterMode::Point);
    auto& conveyor = Add<engine::UITexture>("Belt");
    conveyor.SetMainTexture(belt);
    conveyor.SetDimensions(400, 50);
    // Starts 0.3 of a picture in and spans three pictures, so the pattern repeats along the belt.
    conveyor.SetUVRect({0.3f, 0, 3, 1});
    place(conveyor, 230, -150);
    auto& faded = Add<engine::UIPanel>("Faded");
    faded.SetAlpha(0.5f);
    faded.SetDepth(2);
    auto& veil = AddSolid("Veil", {255, 255, 255, 255}, 200, 120, &faded.GetSceneObject());
    place(veil, 330, -150);
    auto& note = Add<engine::UILabel>("Note", &faded.GetSceneObject());
    note.SetFontSize(30);
    note.SetOverflow(engine::UILabel::Overflow::ResizeFreely);
    note.SetColor({0.8f, 0.1f, 0.1f, 1});
    note.SetText("half");
    note.SetDepth(1);
    place(note, 330, -150);

    Draw();
    if (const char* path = std::getenv("SHAPES_GALLERY_PNG")) {
        EXPECT_TRUE(renderer->SaveScreenshot(path));
    }

    // The fixture's At() counts from the centre of a 400 x 300 screen, so the gallery needs its
    // own.
    auto at = [&](float x, float y) { return renderer->ReadPixel(int(GW / 2 + x), int(GH / 2 + y)); };
    EXPECT_TRUE(uitest::ColorNear(at(-380, 200), Color32::From(tints[0]), 3)) << "tinted star";
    {
        // The half-transparent star lies between the sky and its own tint.
        const Color32 faded = at(60, 200), sky = at(60, 280), tint = Color32::From(tints[4]);
        // The ends may come in either order. Ends less than 22 apart can never pass with this
        // margin, so one of red or green is enough.
        auto between = [](int v, int a, int b) { return v > std::min(a, b) + 10 && v < std::max(a, b) - 10; };
        EXPECT_TRUE(between(faded.r, sky.r, tint.r) || between(faded.g, sky.g, tint.g)) << "faded star";
    }
    // The frame's left edge is at -440. Five units in lies on the fully opaque rim, which shows
    // the plain tint.
    EXPECT_TRUE(uitest::ColorNear(at(-250 - 185, 20), Color32::From({0.25f, 0.55f, 0.85f, 1}), 12))
        << "panel rim";
    // No seam between the pieces of the sliced panel: the middle row is one colour across.
    const Color32 middle = at(-250, -30);
    // Runs from 15 units inside the left edge to 15 inside the right, crossing both seams, which
    // lie 20 units in.
    for (int x = -250 - 175; x <= -250 + 175; ++x)
        ASSERT_TRUE(uitest::ColorNear(at(float(x), -30), middle, 2)) << x;
    // The region ends 210 units from the strip's centre, so 215 shows the camera's background
    // colour, while 200 still hits the square centred at 190.
    EXPECT_EQ(at(-250 + 215, -170), (Color32{247, 240, 219, 255})) << "the strip is clipped";
    EXPECT_NE(at(-250 + 200, -170), (Color32{247, 240, 219, 255})) << "inside the strip";
}
