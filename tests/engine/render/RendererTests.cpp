/*
 * Draws small frames and reads the pixels back to pin down what a Renderer shows, when it skips a
 * frame and which textures it keeps. Tests on a headless target fill a DrawList with quads, draw
 * it and check single pixels or whole captures. Others feed the same lists to two renderers, one
 * redrawing whole and one only what changed; these need an accelerated window renderer and are
 * skipped without it. The last two call DamagedRects directly. Quads are placed from the top of
 * the target, while pixels are read from the bottom, so many checks turn the row around.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestImages.h"
#include "engine/render/DrawDamage.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TempFolder.h"

using engine::Color32;
using engine::DrawList;
using engine::Renderer;
using engine::Texture2D;
using engine::Vector2;

namespace {

constexpr int W = 64, H = 48;

// A rectangle in target pixels (origin top-left).
std::array<Vector2, 4> Box(float x0, float y0, float x1, float y1) {
    // The corners run bottom left, top left, top right, bottom right, with y growing downwards.
    // Texture coordinates are matched to them by position.
    return {Vector2(x0, y1), Vector2(x0, y0), Vector2(x1, y0), Vector2(x1, y1)};
}
// In the corner order of Box, with v = 0 at the picture's top. Any other pairing would mirror or
// turn the picture.
const std::array<Vector2, 4> kFullUv = {Vector2(0, 1), Vector2(0, 0), Vector2(1, 0), Vector2(1, 1)};

DrawList Frame() {
    DrawList list;
    list.width = W;
    list.height = H;
    // Unlike the quads' colours, so that a pixel nobody drew can be told from a drawn one.
    list.clearColor = {10, 20, 30, 255};
    return list;
}

}  // namespace

TEST(Renderer, HeadlessTargetClearsAndDrawsTintedTexturedQuads) {
    auto r = Renderer::CreateHeadless(W, H);
    ASSERT_TRUE(r);
    auto white = Texture2D::Create(4, 4, {255, 255, 255, 255});
    DrawList list = Frame();
    list.AddQuad(white, Box(0, 0, 32, 48), kFullUv, {255, 0, 0, 255}, -1);
    // Without a texture the quad is filled with its plain colour.
    list.AddQuad(nullptr, Box(32, 0, 64, 24), kFullUv, {0, 0, 255, 255}, -1);
    r->Draw(list);
    EXPECT_EQ(r->ReadPixel(10, 10), (Color32{255, 0, 0, 255}));
    // Row 40 from the bottom is row 7 from the top, inside the blue quad's 24 rows; row 10 is row
    // 37 from the top and lies below it.
    EXPECT_EQ(r->ReadPixel(50, 40), (Color32{0, 0, 255, 255})) << "top right, counted from the bottom";
    EXPECT_EQ(r->ReadPixel(50, 10), (Color32{10, 20, 30, 255})) << "cleared";
    // Reading outside the target gives the default colour and does not fail.
    EXPECT_EQ(r->ReadPixel(-1, 0), Color32{});
}

TEST(Renderer, ClipRectanglesCutQuads) {
    auto r = Renderer::CreateHeadless(W, H);
    auto white = Texture2D::Create(2, 2, {255, 255, 255, 255});
    DrawList list = Frame();
    // Columns 16 to 31 and rows 8 to 23 from the top, which are rows 24 to 39 as ReadPixel counts.
    // The returned index ties a quad to the clip; -1 elsewhere means no clip.
    const int clip = list.AddClip({16, 8, 16, 16});
    list.AddQuad(white, Box(0, 0, 64, 48), kFullUv, {255, 255, 255, 255}, clip);
    r->Draw(list);
    EXPECT_EQ(r->ReadPixel(20, 30), (Color32{255, 255, 255, 255})) << "inside the clip";
    EXPECT_EQ(r->ReadPixel(40, 30), (Color32{10, 20, 30, 255})) << "right of it";
    EXPECT_EQ(r->ReadPixel(20, 10), (Color32{10, 20, 30, 255})) << "below it";
}

TEST(Renderer, ChangedTexturesAreUploadedAgainAndDroppedWhenGone) {
    auto r = Renderer::CreateHeadless(W, H);
    auto t = Texture2D::Create(1, 1, {0, 255, 0, 255});
    {
        // The lists end with this block, so that they can not keep the texture alive past the
        // reset below.
        DrawList list = Frame();
        list.AddQuad(t, Box(0, 0, 64, 48), kFullUv, {255, 255, 255, 255}, -1);
        r->Draw(list);
        EXPECT_EQ(r->ReadPixel(5, 5), (Color32{0, 255, 0, 255}));
        // The texture object stays the same, so the renderer has to notice changed pixels and not
        // just a new pointer.
        t->SetPixel(0, 0, {255, 0, 255, 255});
        DrawList again = Frame();
        again.AddQuad(t, Box(0, 0, 64, 48), kFullUv, {255, 255, 255, 255}, -1);
        r->Draw(again);
        EXPECT_EQ(r->ReadPixel(5, 5), (Color32{255, 0, 255, 255}));
        // The new upload replaces the old one and does not add to it.
        EXPECT_EQ(r->CachedTextureCount(), 1);
    }
    t.reset();
    // An upload whose texture is gone is dropped in the course of a draw, so a frame is drawn
    // before counting.
    r->Draw(Frame());
    EXPECT_EQ(r->CachedTextureCount(), 0);
}

TEST(Renderer, ReleasedTexturesDrawNothing) {
    auto r = Renderer::CreateHeadless(W, H);
    auto t = Texture2D::Create(1, 1, {0, 255, 0, 255});
    // The object lives on without pixels. Its quad must be left out, not filled with plain colour
    // as a null texture's would be.
    t->Release();
    DrawList list = Frame();
    list.AddQuad(t, Box(0, 0, 64, 48), kFullUv, {255, 255, 255, 255}, -1);
    r->Draw(list);
    EXPECT_EQ(r->ReadPixel(5, 5), (Color32{10, 20, 30, 255}));
}

TEST(Renderer, DrawIfChangedDrawsOnlyNewListsOrWhenExposed) {
    auto r = Renderer::CreateHeadless(W, H);
    auto t = Texture2D::Create(1, 1, {255, 255, 255, 255});
    // Builds a new list for every call, so equal frames are recognised by their content.
    auto make = [&](Color32 c) {
        DrawList list = Frame();
        list.AddQuad(t, Box(0, 0, 10, 10), kFullUv, c, -1);
        return list;
    };
    EXPECT_TRUE(r->DrawIfChanged(make({255, 0, 0, 255})));
    EXPECT_FALSE(r->DrawIfChanged(make({255, 0, 0, 255})));
    EXPECT_EQ(r->DrawnFrames(), 1);
    // An exposed window may have lost its picture, so an equal list must be drawn all the same.
    EXPECT_TRUE(r->DrawIfChanged(make({255, 0, 0, 255}), /*exposed=*/true));
    EXPECT_TRUE(r->DrawIfChanged(make({0, 255, 0, 255})));
    t->SetPixel(0, 0, {1, 2, 3, 255});
    EXPECT_TRUE(r->DrawIfChanged(make({0, 255, 0, 255}))) << "same quad, new pixels";
    DrawList marked = make({0, 255, 0, 255});
    // Nothing else differs from the frame before: the revision alone asks for a redraw.
    marked.revision = 1;
    EXPECT_TRUE(r->DrawIfChanged(marked)) << "a new revision";
    // Six calls, of which only the repeated second one drew nothing.
    EXPECT_EQ(r->DrawnFrames(), 5);
}

