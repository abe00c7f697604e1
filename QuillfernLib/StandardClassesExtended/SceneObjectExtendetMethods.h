#pragma once
// Attaching children made from templates, and removing children.

#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"

namespace QuillfernLib::StandardClassesExtended {

class SceneObjectExtendetMethods {
  public:
    // A copy of the template under `parent`, at local position zero, no rotation, scale one, on the
    // parent's layer. Without a parent the copy stays a root of the scene.
    static engine::SceneObject* AddChild(engine::SceneObject* parent, const engine::Prefab* templateObject,
                                         bool worldPositionStays = false);
    static engine::SceneObject* AddChild(engine::SceneObject* parent, const engine::Prefab& templateObject,
                                         bool worldPositionStays = false) {
        return AddChild(parent, &templateObject, worldPositionStays);
    }

    // The same, returning the copy's component that corresponds to the template's.
    template <class T>
    static T* AddChildByComponent(engine::SceneObject* parent,
                                  const engine::ComponentTemplate<T>& templateComponent,
                                  bool worldPositionStays = false) {
        engine::SceneObject* copy = AddChild(parent, templateComponent.prefab.get(), worldPositionStays);
        return copy ? templateComponent.Find(*copy) : nullptr;
    }

    // Destroys the first direct child of `root` that is `child`; anything else is left alone.
    static void Remove(engine::SceneObject* root, engine::SceneObject* child);
    // Leaves `obj` childless at once (the children are detached now and freed at the end of the frame).
    static void RemoveAllChild(engine::SceneObject* obj);

  private:
    static void Destroy(engine::SceneObject* obj);
};

}  // namespace QuillfernLib::StandardClassesExtended
