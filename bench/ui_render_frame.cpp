// Figures of the drawing layer alone (no backend): a typical game frame of about 300 sprites from two
// atlases and 30 labels at 1920 x 1200, a third of the sprites rotated and half of them tinted.
//   RenderCollect        building the frame's draw list (what every window frame costs)
//   RenderIdleCompare    collecting and comparing with the last frame on a still screen
//   RenderSoftwareFrame  rasterising with the software renderer (a headless screenshot)
//   RenderOpenGLFrame    rasterising and presenting with SDL's OpenGL renderer; needs a display
//                        (xvfb-run -a -s "-screen 0 1920x1200x24" bench_ui_render_frame)
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/UIAtlas.h"
#include "engine/ui/UIDrawCollector.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"

namespace {

// The logical screen, the headless renderers and the window all take this size, so one logical
// unit is one pixel.
constexpr int W = 1920, H = 1200;

// Processor time of every thread of the process (the OpenGL rasteriser runs on threads of its own).
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// An atlas of 16 round-cornered shapes of 256 x 256 on a 1024 x 1024 picture, white with soft edges.
std::shared_ptr<engine::UIAtlas> ShapesAtlas(int seed) {
    auto t = engine::Texture2D::Create(1024, 1024);
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < 16; ++i) {
        const int ox = (i % 4) * 256, oy = (i / 4) * 256;
        // The radius runs from 20 to 119, which keeps it below the half size of 120 used
        // underneath. For shape 3 and seed 1 it is 20 + (111 + 11) % 100 = 42; another seed shifts
        // the radii, so the two atlases differ.
        const float corner = 20.0f + float((i * 37 + seed * 11) % 100);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                // Distance to a rounded box: the pixel centre's offset from the middle of the
                // cell, less the straight part of the side, leaves only what lies in the corner
                // zone. The half size of 120 leaves an empty border of 8 pixels, which keeps
                // neighbouring shapes apart. On the middle row, x = 247 gives d = -0.5 and full
                // alpha, x = 248 gives d = 0.5 and none.
                const float dx = std::max(std::abs(x + 0.5f - 128.0f) - (120.0f - corner), 0.0f);
                const float dy = std::max(std::abs(y + 0.5f - 128.0f) - (120.0f - corner), 0.0f);
                const float d = std::hypot(dx, dy) - corner;
                const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
                t->SetPixel(ox + x, oy + y, {255, 255, 255, std::uint8_t(a * 255)});
            }
        }
        // All 16 sprites are parts of the one texture. Their names, shape0 to shape15, are the
        // ones the scene passes to SetSpriteName, so both places must change together.
        sprites.push_back(engine::Sprite::Create(t, {float(ox), float(oy), 256, 256}, {0.5f, 0.5f}, 100,
                                                 engine::Vector4(0), "shape" + std::to_string(i)));
    }
    return std::make_shared<engine::UIAtlas>(t, sprites, "shapes");
}

// The scene shared by the benchmarks here. The runner owns the scene objects and `sprites` holds
// plain pointers to their components, so these are valid only while the struct lives and nothing
// removes the objects.
struct TypicalFrame {
    engine::Runner runner;
    std::vector<engine::UISprite*> sprites;