TEST(Renderer, ScreenshotIsAReadablePngOfTheFrame) {
    auto r = Renderer::CreateHeadless(W, H);
    DrawList list = Frame();
    list.AddQuad(nullptr, Box(0, 0, 8, 8), kFullUv, {255, 255, 0, 255}, -1);
    r->Draw(list);
    const testsupport::TempFolder folder("renderer-shot");
    const auto path = folder / "shot.png";
    ASSERT_TRUE(r->SaveScreenshot(path.string()));
    auto shot = Texture2D::LoadFromFile(path.string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), W);
    EXPECT_EQ(shot->Height(), H);
    // H - 3 is row 2 from the top, inside the 8 x 8 quad: the saved picture must not come out
    // upside down.
    EXPECT_EQ(shot->GetPixel(2, H - 3), (Color32{255, 255, 0, 255}));
    EXPECT_EQ(shot->GetPixel(30, 30), (Color32{10, 20, 30, 255}));
}

TEST(Renderer, ReleaseCachedTexturesEmptiesEveryCacheBeforeItsNextFrame) {
    auto r = Renderer::CreateHeadless(W, H);
    auto t = Texture2D::Create(1, 1, {0, 0, 255, 255});
    DrawList list = Frame();
    list.AddQuad(t, Box(0, 0, 64, 48), kFullUv, {255, 255, 255, 255}, -1);
    r->Draw(list);
    EXPECT_EQ(r->CachedTextureCount(), 1);
    Renderer::ReleaseCachedTextures();
    // The static call names no renderer, and the count is read after a further frame. That frame
    // is empty, so nothing is uploaded again.
    r->Draw(Frame());
    EXPECT_EQ(r->CachedTextureCount(), 0);
    r->Draw(list);
    EXPECT_EQ(r->ReadPixel(5, 5), (Color32{0, 0, 255, 255})) << "uploaded again when drawn again";
}

