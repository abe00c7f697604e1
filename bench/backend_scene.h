#pragma once
// Scenes for the backend figures and the sample run: shape pictures drawn here with smooth edges,
// a busy "typical game frame" (about 300 sprites and 30 labels, some rotated and tinted) and a small
// gallery.

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"

namespace benchscene {

enum class Shape { Circle, Square, Triangle, Star, Ring };

// Signed distance (negative inside) of a point to the shape, in units of the half size.
inline float Distance(Shape shape, float x, float y) {
    switch (shape) {
        case Shape::Circle:
            return std::hypot(x, y) - 0.9f;
        case Shape::Ring:
            return std::abs(std::hypot(x, y) - 0.7f) - 0.2f;
        case Shape::Square: {
            const float r = 0.2f;
            const float qx = std::abs(x) - 0.85f + r, qy = std::abs(y) - 0.85f + r;
            return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
        }
        case Shape::Triangle:
            // Equilateral, point up: the farthest of its three edges (exact along the edges).
            return std::max(-y - 0.6f, 0.866f * std::abs(x) + 0.5f * y - 0.45f);
        case Shape::Star: {
            const float a = std::atan2(y, x), r = std::hypot(x, y);
            const float edge = 0.55f + 0.35f * std::cos(5.0f * (a - std::numbers::pi_v<float> / 2.0f));
            return (r - edge) * 0.8f;
        }
    }
    return 1.0f;
}

// A white shape with smooth edges on a transparent square of `size` pixels (tinted when drawn).
inline std::shared_ptr<engine::Texture2D> ShapeTexture(Shape shape, int size) {
    auto t = engine::Texture2D::Create(size, size);
    const float half = size / 2.0f;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            const float x = (px + 0.5f - half) / half, y = (py + 0.5f - half) / half;
            const float d = Distance(shape, x, y) * half;  // in pixels
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            t->SetPixel(px, py, {255, 255, 255, std::uint8_t(std::lround(coverage * 255.0f))});
        }
    }
    t->SetName("shape");
    return t;
}

struct Scene {
    engine::SceneObject* root = nullptr;
    std::vector<engine::UITexture*> sprites;
    std::vector<engine::UILabel*> labels;
};

// Camera with UI camera and a background, and a UI root with a panel.
inline Scene Base(engine::Backend& backend, engine::Color background) {
    engine::Scene& scene = backend.GetRunner().GetScene();
    auto cam = engine::SceneObject::CreateDetached("Camera");
    cam->AddComponent<engine::Camera>().SetBackgroundColor(background);
    cam->AddComponent<engine::UICamera>();
    scene.AddRoot(std::move(cam));
    auto ui = engine::SceneObject::CreateDetached("UIRoot");
    ui->AddComponent<engine::UIRoot>();
    ui->AddComponent<engine::UIPanel>();
    Scene s;
    s.root = &scene.AddRoot(std::move(ui));
    return s;
}

inline engine::Vector3 Local(float screenX, float screenY) {
    return {screenX - engine::Screen::width() / 2.0f, screenY - engine::Screen::height() / 2.0f, 0.0f};
}

inline engine::UITexture& Sprite(engine::SceneObject& parent, std::shared_ptr<engine::Texture> texture,
                                 engine::Vector3 position, int size, engine::Color color, float angle,
                                 int depth) {
    engine::SceneObject& o = engine::SceneObject::Create("Sprite", &parent);
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
    auto& w = o.AddComponent<engine::UITexture>();
    w.SetMainTexture(std::move(texture));
    w.SetDimensions(size, size);
    w.SetColor(color);
    w.SetDepth(depth);
    return w;
}

inline engine::UILabel& Label(engine::SceneObject& parent, const std::string& text, engine::Vector3 position,
                              int fontSize, engine::Color color, int depth) {
    engine::SceneObject& o = engine::SceneObject::Create("Label", &parent);
    o.GetTransform().SetLocalPosition(position);
    auto& l = o.AddComponent<engine::UILabel>();
    l.SetOverflow(engine::UILabel::Overflow::ResizeFreely);
    l.SetFontSize(fontSize);
    l.SetText(text);
    l.SetColor(color);
    l.SetDepth(depth);
    return l;
}

