#pragma once
// Behaviour attached to a scene object.
//
// Callback order, for every component:
//   Awake        once, when its object is first active in the hierarchy (at once when added to an
//                active object; at the first activation for objects built or created inactive)
//   OnEnable     each time it becomes enabled and active in the hierarchy (right after Awake)
//   Start        once, before its first Update (and before its first FixedUpdate)
//   FixedUpdate  on every fixed step, Update on every frame, while enabled and active
//   OnDisable    each time it stops being enabled and active (deactivating any ancestor counts);
//                its frame routines stop here
//   OnDestroy    once, when it is destroyed (only if Awake ran)
//   OnApplicationFocus / OnApplicationPause   to enabled components when the window changes
//
// Components are owned by their scene object; keep Handle<T> to them, never raw pointers.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Handle.h"

namespace engine {

class SceneObject;
class Scene;
class Transform;

class Component : public Trackable {
  public:
    Component() = default;
    ~Component() override;

    SceneObject& GetSceneObject() const { return *_owner; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _live; }
    bool IsDestroyRequested() const { return _destroyRequested; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Runs the routine's first segment now; returns 0 (and logs) when this component is not active.
    CoroutineId StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // "Card" for game::Card.
    std::string TypeName() const;
    // Fields readable and writable by name; none unless the type lists some.
    virtual const FieldTable& Fields() const;
    // Called after a field was written by name (AssignField), so that a type can react to a value
    // that bypassed its setter (a label prints its new text).
    virtual void OnFieldWritten(std::string_view /*name*/) {}

    // Named callbacks (animation clip events, messages sent to an object). Returns true when handled.
    virtual bool HandleMessage(std::string_view name);

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

  private:
    friend class SceneObject;
    friend class Scene;

    void Activate();    // Awake if due, then OnEnable if enabled
    void Deactivate();  // OnDisable if live
    void RunStart();

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _live = false;  // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _destroyRequested = false;
    bool _destroyed = false;
    int _slot = -1;  // place in the scene's list of live components
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _owner->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _owner->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _owner->GetComponentInParent<T>();
}

template <class T>
T* FieldPointer(Component& component, std::string_view name) {
    const FieldInfo* f = component.Fields().Find(name);
    if (!f || f->type != std::type_index(typeid(T))) return nullptr;
    return static_cast<T*>(f->address(component));
}

}  // namespace engine