TEST(Renderer, PagedTexturesDrawTheSamePixelsAsTexturesOfTheirOwn) {
    // Several small pictures, some mirrored, one turned, each with a distinct pattern.
    std::vector<std::shared_ptr<Texture2D>> pictures;
    for (int i = 0; i < 6; ++i) {
        // From 8 x 10 up to 23 x 15, so that pictures of different sizes have to share the page.
        // The red value wraps past 255 from x = 13 on, which still leaves neighbouring texels
        // different.
        auto t = std::make_shared<Texture2D>(8 + i * 3, 10 + i);
        for (int y = 0; y < t->Height(); ++y)
            for (int x = 0; x < t->Width(); ++x)
                t->SetPixel(x, y, {std::uint8_t(x * 20), std::uint8_t(y * 20), std::uint8_t(i * 40), 255});
        // Point sampling never blends texels, which lets the two captures be compared for exact
        // equality.
        t->SetFilterMode(engine::FilterMode::Point);
        pictures.push_back(t);
    }
    DrawList list = Frame();
    for (int i = 0; i < 6; ++i) {
        // Cells of 20 x 24 pixels in three columns and two rows: picture 4 starts at (20, 24).
        const float x0 = float(i % 3) * 20, y0 = float(i / 3) * 24;
        auto box = Box(x0, y0, x0 + 18, y0 + 22);
        // Swapping left and right corners under unchanged texture coordinates mirrors the picture.
        if (i == 4) std::swap(box[0], box[3]), std::swap(box[1], box[2]);  // mirrored
        list.AddQuad(pictures[std::size_t(i)], box, kFullUv, {255, 255, 255, 255}, -1);
    }
    // No edge is parallel to the target's, so the paged path must also map texture coordinates on
    // a slanted quad.
    std::array<Vector2, 4> turned = {Vector2(62, 40), Vector2(44, 44), Vector2(40, 26), Vector2(58, 22)};
    list.AddQuad(pictures[5], turned, kFullUv, {255, 255, 255, 255}, -1);

    auto own = Renderer::CreateHeadless(W, H);
    own->Draw(list);
    auto paged = Renderer::CreateHeadless(W, H);
    paged->SetPagedTextures(true);
    paged->Draw(list);
    EXPECT_EQ(own->PageCount(), 0);
    EXPECT_EQ(paged->PageCount(), 1) << "all six share one page";
    auto a = own->Capture(), b = paged->Capture();
    // Picture 0 stretches 8 x 10 texels over 18 x 22 pixels. Pixel 2 across hits 2.5 * 8 / 18 =
    // 1.1, texel 1, red 20; row 1 from the top hits 1.5 * 10 / 22 = 0.7, the top texel row, y = 9,
    // green 180.
    EXPECT_EQ(a->GetPixel(2, H - 2), (Color32{20, std::uint8_t(9 * 20), 0, 255})) << "a picture is drawn";
    EXPECT_NE(a->GetPixel(50, 15), (Color32{10, 20, 30, 255})) << "the turned one too";
    int different = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) different += a->GetPixel(x, y) == b->GetPixel(x, y) ? 0 : 1;
    EXPECT_EQ(different, 0);
}