// Turns every tenth sprite a little each frame, so that every frame must be drawn again.
class Spinner : public engine::Component {
  public:
    explicit Spinner(std::vector<engine::UITexture*> sprites) : _sprites(std::move(sprites)) {}
    void Update() override {
        for (std::size_t i = 0; i < _sprites.size(); i += 10) {
            engine::Transform& t = _sprites[i]->GetTransform();
            t.SetLocalEulerAngles(t.LocalEulerAngles() +
                                  engine::Vector3(0.0f, 0.0f, 90.0f * engine::Time::deltaTime()));
        }
    }

  private:
    std::vector<engine::UITexture*> _sprites;
};

// The five shapes side by side in one texture of 1280 x 256, as an atlas would hold them.
inline std::shared_ptr<engine::Texture2D> ShapeSheet() {
    auto sheet = engine::Texture2D::Create(5 * 256, 256);
    for (int k = 0; k < 5; ++k) {
        auto one = ShapeTexture(Shape(k), 256);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) sheet->SetPixel(k * 256 + x, y, one->GetPixel(x, y));
        }
    }
    sheet->SetName("shapes");
    return sheet;
}

// About 300 sprites (a third of them rotated, half of them tinted) and 30 labels over the whole
// logical screen, in three panels. The sprites show a dozen pictures of 256 x 256 of their own, or,
// with `sheet`, parts of one shared texture (as sprites of one atlas do). With `moving`, some turn
// every frame.
inline Scene TypicalFrame(engine::Backend& backend, bool moving, bool sheet = false) {
    Scene s = Base(backend, {0.96f, 0.92f, 0.80f, 1.0f});
    std::vector<std::shared_ptr<engine::Texture>> pictures;
    const Shape shapes[] = {Shape::Circle, Shape::Square, Shape::Triangle, Shape::Star, Shape::Ring};
    std::shared_ptr<engine::Texture2D> shared = sheet ? ShapeSheet() : nullptr;
    for (int i = 0; i < 12; ++i) pictures.push_back(sheet ? shared : ShapeTexture(shapes[i % 5], 256));
    const engine::Color tints[] = {{1.0f, 0.3f, 0.3f, 1.0f},
                                   {0.3f, 0.6f, 1.0f, 1.0f},
                                   {0.4f, 0.85f, 0.3f, 1.0f},
                                   {1.0f, 0.8f, 0.2f, 0.8f},
                                   {0.7f, 0.4f, 0.9f, 1.0f}};
    engine::SceneObject* panels[3];
    for (int p = 0; p < 3; ++p) {
        panels[p] = &engine::SceneObject::Create("Panel" + std::to_string(p), s.root);
        panels[p]->AddComponent<engine::UIPanel>().SetDepth(p + 1);
    }
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    for (int i = 0; i < 300; ++i) {
        const float x = std::fmod(i * 97.0f, w), y = std::fmod(i * 61.0f + (i / 20) * 13.0f, h);
        const engine::Color tint = (i % 2) ? tints[i % 5] : engine::Color{1, 1, 1, 1};
        const float angle = (i % 3 == 0) ? float(i * 7 % 360) : 0.0f;
        const int size = 64 + (i * 37) % 160;
        engine::UITexture& sprite = Sprite(*panels[i % 3], pictures[std::size_t(i) % pictures.size()],
                                           Local(x, y), size, tint, angle, i % 7);
        if (sheet) sprite.SetUVRect({float(i % 5) / 5.0f, 0.0f, 0.2f, 1.0f});
        s.sprites.push_back(&sprite);
    }
    const char* words[] = {"circle", "square", "triangle", "star", "ring", "Well done!"};
    for (int i = 0; i < 30; ++i) {
        const float x = 150.0f + (i % 6) * 320.0f, y = 100.0f + (i / 6) * 220.0f;
        s.labels.push_back(
            &Label(*panels[2], words[i % 6], Local(x, y), 36 + (i % 4) * 12, {0.15f, 0.15f, 0.3f, 1.0f}, 10));
    }
    if (moving) s.root->AddComponent<Spinner>(s.sprites);
    return s;
}

}  // namespace benchscene
