#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

using engine::Color32;
using engine::DrawList;
using engine::Renderer;
using engine::Texture2D;
using engine::Vector2;

namespace {

constexpr int W = 64, H = 48;

// A rectangle in target pixels (origin top-left).
std::array<Vector2, 4> Box(float x0, float y0, float x1, float y1) {
    return {Vector2(x0, y1), Vector2(x0, y0), Vector2(x1, y0), Vector2(x1, y1)};
}
const std::array<Vector2, 4> kFullUv = {Vector2(0, 1), Vector2(0, 0), Vector2(1, 0), Vector2(1, 1)};

DrawList Frame() {
    DrawList list;
    list.width = W;
    list.height = H;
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
    list.AddQuad(nullptr, Box(32, 0, 64, 24), kFullUv, {0, 0, 255, 255}, -1);
    r->Draw(list);
    EXPECT_EQ(r->ReadPixel(10, 10), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(r->ReadPixel(50, 40), (Color32{0, 0, 255, 255})) << "top right, counted from the bottom";
    EXPECT_EQ(r->ReadPixel(50, 10), (Color32{10, 20, 30, 255})) << "cleared";
    EXPECT_EQ(r->ReadPixel(-1, 0), Color32{});
}

TEST(Renderer, ClipRectanglesCutQuads) {
    auto r = Renderer::CreateHeadless(W, H);
    auto white = Texture2D::Create(2, 2, {255, 255, 255, 255});
    DrawList list = Frame();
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
        DrawList list = Frame();
        list.AddQuad(t, Box(0, 0, 64, 48), kFullUv, {255, 255, 255, 255}, -1);
        r->Draw(list);
        EXPECT_EQ(r->ReadPixel(5, 5), (Color32{0, 255, 0, 255}));
        t->SetPixel(0, 0, {255, 0, 255, 255});
        DrawList again = Frame();
        again.AddQuad(t, Box(0, 0, 64, 48), kFullUv, {255, 255, 255, 255}, -1);
        r->Draw(again);
        EXPECT_EQ(r->ReadPixel(5, 5), (Color32{255, 0, 255, 255}));
        EXPECT_EQ(r->CachedTextureCount(), 1);
    }
    t.reset();
    r->Draw(Frame());
    EXPECT_EQ(r->CachedTextureCount(), 0);
}

TEST(Renderer, ReleasedTexturesDrawNothing) {
    auto r = Renderer::CreateHeadless(W, H);
    auto t = Texture2D::Create(1, 1, {0, 255, 0, 255});
    t->Release();
    DrawList list = Frame();
    list.AddQuad(t, Box(0, 0, 64, 48), kFullUv, {255, 255, 255, 255}, -1);
    r->Draw(list);
    EXPECT_EQ(r->ReadPixel(5, 5), (Color32{10, 20, 30, 255}));
}

TEST(Renderer, DrawIfChangedDrawsOnlyNewListsOrWhenExposed) {
    auto r = Renderer::CreateHeadless(W, H);
    auto t = Texture2D::Create(1, 1, {255, 255, 255, 255});
    auto make = [&](Color32 c) {
        DrawList list = Frame();
        list.AddQuad(t, Box(0, 0, 10, 10), kFullUv, c, -1);
        return list;
    };
    EXPECT_TRUE(r->DrawIfChanged(make({255, 0, 0, 255})));
    EXPECT_FALSE(r->DrawIfChanged(make({255, 0, 0, 255})));
    EXPECT_EQ(r->DrawnFrames(), 1);
    EXPECT_TRUE(r->DrawIfChanged(make({255, 0, 0, 255}), /*exposed=*/true));
    EXPECT_TRUE(r->DrawIfChanged(make({0, 255, 0, 255})));
    t->SetPixel(0, 0, {1, 2, 3, 255});
    EXPECT_TRUE(r->DrawIfChanged(make({0, 255, 0, 255}))) << "same quad, new pixels";
    DrawList marked = make({0, 255, 0, 255});
    marked.revision = 1;
    EXPECT_TRUE(r->DrawIfChanged(marked)) << "a new revision";
    EXPECT_EQ(r->DrawnFrames(), 5);
}

TEST(Renderer, ScreenshotIsAReadablePngOfTheFrame) {
    auto r = Renderer::CreateHeadless(W, H);
    DrawList list = Frame();
    list.AddQuad(nullptr, Box(0, 0, 8, 8), kFullUv, {255, 255, 0, 255}, -1);
    r->Draw(list);
    const auto path = std::filesystem::temp_directory_path() / ("shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(r->SaveScreenshot(path.string()));
    auto shot = Texture2D::LoadFromFile(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), W);
    EXPECT_EQ(shot->Height(), H);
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
    r->Draw(Frame());
    EXPECT_EQ(r->CachedTextureCount(), 0);
    r->Draw(list);
    EXPECT_EQ(r->ReadPixel(5, 5), (Color32{0, 0, 255, 255})) << "uploaded again when drawn again";
}
