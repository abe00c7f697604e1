/*
 * Turns UI notifications into text that a test can compare. Button puts a collider and a recorder
 * on an object, the recorder adds each notification to the fixture's log as "name:event", and Log
 * joins the entries into one string. Queued input shows up there after Frame or Frames has run.
 * Screen and Input are global state, so both are reset before and after each test.
 */
#pragma once
// A scene with a UI camera and a root scaled like the UI root (one unit = one logical pixel, the screen
// centre at the origin), buttons that record the UI notifications they get, and input helpers.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/IUIEventHandler.h"
#include "engine/ui/UICamera.h"
#include "tests/support/GameFrames.h"

namespace uitest {

// Keeps a pointer to a log it does not own, so the log must outlive the object that carries the
// recorder.
class EventRecorder : public engine::Component, public engine::IUIEventHandler {
  public:
    EventRecorder(std::vector<std::string>& log, std::string tag) : _log(&log), _tag(std::move(tag)) {}

    void OnPress(bool pressed) override { Put(pressed ? "press" : "release"); }
    void OnClick() override { Put("click"); }
    void OnDrag(engine::Vector2 d) override {
        char text[64];
        // %g drops trailing zeros, so a movement of 30.0 by 0.0 is logged as "drag(30,0)".
        std::snprintf(text, sizeof text, "drag(%g,%g)", d.x, d.y);
        Put(text);
    }
    void OnDragOut() override { Put("dragout"); }
    void OnHover(bool over) override { Put(over ? "hover" : "unhover"); }
    void OnSelect(bool selected) override { Put(selected ? "select" : "deselect"); }

  private:
    void Put(const std::string& what) { _log->push_back(_tag + ":" + what); }
    std::vector<std::string>* _log;
    std::string _tag;
};

class UIEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::ResetForTests();
        engine::Input::Reset();
        engine::SceneObject& cameraObject = runner.GetScene().CreateRoot("UICamera");
        cameraObject.AddComponent<engine::Camera>();
        camera = &cameraObject.AddComponent<engine::UICamera>();
        root = &runner.GetScene().CreateRoot("UIRoot");
        ScaleRoot();
    }
    // The root's scale depends on the screen height, so it is set again after each change of size.
    // Buttons placed earlier keep their local positions.
    void SetScreen(int width, int height) {
        engine::Screen::SetSize(width, height);
        ScaleRoot();
    }
    void ScaleRoot() {
        // Makes the full screen height span 2 world units: at a height of 1000 the scale is 0.002,
        // and a point 500 pixels above the centre lands at 1.
        const float s = 2.0f / static_cast<float>(engine::Screen::height());
        root->GetTransform().SetLocalScale({s, s, s});
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Screen::ResetForTests();
    }

    // A button centred at `screen` (pixels, origin bottom left) of `size` pixels.
    engine::SceneObject& Button(const std::string& name, engine::Vector2 screen, engine::Vector2 size,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = engine::SceneObject::Create(name, parent ? parent : root);
        // With a parent given, the screen position is ignored and the caller has to place the
        // parent.
        if (!parent) o.GetTransform().SetLocalPosition({ToLocal(screen), 0.0f});
        auto& c = o.AddComponent<engine::BoxCollider>();
        c.SetSize({size, 0.0f});
        o.AddComponent<EventRecorder>(log, name);
        return o;
    }
    static engine::Vector2 ToLocal(engine::Vector2 screen) {
        // On a 1000 by 800 screen, (500, 400) becomes (0, 0) and (0, 0) becomes (-500, -400).
        return screen - engine::Vector2(engine::Screen::width(), engine::Screen::height()) * 0.5f;
    }

    void Frame() { frames.Frame(); }
    void Frames(int n) { frames.Frames(n); }
    // The notifications so far, separated by spaces; selection changes only when asked for.
    std::string Log(bool withSelection = false) const {
        std::string out;
        for (const auto& l : log) {
            // Skipped entries stay in the log, so a later call can still ask for them.
            if (!withSelection && (l.ends_with(":select") || l.ends_with(":deselect"))) continue;
            out += (out.empty() ? "" : " ") + l;
        }
        return out;
    }

    engine::Runner runner;
    // Initialised with the runner, so it has to be declared after it.
    testsupport::GameFrames frames{runner};
    engine::UICamera* camera = nullptr;
    engine::SceneObject* root = nullptr;
    std::vector<std::string> log;
};

}  // namespace uitest