    TypicalFrame() {
        // The screen size is global state: it is set before anything is laid out, and the
        // destructor resets it, so two of these scenes should not be alive at once.
        engine::Screen::SetSize(W, H);
        engine::SceneObject& root = runner.GetScene().CreateRoot("UI Root");
        root.AddComponent<engine::UIRoot>();
        engine::SceneObject::Create("Camera", &root)
            .AddComponent<engine::Camera>()
            .SetBackgroundColor({0.96f, 0.92f, 0.8f, 1});
        // A full-screen background picture, then three panels of sprites and one of labels.
        auto& bg = engine::SceneObject::Create("Background", &root).AddComponent<engine::UIPanel>();
        bg.SetDepth(0);
        auto& backdrop =
            engine::SceneObject::Create("Backdrop", &bg.GetSceneObject()).AddComponent<engine::UITexture>();
        auto sky = engine::Texture2D::Create(480, 300, {120, 190, 240, 255});
        backdrop.SetMainTexture(sky);
        backdrop.SetDimensions(W, H);

        const std::shared_ptr<engine::UIAtlas> atlases[2] = {ShapesAtlas(1), ShapesAtlas(2)};
        // A fixed seed gives the same scene on every run, so that figures can be compared.
        std::mt19937 random(7);
        auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
        engine::SceneObject* panels[3];
        for (int p = 0; p < 3; ++p) {
            panels[p] = &engine::SceneObject::Create("Panel" + std::to_string(p), &root);
            panels[p]->AddComponent<engine::UIPanel>().SetDepth(p + 1);
        }
        // The remainders are linked: the 100 rotated sprites all sit in the first panel, and the
        // 150 tinted ones all come from the second atlas.
        for (int i = 0; i < 300; ++i) {
            engine::SceneObject& o = engine::SceneObject::Create("Sprite", panels[i % 3]);
            // Values inside braces are evaluated from left to right, so x is drawn before y. As
            // plain function arguments their order would be up to the compiler, and the scene
            // could change with it.
            o.GetTransform().SetLocalPosition({uniform(-W / 2, W / 2), uniform(-H / 2, H / 2), 0});
            if (i % 3 == 0) o.GetTransform().SetLocalEulerAngles({0, 0, uniform(0, 360)});
            auto& s = o.AddComponent<engine::UISprite>();
            s.SetAtlas(atlases[i % 2]);
            s.SetSpriteName("shape" + std::to_string(i % 16));
            const int size = int(uniform(64, 240));
            s.SetDimensions(size, size);
            if (i % 2) s.SetColor({uniform(0.3f, 1), uniform(0.3f, 1), uniform(0.3f, 1), uniform(0.7f, 1)});
            // Sprites of both atlases occur at each depth of each panel, so depth alone does not
            // sort them by texture.
            s.SetDepth(i % 7);
            sprites.push_back(&s);
        }
        auto& text = engine::SceneObject::Create("Labels", &root).AddComponent<engine::UIPanel>();
        text.SetDepth(10);
        const char* words[] = {"circle", "square", "triangle", "star", "Well done!", "Find the circles"};
        for (int i = 0; i < 30; ++i) {
            engine::SceneObject& o = engine::SceneObject::Create("Label", &text.GetSceneObject());
            // Six columns 320 apart and five rows 240 apart, centred on the origin: label 0 is at
            // (-800, -480), label 29 at (800, 480).
            o.GetTransform().SetLocalPosition({-800.0f + (i % 6) * 320.0f, -480.0f + (i / 6) * 240.0f, 0});
            auto& l = o.AddComponent<engine::UILabel>();
            l.SetOverflow(engine::UILabel::Overflow::ResizeFreely);
            l.SetFontSize(36 + (i % 4) * 12);
            l.SetText(words[i % 6]);
            l.SetColor({0.15f, 0.15f, 0.3f, 1});
        }
        // One step here keeps the scene's first-frame work out of the timed loops.
        runner.Step(1.0f / 60.0f);
    }
    ~TypicalFrame() { engine::Screen::ResetForTests(); }

    // Turns every tenth sprite a little, as animations do.
    void Animate() {
        for (std::size_t i = 0; i < sprites.size(); i += 10) {
            engine::Transform& t = sprites[i]->GetTransform();
            // A fixed angle, not one scaled by frame time, so each iteration changes the scene
            // equally however fast it runs.
            t.SetLocalEulerAngles(t.LocalEulerAngles() + engine::Vector3(0, 0, 1.5f));
        }
    }
};

