#pragma once
// The scene: its root objects, the list of live components, frame routines and deferred destruction.
// Driven by a Runner; there is one current scene at a time.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"

namespace engine {

class SceneObject;
class Component;

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene of the running runner; null when none exists.
    static Scene* Current();

    SceneObject& CreateRoot(std::string name);
    // Takes a detached tree into the scene as a new root; its components wake now.
    SceneObject& AddRoot(std::unique_ptr<SceneObject> root);
    std::vector<SceneObject*> Roots() const;
    // By path from a root: "Root/SelectGame/Buttons".
    SceneObject* FindByPath(std::string_view path) const;

    int LiveComponentCount() const { return _liveCount; }

    // The frame's phases, in the order the Runner calls them.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunRoutines();
    void RunEndOfFrameRoutines();
    void FlushDestroyed();
    void SendFocus(bool hasFocus);
    void SendPause(bool paused);

  private:
    friend class SceneObject;
    friend class Component;
    friend void Destroy(SceneObject*);
    friend void Destroy(Component*);
    friend void DestroyImmediate(SceneObject*);
    friend void DestroyImmediate(Component*);
    static void RequestDestroy(SceneObject* object);
    static void RequestDestroy(Component* component);
    static void DestroyNow(SceneObject* object);
    static void DestroyNow(Component* component);

    struct Routine {
        CoroutineId id;
        Component* owner;
        Coroutine::HandleType handle;
        bool dead = false;
    };
    enum class Phase { Other, Routines, EndOfFrame };

    void Register(Component& c);
    void Unregister(Component& c);
    CoroutineId Start(Component& owner, Coroutine routine);
    void Stop(CoroutineId id);
    void StopAll(Component& owner);
    void Resume(Routine& r);
    void CompactRoutines();
    void ScheduleDestroy(std::unique_ptr<SceneObject> object);
    void ScheduleDestroy(Component& component);
    bool IsRunning(const Routine& r) const;
    static bool Leaving(const Component& c);
    static void DestroyTreeNow(SceneObject& object);
    static void DestroyComponentNow(Component& component);
    template <class F>
    void ForEachLive(F&& f);

    std::vector<std::unique_ptr<SceneObject>> _roots;
    std::vector<Component*> _live;  // null holes are compacted between phases
    int _liveCount = 0;
    int _iterating = 0;
    std::vector<Routine> _routines;
    CoroutineId _nextRoutineId = 1;
    int _resumeDepth = 0;
    Phase _phase = Phase::Other;
    std::vector<std::unique_ptr<SceneObject>> _pendingObjects;
    std::vector<Handle<Component>> _pendingComponents;
    Scene* _previous = nullptr;
};

}  // namespace engine
