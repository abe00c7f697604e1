/*
 * Assembles the whole game as one detached object tree and hands its ownership to the caller. The
 * root gets its UI and Application components first, then a camera, the shared templates and
 * settings, and one child object per page, filled in by that page's builder. Builders receive the
 * same Application, so its settings are in place before the first page is built; links between
 * pages follow last.
 */
#include "game/Scenes/GameScene.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "game/Scenes/ChildLockTemplate.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scenes/PageResources.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/StreamingAssetsHelper.h"

namespace game::Scenes {

std::unique_ptr<engine::SceneObject> BuildGame(const GameSceneOptions& options) {
    auto root = engine::SceneObject::CreateDetached("Root");
    root->AddComponent<engine::UIRoot>();
    auto& app = root->AddComponent<Application>();
    app.ShortName = "shapes";
    app.BuildName = "linux";

    engine::SceneObject& camera = engine::SceneObject::Create("Camera", root.get());
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::UICamera>();

    BuildTemplates(app);
    // Pages slide sideways unless a button asks for the loading overlay; pictures come from the
    // resources folder (or as the load type says); locked buttons show the balloon.
    app.LoadTypeBase = QuillfernLib::Application::LoadPage::Scrolling;
    app.LoadType = options.loadType;
    root->AddComponent<StreamingAssetsHelper>();
    app.ChildLockTemplate = ChildLockBalloonTemplate();
    app.MoreGamesTemplate = MoreGamesListTemplate();
    // True only if the option is on and a splash template is already set here; one assigned later
    // would not turn it on.
    app.ShowSplashScreen = options.showSplashScreen && app.SplashScreenTemplate != nullptr;

    using Builder = void (*)(engine::SceneObject&, Application&);
    struct PageEntry {
        const char* name;
        Builder build;
    };
    const PageEntry pages[] = {
        {"StartMenu", BuildStartMenuPage},       {"SelectGame", BuildSelectGamePage},
        {"LearnGame", BuildLearnGamePage},       {"SortGame", BuildSortGamePage},
        {"IdentifyGame", BuildIdentifyGamePage}, {"FindGame", BuildFindGamePage},
        {"MemoryGame", BuildMemoryGamePage},     {"Rewards", BuildRewardsPage},
        {"NextStep", BuildNextStepPage},         {"MoreGames", BuildMoreGamesPage},
    };
    // Table order sets the panel depths: StartMenu gets 1 and MoreGames 10, so inserting a row
    // raises every page after it.
    int depth = 1;
    for (const auto& entry : pages) {
        engine::SceneObject& page = engine::SceneObject::Create(entry.name, root.get());
        page.AddComponent<engine::UIPanel>().SetDepth(depth++);
        entry.build(page, app);
    }
    // These take the root, so they run after the loop, when all ten pages exist under it.
    ConnectStartMenu(*root);
    ConnectStartMenuLinks(*root);
    ConnectPages(*root, app);
    UsePageResourceSettings(*root);
    // The name must match the table's entry, because the result of Find is dereferenced directly.
    app.SetStartPage(*root->Find("StartMenu"));
    return root;
}

}  // namespace game::Scenes
