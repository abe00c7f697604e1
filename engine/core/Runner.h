#pragma once
// Owns the scene and advances it one frame at a time.
//
// Step(frameDelta) runs, in order: pending Start calls, as many fixed steps as are due (accumulator
// of scaled time), Update, frame routines, the draw hook, end-of-frame routines, deferred destruction.

#include <functional>
#include <memory>

#include "engine/core/Scene.h"

namespace engine {

class Runner {
  public:
    Runner();
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    Scene& GetScene() { return *_scene; }

    // One frame of `frameDelta` real seconds (the clamp and time scale apply).
    void Step(float frameDelta);
    // Steps frames of `frameDelta` until `seconds` of real time have passed.
    void Advance(float seconds, float frameDelta = 1.0f / 60.0f);

    // Called once a frame between the routines and the end-of-frame routines (the backend draws here).
    void SetDrawHook(std::function<void()> hook) { _draw = std::move(hook); }

    void SendFocus(bool hasFocus) { _scene->SendFocus(hasFocus); }
    void SendPause(bool paused) { _scene->SendPause(paused); }

  private:
    std::unique_ptr<Scene> _scene;
    std::function<void()> _draw;
};

}  // namespace engine
