#include "game/Pages/LearnGame/LearnPictures.h"

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UITexture.h"

namespace game::LearnPictures {

namespace {
QuillfernLib::ResourcesLoader::ResourcesLoaderBase* Loader() {
    return QuillfernLib::Application::EntryPointBase::ResourcesLoader;
}

bool IsWithin(const engine::SceneObject& object, const engine::SceneObject* owner) {
    if (!owner) return false;
    for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (&t->GetSceneObject() == owner) return true;
    }
    return false;
}

bool ShownElsewhere(const engine::UITexture& view, const engine::SceneObject* owner) {
    for (const engine::UIWidget* widget : engine::UIWidget::All()) {
        const auto* other = dynamic_cast<const engine::UITexture*>(widget);
        if (!other || other == &view || other->MainTexture() != view.MainTexture()) continue;
        if (!IsWithin(other->GetSceneObject(), owner)) return true;
    }
    return false;
}
}  // namespace

void Unload(engine::UITexture* view, const engine::SceneObject* owner) {
    if (!view || !view->MainTexture()) return;
    // Unloading empties the picture for everyone who holds it: a picture that another widget still
    // shows (a parked box with the same shadow, another piece of the same shape) is only let go.
    if (!ShownElsewhere(*view, owner)) {
        if (auto* loader = Loader()) loader->Unload(view->MainTexture());
    }
    view->SetMainTexture(nullptr);
}

void Replace(engine::UITexture* view, const std::string& path) {
    if (!view) return;
    Unload(view);
    auto* loader = Loader();
    view->SetMainTexture(loader ? loader->Load<engine::Texture2D>(path) : nullptr);
}

}  // namespace game::LearnPictures
