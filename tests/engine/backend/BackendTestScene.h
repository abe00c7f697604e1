#pragma once
// A small UI scene for backend tests: a camera with a UI camera and a background colour, a UI root,
// and coloured boxes with colliders whose components record what the game is told.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/Backend.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/IUIEventHandler.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"

namespace backendtest {

// Records UI notifications, focus and pause, as "tag:what".
class Recorder : public engine::Component, public engine::IUIEventHandler {
  public:
    Recorder(std::vector<std::string>& log, std::string tag) : _log(&log), _tag(std::move(tag)) {}

    void OnPress(bool pressed) override { Put(pressed ? "press" : "release"); }
    void OnClick() override { Put("click"); }
    void OnApplicationFocus(bool hasFocus) override { Put(hasFocus ? "focus" : "unfocus"); }
    void OnApplicationPause(bool paused) override { Put(paused ? "pause" : "resume"); }

  private:
    void Put(const std::string& what) { _log->push_back(_tag + ":" + what); }
    std::vector<std::string>* _log;
    std::string _tag;
};

inline std::string Joined(const std::vector<std::string>& log) {
    std::string out;
    for (const auto& l : log) out += (out.empty() ? "" : " ") + l;
    return out;
}

inline const engine::Color Background{0.0f, 0.0f, 1.0f, 1.0f};  // blue

struct TestScene {
    engine::SceneObject* camera = nullptr;
    engine::SceneObject* root = nullptr;
    std::vector<std::string> log;

    explicit TestScene(engine::Backend& backend) {
        engine::Scene& scene = backend.GetRunner().GetScene();
        auto cam = engine::SceneObject::CreateDetached("Camera");
        cam->AddComponent<engine::Camera>().SetBackgroundColor(Background);
        cam->AddComponent<engine::UICamera>();
        camera = &scene.AddRoot(std::move(cam));
        auto ui = engine::SceneObject::CreateDetached("UIRoot");
        ui->AddComponent<engine::UIRoot>();
        ui->AddComponent<engine::UIPanel>();
        root = &scene.AddRoot(std::move(ui));
    }

    // A box of `size` logical pixels centred on the screen point `centre` (origin bottom-left).
    engine::UITexture& Box(const std::string& name, engine::Vector2 centre, engine::Vector2 size,
                           engine::Color32 color) {
        auto o = engine::SceneObject::CreateDetached(name);
        const engine::Vector2 local =
            centre - engine::Vector2(engine::Screen::width(), engine::Screen::height()) * 0.5f;
        o->GetTransform().SetLocalPosition({local, 0.0f});
        auto& widget = o->AddComponent<engine::UITexture>();
        // White, tinted by the widget's colour.
        widget.SetMainTexture(engine::Texture2D::Create(4, 4, {255, 255, 255, 255}));
        widget.SetColor(color.ToColor());
        widget.SetDimensions(int(size.x), int(size.y));
        o->AddComponent<engine::BoxCollider>().SetSize({size, 0.0f});
        o->AddComponent<Recorder>(log, name);
        return *root->AddChild(std::move(o)).GetComponent<engine::UITexture>();
    }
};

// Every test starts from the defaults of the static engine state.
class BackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::ResetForTests();
        engine::Screen::ResetForTests();
    }
    void TearDown() override {
        engine::Application::ResetForTests();
        engine::Screen::ResetForTests();
    }
};

}  // namespace backendtest
