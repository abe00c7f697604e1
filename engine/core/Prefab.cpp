/*
 * Runs a stored builder on a fresh detached root and hands the result to a parent or to the
 * current scene, where it becomes active. Each built copy keeps a link to its prefab, and copying
 * a live object means following that link and building anew, so changes made to the original since
 * then are not carried over.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

std::shared_ptr<Prefab> Prefab::Make(std::string name, Builder builder) {
    return std::shared_ptr<Prefab>(new Prefab(std::move(name), std::move(builder)));
}

std::unique_ptr<SceneObject> Prefab::Build() const {
    auto root = SceneObject::CreateDetached(_name);
    if (_builder) _builder(*root);
    // shared_from_this needs a shared_ptr that already owns the prefab; the private constructor
    // leaves Make as the way to get one.
    root->SetOrigin(shared_from_this());
    return root;
}

SceneObject& Prefab::Specimen() const {
    if (!_specimen) {
        // No origin link: the prefab owns its specimen, and a link back would keep both alive.
        _specimen = SceneObject::CreateDetached(_name);
        if (_builder) _builder(*_specimen);
    }
    return *_specimen;
}

SceneObject& Instantiate(const Prefab& prefab, SceneObject* parent) {
    auto copy = prefab.Build();
    if (parent) return parent->AddChild(std::move(copy));
    Scene* scene = Scene::Current();
    if (!scene) {
        Log::Error("Instantiate: there is no scene for '" + prefab.Name() + "'.");
        return *copy.release();
    }
    return scene->AddRoot(std::move(copy));
}

SceneObject* Instantiate(const SceneObject& original, SceneObject* parent) {
    if (!original.Origin()) {
        Log::Error("Instantiate: '" + original.Name() +
                   "' was not made from a template and cannot be copied.");
        return nullptr;
    }
    return &Instantiate(*original.Origin(), parent);
}

}  // namespace engine
