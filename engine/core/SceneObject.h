#pragma once
// A node of the scene: name, active flag, layer, transform, ordered children and components.
//
// Objects live either in the scene (under one of its roots) or detached (being built, or kept as a
// prefab's specimen). Only objects in the scene can be active in the hierarchy, so components added
// while building a detached tree wake together when the tree is attached.
//
// A parent owns its children and components. Destroy() detaches an object from its parent at once and
// frees it at the end of the frame; Handles to it read as empty from then on.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Component;
class Transform;
class Scene;
class Prefab;

class SceneObject : public Trackable {
  public:
    // A new object in the current scene: under `parent`, or a new root when parent is null.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    // A new object outside the scene, owned by the caller until attached with SetParent or AddRoot.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name);
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // --- Activation
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsDestroyRequested() const { return _destroyRequested; }
    // True while under a root of the scene (not detached, not destroyed).
    bool IsInScene() const;

    // --- Hierarchy
    Transform& GetTransform() const { return *_transform; }
    SceneObject* Parent() const { return _parent; }
    SceneObject& Root();
    int ChildCount() const { return static_cast<int>(_children.size()); }
    SceneObject* GetChild(int index) const;
    std::vector<SceneObject*> Children() const;
    // Direct child with that name, or a path of names separated by "/" ("Buttons/Play").
    SceneObject* Find(std::string_view path) const;
    // First object named `name` anywhere below (depth first, in child order).
    SceneObject* FindInDescendants(std::string_view name) const;
    bool IsChildOf(const SceneObject& ancestor) const;
    // "Root/SelectGame/Buttons/MemoryButton"
    std::string Path() const;

    // Moves this object under `parent` (null: becomes a scene root). With worldPositionStays the world
    // position, rotation and scale are kept; otherwise the local ones.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    // Attaches a detached tree under this object, keeping its local transform. Returns the child.
    SceneObject& AddChild(std::unique_ptr<SceneObject> child);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // --- Components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentGone(*c)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentGone(*c)) out.push_back(t);
        }
        return out;
    }
    // This object first, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && IsInScene()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : _children) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->_parent) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Calls HandleMessage(name) on every live component; returns true if one handled it.
    bool SendMessage(std::string_view name);

    // The prefab this object was instantiated from, if any.
    const std::shared_ptr<const Prefab>& Origin() const { return _origin; }
    void SetOrigin(std::shared_ptr<const Prefab> prefab) { _origin = std::move(prefab); }

  private:
    friend class Scene;
    friend class Component;
    friend class Transform;

    explicit SceneObject(std::string name);

    void AttachComponent(std::unique_ptr<Component> component);
    static bool ComponentGone(const Component& c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !_activeInHierarchy && IsInScene()) return;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !ComponentGone(*c)) out.push_back(t);
        }
        for (const auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
    }

    // Recomputes active-in-hierarchy for this subtree and runs the enable/disable callbacks.
    void RefreshActivation();
    bool ComputeActiveInHierarchy() const;
    std::unique_ptr<SceneObject> DetachFromParent();

    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isSceneRoot = false;
    bool _destroyRequested = false;
    SceneObject* _parent = nullptr;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::shared_ptr<const Prefab> _origin;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