TEST(Renderer, APageOfPicturesNobodyDrawsIsEmptied) {
    auto r = Renderer::CreateHeadless(W, H);
    r->SetPagedTextures(true);
    {
        // List and pictures die with this block, leaving pages that no living texture uses.
        DrawList list = Frame();
        std::vector<std::shared_ptr<Texture2D>> many;
        for (int i = 0; i < 40; ++i) {
            // Large enough together that one page does not hold them all.
            many.push_back(Texture2D::Create(300, 300, {std::uint8_t(i), 0, 0, 255}));
            list.AddQuad(many.back(), Box(0, 0, 4, 4), kFullUv, {255, 255, 255, 255}, -1);
        }
        r->Draw(list);
        EXPECT_GE(r->PageCount(), 2);
    }
    auto keep = Texture2D::Create(16, 16, {0, 255, 0, 255});
    DrawList list = Frame();
    list.AddQuad(keep, Box(0, 0, 64, 48), kFullUv, {255, 255, 255, 255}, -1);
    r->Draw(list);
    // The count is taken after a second frame, so the test does not demand that the pages are gone
    // after the first.
    r->Draw(list);
    EXPECT_EQ(r->PageCount(), 1) << "pages of dropped pictures are freed";
    EXPECT_EQ(r->ReadPixel(30, 20), (Color32{0, 255, 0, 255}));
}

TEST(Renderer, QuadsUnderAFullScreenOpaqueQuadAreNeitherDrawnNorComparedButShowThroughATranslucentOne) {
    auto opaque = Texture2D::Create(4, 4, {90, 90, 90, 255});
    auto holed = Texture2D::Create(4, 4, {90, 90, 90, 255});
    // One clear texel is enough: the cover may no longer hide what lies under it.
    holed->SetPixel(1, 1, {0, 0, 0, 0});
    auto white = Texture2D::Create(2, 2, {255, 255, 255, 255});
    // Quads are drawn in list order: the hidden one first, the cover over it, and a blue one on
    // top that has to show in every case.
    auto make = [&](const std::shared_ptr<Texture2D>& cover, Color32 hidden, Color32 tint, bool withHidden) {
        DrawList list = Frame();
        if (withHidden) list.AddQuad(white, Box(4, 4, 20, 20), kFullUv, hidden, -1);
        list.AddQuad(cover, Box(0, 0, W, H), kFullUv, tint, -1);
        list.AddQuad(nullptr, Box(30, 10, 40, 20), kFullUv, {0, 0, 255, 255}, -1);
        return list;
    };
    struct Case {
        const char* name;
        std::shared_ptr<Texture2D> cover;
        Color32 tint;
        bool hides;
    } cases[] = {
        {"opaque cover", opaque, {255, 255, 255, 255}, true},
        {"tinted opaque cover", opaque, {200, 100, 255, 255}, true},
        {"translucent tint", opaque, {255, 255, 255, 128}, false},
        {"cover with a hole", holed, {255, 255, 255, 255}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto full = Renderer::CreateHeadless(W, H);
        auto shown = Renderer::CreateHeadless(W, H);
        full->Draw(make(c.cover, {255, 0, 0, 255}, c.tint, true));
        // Under a hiding cover this list leaves out the first quad, so equal captures prove that
        // skipping it loses nothing.
        shown->Draw(make(c.cover, {255, 0, 0, 255}, c.tint, !c.hides));
        auto a = full->Capture(), b = shown->Capture();
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) ASSERT_EQ(a->GetPixel(x, y), b->GetPixel(x, y)) << x << "," << y;
        }
        // Index 1 is the cover itself, where drawing can begin; 0 means that the quad beneath
        // still counts.
        EXPECT_EQ(full->FirstVisibleQuad(make(c.cover, {255, 0, 0, 255}, c.tint, true)), c.hides ? 1u : 0u);

        auto window = Renderer::CreateHeadless(W, H);
        EXPECT_TRUE(window->DrawIfChanged(make(c.cover, {255, 0, 0, 255}, c.tint, true)));
        // The quad beneath turns from red to green. That calls for a new frame only where the
        // cover lets it through.
        EXPECT_EQ(window->DrawIfChanged(make(c.cover, {0, 255, 0, 255}, c.tint, true)), !c.hides)
            << "a change under the cover";
    }
}

