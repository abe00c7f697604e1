/*
 * Creates scene objects from templates and removes them again. A copy is fully prepared while this
 * code still owns it, then ownership passes to the parent or to the current scene, and callers get
 * a plain pointer they must not free. Both removal methods go through the private Destroy, which
 * picks the way of destruction by whether the application is playing.
 */
#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"

#include "engine/core/Destroy.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"

namespace QuillfernLib::StandardClassesExtended {

engine::SceneObject* SceneObjectExtendetMethods::AddChild(engine::SceneObject* parent,
                                                          const engine::Prefab* templateObject,
                                                          bool /*worldPositionStays*/) {
    if (!templateObject) return nullptr;
    // The placement is reset whatever worldPositionStays says; building it before attaching lets the
    // copy's components wake already in place.
    std::unique_ptr<engine::SceneObject> copy = templateObject->Build();
    copy->GetTransform().SetLocalPosition({0, 0, 0});
    copy->GetTransform().SetLocalRotation(engine::QuaternionIdentity());
    copy->GetTransform().SetLocalScale({1, 1, 1});
    if (!parent) {
        engine::Scene* scene = engine::Scene::Current();
        // With no current scene nobody takes the copy, so it is freed on return and the caller
        // gets null.
        return scene ? &scene->AddRoot(std::move(copy)) : nullptr;
    }
    // Set before attaching, for the same reason as the placement: the components wake on the right
    // layer.
    copy->SetLayer(parent->Layer());
    return &parent->AddChild(std::move(copy));
}

void SceneObjectExtendetMethods::Remove(engine::SceneObject* root, engine::SceneObject* child) {
    if (!root) return;
    for (int i = 0; i < root->ChildCount(); ++i) {
        // Compares object identity among direct children only, so a grandchild is not found.
        if (root->GetChild(i) == child) {
            Destroy(child);
            return;
        }
    }
}

void SceneObjectExtendetMethods::RemoveAllChild(engine::SceneObject* obj) {
    // The loop below always takes child 0 and ends only because each destruction detaches the
    // child at once; a delayed detach would make it spin forever.
    if (!obj) return;
    while (obj->ChildCount() > 0) Destroy(obj->GetChild(0));
}

void SceneObjectExtendetMethods::Destroy(engine::SceneObject* obj) {
    if (!obj) return;
    if (!engine::Application::isPlaying()) {
        engine::DestroyImmediate(obj);
        return;
    }
    // Destroy detaches at once and frees at the end of the frame.
    engine::Destroy(obj);
}

}  // namespace QuillfernLib::StandardClassesExtended
