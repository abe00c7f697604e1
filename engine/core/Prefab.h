#pragma once
// Templates: named builders of fresh hierarchies.
//
// A prefab builds a detached tree; Instantiate attaches it, so all its components wake together with
// the fields the builder set. A prefab keeps one built specimen outside the scene for inspection
// (its type, layer, active state, the size of a widget in it); the specimen never wakes.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"

namespace engine {

class Prefab : public std::enable_shared_from_this<Prefab> {
  public:
    using Builder = std::function<void(SceneObject& root)>;

    static std::shared_ptr<Prefab> Make(std::string name, Builder builder);

    const std::string& Name() const { return _name; }
    // Built on first use and kept; never part of the scene.
    SceneObject& Specimen() const;
    // A fresh detached copy, not yet in the scene.
    std::unique_ptr<SceneObject> Build() const;

  private:
    Prefab(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}
    std::string _name;
    Builder _builder;
    mutable std::unique_ptr<SceneObject> _specimen;
};

// A template seen through one of its components: fields such as a card template that the code reads
// as the component it wants from each copy.
template <class T>
struct ComponentTemplate {
    std::shared_ptr<const Prefab> prefab;

    explicit operator bool() const { return prefab != nullptr; }
    // The component on the specimen, for inspection only.
    T* Specimen() const {
        return prefab ? prefab->Specimen().template GetComponentInChildren<T>(true) : nullptr;
    }
    // The corresponding component of a fresh copy.
    T* Find(SceneObject& copy) const { return copy.GetComponentInChildren<T>(true); }
};

// A copy of the prefab under `parent` (a new scene root when parent is null), keeping the local
// transform the builder gave it.
SceneObject& Instantiate(const Prefab& prefab, SceneObject* parent = nullptr);
// A copy of a live object: rebuilds the prefab it came from. Returns null (and logs) for objects that
// were not made from a prefab.
SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);

}  // namespace engine