TEST(Renderer, APictureKeptEncodedIsDecodedForItsUploadAndLetGoOnceUploaded) {
    auto r = Renderer::CreateHeadless(W, H);
    // Comes from encoded bytes, so its pixels can be decoded again when needed, unlike those of
    // the painted texture.
    auto file = Texture2D::LoadFromMemory(rendertest::EncodePNG(), "picture.png");
    auto painted = Texture2D::Create(4, 3, {0, 200, 0, 255});
    ASSERT_TRUE(file);
    file->SetFilterMode(engine::FilterMode::Point);
    DrawList list = Frame();
    list.AddQuad(file, Box(0, 0, 32, 16), kFullUv, {255, 255, 255, 255}, -1);
    list.AddQuad(painted, Box(32, 0, 64, 24), kFullUv, {255, 255, 255, 255}, -1);
    r->Draw(list);
    EXPECT_FALSE(file->HoldsDecodedPixels()) << "the uploaded copy is the one kept";
    EXPECT_TRUE(painted->HoldsDecodedPixels()) << "pixels made in code can not be made again";
    // The 4 x 2 picture fills 32 x 16 pixels at the top left: 8 to a texel.
    for (const auto& [x, y] : {std::pair{0, 0}, {3, 1}, {1, 0}, {2, 0}}) {
        // Reads the middle of a texel's 8 x 8 block. Texel (3, 1) is read at x = 28 and y = 48 -
        // 16 + 8 + 4 = 44, counted from the bottom.
        EXPECT_EQ(r->ReadPixel(x * 8 + 4, H - 16 + y * 8 + 4), rendertest::Expected(x, y)) << x << "," << y;
    }
    r->Draw(list);
    EXPECT_FALSE(file->HoldsDecodedPixels()) << "not decoded again while its upload stands";

    // A picture given back gives back its upload too.
    EXPECT_EQ(r->CachedTextureCount(), 2);
    file->Release();
    // The renderer lets the upload go while drawing; the painted texture is the one left.
    r->Draw(list);
    EXPECT_EQ(r->CachedTextureCount(), 1);
}

TEST(Renderer, PagesAreStripsAsTallAsTheirPicturesNeedNotFullSquares) {
    struct Case {
        int side;
        // The page's height steps up with its contents: 16 and 500 fit into 512 rows, 1000 needs
        // 1024. The width is the same in all three.
        long pixels;  // of the one page it takes
    } cases[] = {{16, 2056L * 512}, {500, 2056L * 512}, {1000, 2056L * 1024}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        auto r = Renderer::CreateHeadless(W, H);
        r->SetPagedTextures(true);
        auto t = Texture2D::Create(c.side, c.side, {0, 0, 255, 255});
        DrawList list = Frame();
        list.AddQuad(t, Box(0, 0, 64, 48), kFullUv, {255, 255, 255, 255}, -1);
        r->Draw(list);
        EXPECT_EQ(r->PageCount(), 1);
        EXPECT_EQ(r->PagePixels(), c.pixels);
        EXPECT_EQ(r->ReadPixel(30, 20), (Color32{0, 0, 255, 255}));
    }
}

