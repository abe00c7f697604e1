#include "game/Scenes/GameScene.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "game/Pages/PlainPage.h"
#include "game/Scripts/Application.h"

namespace game::Scenes {

namespace {

engine::SceneObject& AddPage(engine::SceneObject& root, const char* name, int depth) {
    engine::SceneObject& page = engine::SceneObject::Create(name, &root);
    page.AddComponent<engine::UIPanel>().SetDepth(depth);
    page.AddComponent<PlainPage>();
    return page;
}

}  // namespace

std::unique_ptr<engine::SceneObject> BuildGame(const GameSceneOptions& options) {
    auto root = engine::SceneObject::CreateDetached("Root");
    root->AddComponent<engine::UIRoot>();
    auto& app = root->AddComponent<Application>();
    app.ShortName = "shapes";
    app.BuildName = "linux";
    app.ShowSplashScreen = options.showSplashScreen && app.SplashScreenTemplate != nullptr;

    engine::SceneObject& camera = engine::SceneObject::Create("Camera", root.get());
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::UICamera>();

    int depth = 1;
    for (const char* name :
         {"StartMenu", "SelectGame", "LearnGame", "SortGame", "IdentifyGame", "FindGame", "MemoryGame", "Rewards"}) {
        AddPage(*root, name, depth++);
    }
    app.SetStartPage(*root->Find("StartMenu"));
    return root;
}

}  // namespace game::Scenes
