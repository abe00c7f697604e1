// A small gallery scene shown in a real window: shape pictures tinted and turned, labels, a clipped
// panel and a half-transparent panel. Not a benchmark: run it under a display to look at the window.
//
//   backend_sample [--seconds S] [--screenshot FILE.png] [--size WxH] [--fullscreen] [--headless]
//
// With --screenshot, the logical screen as the software renderer draws it is written at the end.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "backend_scene.h"
#include "engine/backend/Backend.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace {

using benchscene::Local;
using benchscene::Shape;

// Turns its object steadily.
class Turner : public engine::Component {
  public:
    explicit Turner(float degreesPerSecond) : _speed(degreesPerSecond) {}
    void Update() override {
        engine::Transform& t = GetTransform();
        t.SetLocalEulerAngles(t.LocalEulerAngles() +
                              engine::Vector3(0.0f, 0.0f, _speed * engine::Time::deltaTime()));
    }

  private:
    float _speed;
};

void BuildGallery(engine::Backend& backend) {
    benchscene::Scene s = benchscene::Base(backend, {0.99f, 0.95f, 0.85f, 1.0f});
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    benchscene::Label(*s.root, "Shapes", Local(w / 2, h - 150), 120, {0.2f, 0.25f, 0.5f, 1.0f}, 5);

    struct Entry {
        Shape shape;
        const char* name;
        engine::Color color;
        float angle;
    };
    const Entry entries[] = {
        {Shape::Circle, "circle", {0.93f, 0.26f, 0.26f, 1.0f}, 0.0f},
        {Shape::Square, "square", {0.22f, 0.52f, 0.95f, 1.0f}, 15.0f},
        {Shape::Triangle, "triangle", {0.30f, 0.75f, 0.30f, 1.0f}, 0.0f},
        {Shape::Star, "star", {1.00f, 0.78f, 0.10f, 1.0f}, 0.0f},
        {Shape::Ring, "ring", {0.62f, 0.35f, 0.85f, 1.0f}, 0.0f},
    };
    for (int i = 0; i < 5; ++i) {
        const Entry& e = entries[i];
        const float x = w * (i + 1) / 6.0f;
        auto& sprite = benchscene::Sprite(*s.root, benchscene::ShapeTexture(e.shape, 256),
                                          Local(x, h * 0.58f), 240, e.color, e.angle, 1);
        if (e.shape == Shape::Star) sprite.GetSceneObject().AddComponent<Turner>(30.0f);
        benchscene::Label(*s.root, e.name, Local(x, h * 0.58f - 190), 56, {0.15f, 0.15f, 0.25f, 1.0f}, 2);
    }

    // A belt of small shapes, cut at the edges of its clipping panel.
    engine::SceneObject& belt = engine::SceneObject::Create("Belt", s.root);
    belt.GetTransform().SetLocalPosition(Local(w / 2, h * 0.2f));
    auto& clip = belt.AddComponent<engine::UIPanel>();
    clip.SetDepth(2);
    clip.SetClipping(engine::UIPanel::Clipping::SoftClip);
    clip.SetBaseClipRegion({0.0f, 0.0f, w * 0.6f, 160.0f});
    benchscene::Sprite(belt, engine::Texture2D::Create(4, 4, {90, 70, 60, 255}), {0, 0, 0}, int(w),
                       {1, 1, 1, 1}, 0, 0)
        .SetDimensions(int(w), 160);
    for (int i = 0; i < 14; ++i) {
        const Entry& e = entries[i % 5];
        benchscene::Sprite(belt, benchscene::ShapeTexture(e.shape, 128), {-w * 0.35f + i * 150.0f, 0, 0}, 120,
                           e.color, 20.0f * i, 1);
    }

    // A half-transparent panel over everything in the corner.
    engine::SceneObject& note = engine::SceneObject::Create("Note", s.root);
    note.GetTransform().SetLocalPosition(Local(w - 260, 140));
    auto& panel = note.AddComponent<engine::UIPanel>();
    panel.SetDepth(3);
    panel.SetAlpha(0.6f);
    benchscene::Sprite(note, engine::Texture2D::Create(4, 4, {255, 255, 255, 255}), {0, 0, 0}, 10,
                       {0.1f, 0.1f, 0.1f, 1.0f}, 0, 0)
        .SetDimensions(420, 160);
    benchscene::Label(note, "half see-through", {0, 0, 0}, 44, {1, 1, 1, 1}, 1);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3.0;
    std::string screenshot;
    int windowWidth = 0, windowHeight = 0;
    engine::BackendOptions options;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (!std::strcmp(argv[i], "--size") && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%dx%d", &windowWidth, &windowHeight) == 2) {
            ++i;
        } else if (!std::strcmp(argv[i], "--fullscreen")) {
            options.fullscreen = true;
        } else if (!std::strcmp(argv[i], "--headless")) {
            options.headless = true;
        } else {
            std::fprintf(
                stderr,
                "usage: %s [--seconds S] [--screenshot FILE.png] [--size WxH] [--fullscreen] [--headless]\n",
                argv[0]);
            return 2;
        }
    }
    auto backend = engine::Backend::Create(options);
    if (!backend) return 1;
    // A window of another shape than the logical screen shows it letterboxed.
    if (auto* window = dynamic_cast<engine::SdlBackend*>(backend.get()); window && windowWidth > 0) {
        SDL_SetWindowSize(window->Window(), windowWidth, windowHeight);
    }
    BuildGallery(*backend);
    backend->Advance(seconds);
    std::printf("frames %ld, drawn %ld\n", backend->FrameCount(), backend->RasterisedFrames());
    if (!screenshot.empty() && !backend->SaveScreenshot(screenshot)) return 1;
    return 0;
}