namespace {

// A hidden window of `width` x `height` with an accelerated renderer showing the test's logical
// size, when the video driver has one. The suite's dummy driver has none; on a display these run
// with SDL_VIDEODRIVER=x11 (and ASAN_OPTIONS=detect_leaks=0: the GL driver's own allocations
// outlive the test).
struct GpuTarget {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    explicit GpuTarget(int width = W, int height = H) { Open(width, height); }
    // A step that fails leaves renderer null, which the tests take as the sign to skip.
    void Open(int width, int height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("damage", 0, 0, width, height, SDL_WINDOW_HIDDEN);
        if (window)
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        SDL_RendererInfo info{};
        // A software renderer is refused even if SDL hands one out, because retained frames need a
        // GPU renderer.
        if (renderer && (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        // Frames are laid out in W x H whatever the window's size, so SDL scales them in the
        // windows that differ.
        if (renderer) SDL_RenderSetLogicalSize(renderer, W, H);
    }
    void Close() {
        // The renderer goes before the window it draws into.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        renderer = nullptr;
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    ~GpuTarget() { Close(); }
};

// Frames in which small things change: a box moves and changes colour, a quad comes and goes, a
// clip grows, a label's pixels change.
struct DamageScene {
    std::shared_ptr<Texture2D> background = Texture2D::Create(8, 8, {40, 80, 120, 255});
    std::shared_ptr<Texture2D> sprite = Texture2D::Create(4, 4, {255, 255, 255, 200});
    std::shared_ptr<Texture2D> label = Texture2D::Create(6, 2, {250, 250, 0, 255});
    struct Step {
        const char* name;
        float moverX;
        Color32 tint;
        bool extra;
        int clipWidth;
        bool labelChanges;
    };
    // A step changes one thing against the step before it, except where the extra quad goes: there
    // the box also jumps from 12 to 40. The changes only make sense in this order, as each frame
    // is compared with the last.
    static constexpr Step steps[] = {
        {"first frame", 10, {255, 255, 255, 255}, false, 30, false},
        {"a box moves a little", 12, {255, 255, 255, 255}, false, 30, false},
        {"a box changes colour", 12, {255, 0, 0, 128}, false, 30, false},
        {"a quad comes in the middle", 12, {255, 0, 0, 128}, true, 30, false},
        {"a clip grows", 12, {255, 0, 0, 128}, true, 50, false},
        {"a label's pixels change", 12, {255, 0, 0, 128}, true, 50, true},
        {"the quad goes again", 40, {255, 0, 0, 128}, false, 50, false},
        {"the box moves back", 10, {255, 0, 0, 128}, false, 50, false},
    };
    DamageScene() { background->SetPixel(3, 3, {200, 10, 10, 255}); }
    DrawList Make(const Step& step) {
        // The label belongs to the scene, so its blue pixel remains in the later steps. A test
        // that needs the first state again must make a new scene.
        if (step.labelChanges) label->SetPixel(1, 1, {0, 0, 255, 255});
        DrawList list = Frame();
        list.AddQuad(background, Box(0, 0, W, H), kFullUv, {255, 255, 255, 255}, -1);
        // The box ends on half pixels, for example 12 to 21.5, so a damaged rectangle has to
        // include the pixels it covers in part. Its translucent colour also shows any place drawn
        // twice without its background.
        list.AddQuad(sprite, Box(step.moverX, 5, step.moverX + 9.5f, 14.5f), kFullUv, step.tint, -1);
        if (step.extra) list.AddQuad(nullptr, Box(30, 30, 44, 40), kFullUv, {0, 200, 0, 160}, -1);
        // A clip width of 50 reaches past the frame's right edge (20 + 50 = 70), so the visible
        // part ends at 64.
        const int clip = list.AddClip({20, 0, step.clipWidth, 20});
        list.AddQuad(sprite, Box(0, 2, 64, 12), kFullUv, {10, 10, 250, 180}, clip);
        list.AddQuad(label, Box(50, 40, 62, 44), kFullUv, {255, 255, 255, 255}, -1);
        return list;
    }
};

void ExpectSamePixels(const Texture2D& expected, const Texture2D& actual) {
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            // Stops at the first differing pixel and names it, where a full comparison could
            // report thousands.
            ASSERT_EQ(actual.GetPixel(x, y), expected.GetPixel(x, y)) << x << "," << y;
        }
    }
}

}  // namespace

TEST(Renderer, RedrawingOnlyTheDamagedRectanglesGivesTheSamePictureAsAFullRedraw) {
    DamageScene scene;
    // Retained frames are for GPU renderers (a window's); the software renderer redraws whole.
    GpuTarget gpu;
    if (!gpu.renderer) GTEST_SKIP() << "no GPU renderer with target textures under this video driver";
    // Both borrow one SDL renderer but keep a retained frame of their own, which is what gets
    // compared. The target is declared before them and so is destroyed after them.
    Renderer full(gpu.renderer);
    Renderer window(gpu.renderer);
    Renderer* retained = &window;
    full.SetRetained(true);
    window.SetRetained(true);
    ASSERT_TRUE(retained->Retained());
    for (const DamageScene::Step& step : DamageScene::steps) {
        SCOPED_TRACE(step.name);
        DrawList list = scene.Make(step);
        ASSERT_TRUE(full.DrawIfChanged(list, /*exposed=*/true));  // exposed: drawn whole
        auto a = full.CaptureRetained();
        // Only the first step counts as exposed, since there is no earlier frame to build on. From
        // then on the retained frame is patched.
        ASSERT_TRUE(retained->DrawIfChanged(list, /*exposed=*/&step == &DamageScene::steps[0]));
        auto b = retained->CaptureRetained();
        ASSERT_TRUE(a && b);
        // Old and new place of the box span about 12 x 10 pixels, so even with a border the damage
        // stays well under W * H / 8 = 384.
        if (std::string(step.name) == "a box moves a little") {
            EXPECT_LT(retained->LastDamagedPixels(), W * H / 8) << "only around the box";
        }
        ExpectSamePixels(*a, *b);
    }
    // Makes the last step once more. It does not touch the label, so the list equals the one just
    // drawn.
    EXPECT_FALSE(retained->DrawIfChanged(scene.Make(DamageScene::steps[std::size(DamageScene::steps) - 1])))
        << "the same picture again";
}

TEST(Renderer, ShowingOnlyTheChangedPartsOfTheRetainedFrameGivesTheSameWindowAsAWholeCopy) {
    // Windows smaller and larger than the frame (scaled copies filter across the changed
    // rectangles' edges), and a back buffer two presents old.
    struct Case {
        const char* name;
        int width, height;
        // How many presents old the back buffer is. With 2, the changes of the last two frames
        // have to be copied, or the older one would be missing.
        int age;
    } cases[] = {
        {"the frame's own size", W, H, 1},
        {"a window 0.7 times the frame", W * 7 / 10, H * 7 / 10, 1},
        {"a window 0.375 times the frame", W * 3 / 8, H * 3 / 8, 1},
        {"a window 1.75 times the frame", W * 7 / 4, H * 7 / 4, 1},
        {"two frames kept", W * 7 / 10, H * 7 / 10, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, because the label keeps the pixel that an earlier run
        // painted.
        DamageScene scene;
        // Two windows, so that the whole copies of one never fill in what the partial copies of
        // the other left out.
        GpuTarget wholeWindow(c.width, c.height), partWindow(c.width, c.height);
        if (!wholeWindow.renderer || !partWindow.renderer)
            GTEST_SKIP() << "no GPU renderer with target textures under this video driver";
        Renderer whole(wholeWindow.renderer), part(partWindow.renderer);
        // Copying only the changed parts needs the rest of the window's picture to survive a
        // present.
        if (part.ProbeBackBufferAge() < 1)
            GTEST_SKIP() << "this driver's presents do not keep the back buffer";
        // Replaces the probed age with the case's own, so both ages are tested on one driver.
        part.SetBackBufferAge(c.age);
        for (const DamageScene::Step& step : DamageScene::steps) {
            SCOPED_TRACE(step.name);
            DrawList list = scene.Make(step);
            ASSERT_TRUE(whole.DrawIfChanged(list, /*exposed=*/true));  // exposed: shown whole
            // As a window does: its first frame counts as exposed.
            ASSERT_TRUE(part.DrawIfChanged(list, /*exposed=*/&step == &DamageScene::steps[0]));
            // (Two frames kept: the whole first frame still counts for the second.)
            if (c.age == 1 && std::string(step.name) == "a box moves a little") {
                EXPECT_GT(part.LastShownPixels(), 0);
                EXPECT_LT(part.LastShownPixels(), W * H / 2) << "only around the box";
            }
            // Capture is used here and not CaptureRetained, as the copy into the window is under
            // test.
            auto a = whole.Capture();
            auto b = part.Capture();
            ASSERT_TRUE(a && b);
            ExpectSamePixels(*a, *b);
        }
    }
}

TEST(Renderer, DamagedRectanglesHoldEveryChangedQuadAndLittleElse) {
    auto t = Texture2D::Create(2, 2, {255, 255, 255, 255});
    // x moves the small red box, c colours a second box far from it, and the background never
    // changes.
    auto make = [&](float x, Color32 c) {
        DrawList list = Frame();
        list.AddQuad(t, Box(0, 0, W, H), kFullUv, {255, 255, 255, 255}, -1);
        list.AddQuad(t, Box(x, 10, x + 5, 15), kFullUv, {255, 0, 0, 255}, -1);
        list.AddQuad(t, Box(40, 30, 50, 40), kFullUv, c, -1);
        return list;
    };
    const DrawList before = make(10, {0, 0, 255, 255});
    EXPECT_TRUE(engine::DamagedRects(before, make(10, {0, 0, 255, 255})).empty());
    // The box moving by two pixels: its old and new place, a pixel around them, as one rectangle.
    const auto moved = engine::DamagedRects(before, make(12, {0, 0, 255, 255}));
    ASSERT_EQ(moved.size(), 1u);
    // The box covers columns 10 to 14 before and 12 to 16 after, together 7 x 5 pixels from (10,
    // 10). One pixel more on all sides gives 9 x 7 from (9, 9).
    EXPECT_EQ(moved[0], (engine::PixelRect{9, 9, 9, 7}));
    // Two changes apart from each other: two rectangles.
    EXPECT_EQ(engine::DamagedRects(before, make(12, {0, 255, 0, 255})).size(), 2u);
    DrawList resized = before;
    resized.width = W + 1;
    // Another frame size makes the old picture useless, so the whole new frame is damaged although
    // no quad changed.
    EXPECT_EQ(engine::DamagedRects(before, resized), (std::vector<engine::PixelRect>{{0, 0, W + 1, H}}));
}

TEST(Renderer, DamagedRectanglesStayApartUnlessMergingCostsLittleAndNeverGrowPastEight) {
    auto t = Texture2D::Create(2, 2, {255, 255, 255, 255});
    // Tall thin quads side by side (shapes hanging on strings), all moving down by a pixel.
    constexpr int wide = 1600, high = 400;
    auto strings = [&](int count, float y) {
        DrawList list = Frame();
        list.width = wide;
        list.height = high;
        list.AddQuad(t, Box(0, 0, wide, high), kFullUv, {255, 255, 255, 255}, -1);
        for (int i = 0; i < count; ++i) {
            // Strings are 40 wide at a distance of 120, leaving gaps of 80. The last of twelve
            // ends at 4 + 1320 + 40 = 1364, inside the frame.
            const float x = 4.0f + 120.0f * float(i);
            list.AddQuad(t, Box(x, 0, x + 40, y), kFullUv, {255, 0, 0, 255}, -1);
        }
        return list;
    };
    // A quad one pixel longer is damaged in full, about 42 x 302 with its border. Joining two
    // would add the gap of almost twice that area, so they stay apart.
    const auto two = engine::DamagedRects(strings(2, 300), strings(2, 301));
    EXPECT_EQ(two.size(), 2u) << "two strings apart are drawn apart";
    const auto many = engine::DamagedRects(strings(12, 300), strings(12, 301));
    // Twelve changed quads exceed the limit of eight, so some have to be merged.
    EXPECT_LE(many.size(), 8u);
    long area = 0;
    for (const auto& r : many) area += long(r.w) * r.h;
    // Twelve strings alone take about 152,000 pixels and their common bounding box about 411,000.
    // The limit of 320,000 leaves room for a few merges but not for one box around everything.
    EXPECT_LT(area, long(wide) * high / 2) << "far less than the bounding box of them all";
    // Every changed quad's pixels lie in a damaged rectangle.
    const DrawList after = strings(12, 301);
    // Starts at 1 to pass over the background: it did not change, and its bounds fill the whole
    // frame.
    for (std::size_t i = 1; i < after.quads.size(); ++i) {
        const engine::PixelRect b = engine::QuadBounds(after, after.quads[i]);
        // One rectangle must hold the quad entirely; being covered by several together does not
        // count.
        const bool held = std::any_of(many.begin(), many.end(), [&](const engine::PixelRect& r) {
            return r.x <= b.x && r.y <= b.y && b.x + b.w <= r.x + r.w && b.y + b.h <= r.y + r.h;
        });
        EXPECT_TRUE(held) << "quad " << i;
    }
}
