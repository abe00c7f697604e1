#pragma once
// A small headless UI for drawing tests: a 400 x 300 logical screen, a UI root with a camera, a
// software renderer of the same size, and helpers for solid pictures and reading pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIDrawCollector.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"

namespace engine {
inline void PrintTo(const Color32& c, std::ostream* os) {
    *os << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
}  // namespace engine

namespace uitest {

constexpr int kScreenW = 400;
constexpr int kScreenH = 300;
constexpr float kFrame = 1.0f / 60.0f;

inline const engine::Color32 kBackground{0, 0, 0, 255};
inline const engine::Color32 kWhite{255, 255, 255, 255};

inline int ColorDistance(engine::Color32 a, engine::Color32 b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

inline ::testing::AssertionResult ColorNear(engine::Color32 a, engine::Color32 e, int tolerance) {
    if (ColorDistance(a, e) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got " << int(a.r) << "," << int(a.g) << "," << int(a.b) << " expected " << int(e.r) << ","
           << int(e.g) << "," << int(e.b) << " (within " << tolerance << ")";
}
#define EXPECT_COLOR_NEAR(actual, expected, tolerance) \
    EXPECT_TRUE(uitest::ColorNear((actual), (expected), (tolerance)))

class WidgetScene : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::ResetForTests();
        engine::Screen::SetSize(kScreenW, kScreenH);
        root = &runner.GetScene().CreateRoot("UI Root");
        root->AddComponent<engine::UIRoot>();
        engine::SceneObject& cameraObject = engine::SceneObject::Create("Camera", root);
        camera = &cameraObject.AddComponent<engine::Camera>();
        panel = &engine::SceneObject::Create("Panel", root).AddComponent<engine::UIPanel>();
        renderer = engine::Renderer::CreateHeadless(kScreenW, kScreenH);
        ASSERT_TRUE(renderer);
    }
    void TearDown() override { engine::Screen::ResetForTests(); }

    // A child of `parent` (the default panel when null) with a component of type T.
    template <class T>
    T& Add(const std::string& name, engine::SceneObject* parent = nullptr) {
        return engine::SceneObject::Create(name, parent ? parent : &panel->GetSceneObject())
            .AddComponent<T>();
    }
    engine::UITexture& AddSolid(const std::string& name, engine::Color32 color, int w, int h,
                                engine::SceneObject* parent = nullptr) {
        auto& t = Add<engine::UITexture>(name, parent);
        t.SetMainTexture(Solid(color));
        t.SetDimensions(w, h);
        return t;
    }
    static std::shared_ptr<engine::Texture2D> Solid(engine::Color32 c, int w = 4, int h = 4) {
        auto t = engine::Texture2D::Create(w, h, c);
        t->SetFilterMode(engine::FilterMode::Point);
        return t;
    }

    // Steps one frame and draws it.
    void Draw() {
        runner.Step(kFrame);
        engine::UIDrawCollector::DrawFrame(*renderer);
    }
    // Pixel at an offset from the screen centre, in logical pixels (y up).
    engine::Color32 At(float dx, float dy) const {
        return renderer->ReadPixel(int(kScreenW / 2 + dx), int(kScreenH / 2 + dy));
    }

    engine::Runner runner;
    engine::SceneObject* root = nullptr;
    engine::Camera* camera = nullptr;
    engine::UIPanel* panel = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace uitest
