/*
 * Keeps the tree of scene objects: who owns whom, which objects are active and in which order
 * siblings stand. Ownership lies in the parent's _children, or in the scene's _roots for a root,
 * while _parent is a plain back pointer, so a move has to change both. SetActive, SetParent and
 * AddChild end in RefreshActivation, which compares the cached _activeInHierarchy with a fresh
 * result and passes a difference down to components and children. Lookups walk the same vectors
 * and hand out pointers that do not own.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

// The transform goes in first, so _transform is set for the object's whole life. A new object is
// not active in the hierarchy, so nothing has to be activated here.
SceneObject::SceneObject(std::string name) : _name(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->_owner = this;
    // Taken before the move on the next line, which empties t.
    _transform = t.get();
    _components.push_back(std::move(t));
}

SceneObject::~SceneObject() = default;

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    auto obj = CreateDetached(std::move(name));
    if (parent) return parent->AddChild(std::move(obj));
    Scene* scene = Scene::Current();
    if (!scene) {
        Log::Error("SceneObject::Create: there is no scene; the object is kept detached and leaks.");
        // Giving up ownership keeps the returned reference valid; letting obj go out of scope
        // would delete the object behind it.
        return *obj.release();
    }
    return scene->AddRoot(std::move(obj));
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name) {
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
}

bool SceneObject::IsInScene() const {
    const SceneObject* o = this;
    while (o->_parent) o = o->_parent;
    // The topmost ancestor decides: in a detached tree it has no parent and is not marked as a
    // scene root.
    return o->_isSceneRoot;
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->_parent) o = o->_parent;
    return *o;
}

// Reads the parent's cached flag instead of walking up, so a parent must be refreshed before its
// children. An object that is active itself under an inactive parent gives false.
bool SceneObject::ComputeActiveInHierarchy() const {
    if (!_activeSelf) return false;
    if (_parent) return _parent->_activeInHierarchy;
    return _isSceneRoot;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActivation();
}

// Works from the top down: own flag, then components, then children, which read the flag just set.
// When the result has not changed, the subtree is left alone and no callback runs.
void SceneObject::RefreshActivation() {
    const bool now = ComputeActiveInHierarchy();
    if (now == _activeInHierarchy) return;
    // Written before the callbacks run, so that they, and any nested call, see the new state.
    _activeInHierarchy = now;

    // Callbacks may add components or children, or change activation again: walk over snapshots and
    // stop as soon as the state no longer holds.
    std::vector<Handle<Component>> comps;
    comps.reserve(_components.size());
    for (const auto& c : _components) comps.emplace_back(c.get());
    for (const auto& h : comps) {
        if (_activeInHierarchy != now) break;
        Component* c = h.Get();
        // An earlier callback may have destroyed this component, or it may no longer belong to
        // this object.
        if (!c || c->_owner != this) continue;
        if (now) {
            c->Activate();
        } else {
            c->Deactivate();
        }
    }
    std::vector<Handle<SceneObject>> kids;
    kids.reserve(_children.size());
    for (const auto& c : _children) kids.emplace_back(c.get());
    for (const auto& h : kids) {
        SceneObject* child = h.Get();
        // Needs no test of `now`: each child recomputes from the flag as it stands, even if a
        // callback has changed it meanwhile.
        if (child && child->_parent == this) child->RefreshActivation();
    }
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<std::size_t>(index)].get();
}

// The result is a copy, so a caller may reparent or reorder children while looping over it.
std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> out;
    out.reserve(_children.size());
    for (const auto& c : _children) out.push_back(c.get());
    return out;
}

// Follows the first child with each name and does not go back to try a second one of the same
// name. Empty parts are skipped, so "Buttons//Play" equals "Buttons/Play", and an empty path
// returns this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& c : current->_children) {
            if (c->_name == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

SceneObject* SceneObject::FindInDescendants(std::string_view name) const {
    for (const auto& c : _children) {
        if (c->_name == name) return c.get();
        // The whole subtree of one child is searched before the next sibling, so a deep match
        // under the first child wins over the second child itself.
        if (SceneObject* found = c->FindInDescendants(name)) return found;
    }
    return nullptr;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    // Starts at the parent, so an object is not a child of itself; SetParent tests that case
    // separately.
    for (const SceneObject* o = _parent; o; o = o->_parent) {
        if (o == &ancestor) return true;
    }
    return false;
}

std::string SceneObject::Path() const {
    std::string path = _name;
    for (const SceneObject* o = _parent; o; o = o->_parent) path = o->_name + "/" + path;
    return path;
}

// Hands ownership to the caller, who must store it, since dropping the result deletes the object.
// _activeInHierarchy keeps its old value until the caller refreshes it.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
    auto& siblings = _parent ? _parent->_children : (Scene::Current() ? Scene::Current()->_roots : _children);
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            // Moved out before the erase, which would otherwise delete this object.
            std::unique_ptr<SceneObject> self = std::move(*it);
            siblings.erase(it);
            _parent = nullptr;
            _isSceneRoot = false;
            return self;
        }
    }
    return nullptr;
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    // A null _parent means either a root or a detached object; just the root is already in place.
    if (parent == _parent && (parent || _isSceneRoot)) return;
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        Log::Error("SetParent: '" + _name + "' cannot become a child of itself or of its own descendant.");
        return;
    }
    if (_destroyRequested) return;
    if (!_parent && !_isSceneRoot) {
        Log::Error("SetParent: '" + _name +
                   "' is detached and owned by its builder; attach it with AddChild.");
        return;
    }
    // World values come from the chain of ancestors, so they are read before the object leaves its
    // old parent.
    const Vector3 worldPos = _transform->Position();
    const Quaternion worldRot = _transform->Rotation();
    const Vector3 worldScale = _transform->LossyScale();

    std::unique_ptr<SceneObject> self = DetachFromParent();
    if (!self) return;
    if (parent) {
        parent->_children.push_back(std::move(self));
        _parent = parent;
    } else if (Scene* scene = Scene::Current()) {
        _isSceneRoot = true;
        scene->_roots.push_back(std::move(self));
    } else {
        Log::Error("SetParent: there is no scene to take '" + _name + "' as a root.");
        (void)self.release();
        return;
    }
    // The setters convert through the new parent, so _parent must already be set.
    if (worldPositionStays) {
        _transform->SetPosition(worldPos);
        _transform->SetRotation(worldRot);
        const Vector3 parentScale = _parent ? _parent->_transform->LossyScale() : Vector3(1.0f);
        // World scale is the product of the scales up the chain, so 6 under a parent of 2 gives a
        // local 3. A parent scale of 0 leaves the world value as it is.
        auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
        _transform->SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                                   safeDiv(worldScale.z, parentScale.z)});
    }
    // Last, so that callbacks see the final place and transform.
    RefreshActivation();
}

// The child must not be null. If this object is active in the hierarchy, the attached tree wakes
// before the call returns.
SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    SceneObject& ref = *child;
    child->_parent = this;
    child->_isSceneRoot = false;
    _children.push_back(std::move(child));
    ref.RefreshActivation();
    return ref;
}

int SceneObject::GetSiblingIndex() const {
    const auto* siblings =
        _parent ? &_parent->_children : (Scene::Current() ? &Scene::Current()->_roots : nullptr);
    if (!siblings) return 0;
    for (std::size_t i = 0; i < siblings->size(); ++i) {
        if ((*siblings)[i].get() == this) return static_cast<int>(i);
    }
    // Also 0 when the object is not in the list, which is why SetSiblingIndex checks the slot
    // again.
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* siblings = _parent ? &_parent->_children : (Scene::Current() ? &Scene::Current()->_roots : nullptr);
    if (!siblings || siblings->empty()) return;
    const int from = GetSiblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    if ((*siblings)[static_cast<std::size_t>(from)].get() != this || from == to) return;
    auto self = std::move((*siblings)[static_cast<std::size_t>(from)]);
    siblings->erase(siblings->begin() + from);
    // The index counts after the removal: moving A to 2 in A B C D leaves B C D, then gives B C A
    // D.
    siblings->insert(siblings->begin() + to, std::move(self));
}

void SceneObject::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex, which turns this index into the last slot.
    SetSiblingIndex(1 << 30);
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._owner = this;
    _components.push_back(std::move(component));
    // In an inactive object the component waits until RefreshActivation wakes it.
    if (_activeInHierarchy) c.Activate();
}

bool SceneObject::ComponentGone(const Component& c) {
    return c._destroyed;
}

bool SceneObject::SendMessage(std::string_view name) {
    bool handled = false;
    std::vector<Handle<Component>> comps;
    for (const auto& c : _components) comps.emplace_back(c.get());
    for (const auto& h : comps) {
        // HandleMessage stands before the ||, so later components still get the message after one
        // has handled it. Handles guard against a handler that destroys a component further on.
        if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) handled = c->HandleMessage(name) || handled;
    }
    return handled;
}

}  // namespace engine
