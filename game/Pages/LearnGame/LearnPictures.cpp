#include "game/Pages/LearnGame/LearnPictures.h"

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UITexture.h"

namespace game::LearnPictures {

namespace {
QuillfernLib::ResourcesLoader::ResourcesLoaderBase* Loader() {
    return QuillfernLib::Application::EntryPointBase::ResourcesLoader;
}
}  // namespace

void Unload(engine::UITexture* view) {
    if (!view || !view->MainTexture()) return;
    if (auto* loader = Loader()) loader->Unload(view->MainTexture());
    view->SetMainTexture(nullptr);
}

void Replace(engine::UITexture* view, const std::string& path) {
    if (!view) return;
    Unload(view);
    auto* loader = Loader();
    view->SetMainTexture(loader ? loader->Load<engine::Texture2D>(path) : nullptr);
}

}  // namespace game::LearnPictures
