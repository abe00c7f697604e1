/*
 * Keeps the root objects, calls the live components phase by phase, resumes their coroutines and
 * carries out destruction. Game code called from any of these loops may add or remove components,
 * start or stop routines, or destroy objects, so the lists are walked by index and entries are
 * blanked or marked dead, to be removed later. Destruction has two stages: a request sets flags
 * that stop updates at once, and FlushDestroyed does the real work at the end of the frame.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
Scene* g_current = nullptr;
}  // namespace

// Scenes nest like a stack: the destructor makes the previous one current again, so they must be
// destroyed in reverse order of creation.
Scene::Scene() : _previous(g_current) {
    g_current = this;
}

Scene::~Scene() {
    // Tear down as if everything were destroyed at the end of a frame.
    while (!_roots.empty()) {
        // Taken out of the list before its OnDestroy calls run; a root that such a call adds is
        // picked up by the same loop.
        std::unique_ptr<SceneObject> root = std::move(_roots.back());
        _roots.pop_back();
        root->_isSceneRoot = false;
        DestroyTreeNow(*root);
    }
    FlushDestroyed();
    for (auto& r : _routines) {
        // Dropping a raw coroutine handle does not free its frame, so the ones still left are
        // destroyed by hand.
        if (!r.dead && r.handle) r.handle.destroy();
    }
    _routines.clear();
    g_current = _previous;
}

Scene* Scene::Current() {
    return g_current;
}

SceneObject& Scene::CreateRoot(std::string name) {
    return AddRoot(SceneObject::CreateDetached(std::move(name)));
}

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> root) {
    SceneObject& ref = *root;
    root->_parent = nullptr;
    root->_isSceneRoot = true;
    _roots.push_back(std::move(root));
    // Done last, since waking components may search the scene or add roots. The reference survives
    // growth of the list, because only the owning pointers move.
    ref.RefreshActivation();
    return ref;
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> out;
    for (const auto& r : _roots) out.push_back(r.get());
    return out;
}

// For "A/B/C" the root must be named "A", and "B/C" is searched below it. Roots may share a name:
// when one lacks the rest of the path, the next is tried.
SceneObject* Scene::FindByPath(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& r : _roots) {
        if (r->Name() != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (SceneObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// --- live components

void Scene::Register(Component& c) {
    // The slot is the component's index in _live, so Unregister needs no search; -1 means not
    // live.
    c._slot = static_cast<int>(_live.size());
    _live.push_back(&c);
    ++_liveCount;
}

void Scene::Unregister(Component& c) {
    if (c._slot < 0) return;
    // Leaves a hole instead of erasing, because erasing would shift the other slots and upset a
    // loop in progress.
    _live[static_cast<std::size_t>(c._slot)] = nullptr;
    c._slot = -1;
    --_liveCount;
}

template <class F>
void Scene::ForEachLive(F&& f) {
    // Compacts only when no loop is running, as it moves entries. With 10 live components it waits
    // until the list is longer than 36, so the cost is paid rarely.
    if (_iterating == 0 && _live.size() > static_cast<std::size_t>(_liveCount) * 2 + 16) {
        // Close the holes left by components that stopped being live.
        std::size_t out = 0;
        for (Component* c : _live) {
            if (!c) continue;
            c->_slot = static_cast<int>(out);
            _live[out++] = c;
        }
        _live.resize(out);
    }
    ++_iterating;
    // The count is fixed up front, so components that become live during the pass wait for the
    // next one. Indexing stays valid if the list reallocates.
    const std::size_t count = _live.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* c = _live[i]) f(*c);
    }
    --_iterating;
}

void Scene::RunPendingStarts() {
    // A Start may enable further components; they start in this same pass.
    ++_iterating;
    // The size is read anew on each turn, unlike in ForEachLive, which is how components added by
    // a Start are reached.
    for (std::size_t i = 0; i < _live.size(); ++i) {
        Component* c = _live[i];
        if (c && !c->_started && !Leaving(*c)) c->RunStart();
    }
    --_iterating;
}

// A component whose destruction was requested gets no more calls, although it is freed only at
// the end of the frame.
bool Scene::Leaving(const Component& c) {
    // RequestDestroy flags every object of the subtree, so looking at the direct owner is enough
    // and no parents need to be walked.
    return c._destroyRequested || c._owner->_destroyRequested;
}

void Scene::RunFixedUpdate() {
    ForEachLive([](Component& c) {
        if (c._started && !Leaving(c)) c.FixedUpdate();
    });
}

void Scene::RunUpdate() {
    ForEachLive([](Component& c) {
        if (c._started && !Leaving(c)) c.Update();
    });
}

void Scene::SendFocus(bool hasFocus) {
    ForEachLive([&](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Scene::SendPause(bool paused) {
    ForEachLive([&](Component& c) { c.OnApplicationPause(paused); });
}

// --- frame routines

CoroutineId Scene::Start(Component& owner, Coroutine routine) {
    // From here on the scene must destroy the coroutine frame. An empty routine returns 0, which
    // is no routine's id, as ids begin at 1.
    Coroutine::HandleType h = routine.Release();
    if (!h) return 0;
    const CoroutineId id = _nextRoutineId++;
    _routines.push_back({id, &owner, h});
    // The routine runs up to its first suspension before the caller gets the id, so it may already
    // have finished by then.
    Resume(_routines.back());
    return id;
}

void Scene::Resume(Routine& routine) {
    // Copied because the routine may start others, and growth of _routines would leave the
    // reference dangling.
    const CoroutineId id = routine.id;
    Coroutine::HandleType h = routine.handle;
    ++_resumeDepth;
    h.promise().running = true;
    h.resume();
    h.promise().running = false;
    --_resumeDepth;
    // The list may have grown meanwhile: find the entry again.
    auto it = std::find_if(_routines.begin(), _routines.end(), [&](const Routine& r) { return r.id == id; });
    auto& promise = h.promise();
    promise.suspendedAtEndOfFrame = _phase == Phase::EndOfFrame;
    const bool finished = h.done();
    // Taken out before the frame is destroyed, since the promise lives inside it.
    std::exception_ptr error = promise.exception;
    // Also catches a routine stopped while it ran: a coroutine may be destroyed only while
    // suspended, so Stop just marks it dead and leaves the frame to this point.
    if (finished || it == _routines.end() || it->dead) {
        h.destroy();
        if (it != _routines.end()) {
            it->dead = true;
            it->handle = {};
        }
    }
    if (error) {
        Log::Error("A frame routine ended with an exception.");
        // Reaches whoever resumed the routine, either a frame phase or the caller of Start.
        std::rethrow_exception(error);
    }
}

// An unknown or already finished id matches no living entry and does nothing.
void Scene::Stop(CoroutineId id) {
    for (auto& r : _routines) {
        if (r.id != id || r.dead) continue;
        r.dead = true;
        // A routine that is running right now is destroyed when it suspends (in Resume).
        if (_resumeDepth == 0 || !IsRunning(r)) {
            r.handle.destroy();
            r.handle = {};
        }
    }
}

// Resumes nest: when routine A starts B, both count as running until B suspends, so B stopping A
// only marks A dead.
bool Scene::IsRunning(const Routine& r) const {
    // Only routines on the current resume chain are running; a suspended one is waiting on a frame.
    return r.handle && !r.handle.done() && r.handle.promise().running;
}

void Scene::StopAll(Component& owner) {
    for (auto& r : _routines) {
        if (r.owner == &owner && !r.dead) Stop(r.id);
    }
}

void Scene::CompactRoutines() {
    // During a resume an outer loop may still be walking _routines by index, and erasing would
    // shift its entries.
    if (_resumeDepth > 0) return;
    std::erase_if(_routines, [](const Routine& r) { return r.dead; });
}

void Scene::RunRoutines() {
    CompactRoutines();
    _phase = Phase::Routines;
    const long frame = Time::frameCount();
    const float now = Time::time();
    // Routines started during this pass have already run to their first suspension and are left
    // for a later pass.
    for (std::size_t i = 0, n = _routines.size(); i < n; ++i) {
        Routine& r = _routines[i];
        // A dead entry can have a null handle, so it must be skipped before its promise is read.
        if (r.dead || Leaving(*r.owner)) continue;
        const auto& p = r.handle.promise();
        // Limits a routine to one step a frame: with suspendedFrame 7 it continues in frame 8 at
        // the earliest.
        if (p.suspendedFrame >= frame) continue;
        const bool due =
            p.wait == CoroutineWait::NextFrame || (p.wait == CoroutineWait::Seconds && now >= p.wakeTime);
        if (due) Resume(_routines[i]);
    }
    _phase = Phase::Other;
}

void Scene::RunEndOfFrameRoutines() {
    CompactRoutines();
    _phase = Phase::EndOfFrame;
    const long frame = Time::frameCount();
    for (std::size_t i = 0, n = _routines.size(); i < n; ++i) {
        Routine& r = _routines[i];
        if (r.dead || Leaving(*r.owner)) continue;
        const auto& p = r.handle.promise();
        if (p.wait != CoroutineWait::EndOfFrame) continue;
        // A routine that began waiting earlier in this frame continues now; one that suspended
        // during an end-of-frame phase waits for the next frame's.
        if (p.suspendedAtEndOfFrame && p.suspendedFrame >= frame) continue;
        Resume(_routines[i]);
    }
    _phase = Phase::Other;
}

// --- destruction

void Scene::ScheduleDestroy(std::unique_ptr<SceneObject> object) {
    _pendingObjects.push_back(std::move(object));
}

void Scene::ScheduleDestroy(Component& component) {
    // Kept as a Handle because the owning object still holds the component and may free it before
    // the flush.
    _pendingComponents.emplace_back(&component);
}

// Frees no memory itself; the caller owns the tree and lets it go afterwards.
void Scene::DestroyTreeNow(SceneObject& object) {
    // Disable the whole subtree first, then tell every component, then end every handle.
    std::vector<SceneObject*> nodes{&object};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        for (const auto& c : nodes[i]->_children) nodes.push_back(c.get());
    }
    for (SceneObject* n : nodes) {
        n->_destroyRequested = true;
        n->_activeInHierarchy = false;
        for (const auto& c : n->_components) c->Deactivate();
    }
    for (SceneObject* n : nodes) {
        for (const auto& c : n->_components) {
            // Components that never woke get no OnDestroy. The flag is set before the call, so
            // destroying the same component again from inside it returns early.
            if (c->_awoken && !c->_destroyed) {
                c->_destroyed = true;
                c->OnDestroy();
            }
            c->_destroyed = true;
        }
    }
    for (SceneObject* n : nodes) {
        // Comes after all OnDestroy calls, so these can still reach other components of the tree
        // through Handles.
        for (const auto& c : n->_components) c->EndLife();
        n->EndLife();
    }
}

void Scene::DestroyComponentNow(Component& component) {
    component.Deactivate();
    if (component._awoken && !component._destroyed) {
        component._destroyed = true;
        component.OnDestroy();
    }
    component._destroyed = true;
    component.EndLife();
    auto& list = component._owner->_components;
    // Frees the component, so the reference must not be used after this.
    std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void Scene::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is pending.
    while (!_pendingComponents.empty() || !_pendingObjects.empty()) {
        // The batch is moved out first, because OnDestroy may append to the pending list while
        // this one is walked.
        auto components = std::move(_pendingComponents);
        _pendingComponents.clear();
        for (const auto& h : components) {
            // Reads empty when the component was already destroyed by other means since the
            // request. Components go before objects, while the owners in this batch still exist.
            if (Component* c = h.Get()) DestroyComponentNow(*c);
        }
        auto objects = std::move(_pendingObjects);
        _pendingObjects.clear();
        for (auto& o : objects) DestroyTreeNow(*o);
        objects.clear();
    }
}

// --- the free functions

void Scene::RequestDestroy(SceneObject* object) {
    if (!object || object->_destroyRequested) return;
    if (!object->_parent && !object->_isSceneRoot) {
        Log::Error("Destroy: '" + object->Name() + "' is detached; it is freed by whoever owns it.");
        return;
    }
    Scene* scene = Scene::Current();
    std::vector<SceneObject*> nodes{object};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Flagging the whole subtree now makes Leaving hold for its components within the current
        // frame.
        nodes[i]->_destroyRequested = true;
        for (const auto& c : nodes[i]->_children) nodes.push_back(c.get());
    }
    // Detached at once, so path lookups stop finding the object although it lives until the flush.
    std::unique_ptr<SceneObject> owned = object->DetachFromParent();
    if (!owned) return;
    if (scene) {
        scene->ScheduleDestroy(std::move(owned));
    } else {
        // Without a scene there is no end of frame to wait for.
        Scene::DestroyTreeNow(*owned);
    }
}

void Scene::RequestDestroy(Component* component) {
    if (!component || component->_destroyRequested || component->_destroyed) return;
    if (component == &component->GetSceneObject().GetTransform()) {
        Log::Error("Destroy: a transform cannot be removed from its object.");
        return;
    }
    component->_destroyRequested = true;
    if (Scene* scene = Scene::Current()) {
        scene->ScheduleDestroy(*component);
    } else {
        DestroyNow(component);
    }
}

void Scene::DestroyNow(SceneObject* object) {
    if (!object) return;
    if (!object->_parent && !object->_isSceneRoot) {
        Log::Error("DestroyImmediate: '" + object->Name() + "' is detached; it is freed by whoever owns it.");
        return;
    }
    std::unique_ptr<SceneObject> owned = object->DetachFromParent();
    // The tree is freed on return, so pointers to it are invalid even for the caller.
    if (owned) Scene::DestroyTreeNow(*owned);
}

void Scene::DestroyNow(Component* component) {
    if (!component || component->_destroyed) return;
    if (component == &component->GetSceneObject().GetTransform()) {
        Log::Error("DestroyImmediate: a transform cannot be removed from its object.");
        return;
    }
    Scene::DestroyComponentNow(*component);
}

void Destroy(SceneObject* object) {
    Scene::RequestDestroy(object);
}
void Destroy(Component* component) {
    Scene::RequestDestroy(component);
}
void DestroyImmediate(SceneObject* object) {
    Scene::DestroyNow(object);
}
void DestroyImmediate(Component* component) {
    Scene::DestroyNow(component);
}

}  // namespace engine