void RenderCollect(benchmark::State& state) {
    TypicalFrame frame;
    // The list lives outside the loop so that its storage can be reused from frame to frame.
    engine::DrawList list;
    for (auto _ : state) {
        frame.Animate();
        engine::UIDrawCollector::Collect(list);
        benchmark::DoNotOptimize(list.quads.data());
    }
    state.counters["quads"] = double(list.quads.size());
}

void RenderIdleCompare(benchmark::State& state) {
    TypicalFrame frame;
    auto renderer = engine::Renderer::CreateHeadless(W, H);
    // Gives the renderer a last frame to compare with; otherwise the first timed pass would have
    // to draw. The count taken next leaves this drawing out.
    engine::UIDrawCollector::DrawFrameIfChanged(*renderer);
    const long drawnBefore = renderer->DrawnFrames();
    for (auto _ : state) {
        // The runner's step is timed too, so the figure is for a whole still frame and not for the
        // comparison alone.
        frame.runner.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(engine::UIDrawCollector::DrawFrameIfChanged(*renderer));
    }
    state.counters["drawn"] = double(renderer->DrawnFrames() - drawnBefore);
}

void RenderSoftwareFrame(benchmark::State& state) {
    TypicalFrame frame;
    auto renderer = engine::Renderer::CreateHeadless(W, H);
    engine::DrawList list;
    for (auto _ : state) {
        frame.Animate();
        engine::UIDrawCollector::Collect(list);
        // Draw is called for each frame without comparing, so the full rasterising is paid every
        // time.
        renderer->Draw(list);
        benchmark::DoNotOptimize(renderer->ReadPixel(960, 600));
    }
    state.counters["quads"] = double(list.quads.size());
}

void RenderOpenGLFrame(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display (run under xvfb-run -a)");
        return;
    }
    // SDL reads these hints when the renderer is created, so they must be set before that. The
    // driver actually obtained is shown in the label.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Window* window = SDL_CreateWindow("render bench", 0, 0, W, H, SDL_WINDOW_SHOWN);
    // Without a window no renderer is tried, so the one check below covers both failures.
    SDL_Renderer* native = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!native) {
        // The message is taken before the window is destroyed, as further SDL calls may replace
        // it.
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(native, &info);
    state.SetLabel(info.name);
    {
        // The inner block ends the engine's renderer and the scene before the native renderer they
        // draw with is destroyed.
        TypicalFrame frame;
        engine::Renderer renderer(native);
        engine::DrawList list;
        // Three frames before the clock starts, so that one-off costs such as filling the texture
        // cache fall outside the loop.
        for (int i = 0; i < 3; ++i) {
            engine::UIDrawCollector::Collect(list);
            renderer.DrawIfChanged(list, true);
        }
        long frames = 0;
        const double cpu0 = ProcessSeconds();
        for (auto _ : state) {
            frame.Animate();
            engine::UIDrawCollector::Collect(list);
            renderer.DrawIfChanged(list, false);
            ++frames;
        }
        // SDL may still hold batched commands. Sending them now puts their cost into the processor
        // time read below, though the benchmark's own clock stopped with the loop.
        SDL_RenderFlush(native);
        state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
        // What a frame costs the machine, whatever else runs on it.
        state.counters["cpu_ms_all_threads"] =
            (ProcessSeconds() - cpu0) * 1000.0 / double(std::max(1L, frames));
        state.counters["textures"] = double(renderer.CachedTextureCount());
        state.counters["pages"] = double(renderer.PageCount());
        state.counters["page_texels"] = double(renderer.PagePixels());
    }
    SDL_DestroyRenderer(native);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

BENCHMARK(RenderCollect)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderIdleCompare)->Unit(benchmark::kMillisecond);
BENCHMARK(RenderSoftwareFrame)->Unit(benchmark::kMillisecond);
// Wall time is used because the main thread's processor time misses the rasteriser's threads and
// any waiting; the fps counter is then per real second.
BENCHMARK(RenderOpenGLFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
