// The templates the entry point holds: splash screen and loading overlay.
#include "QuillfernLib/Loading/Widgets/LoadingPageSplashScreen.h"
#include "QuillfernLib/SplashScreen/Widgets/SplashScreenPage.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scenes/PopUpTemplates.h"
#include "game/Scenes/SettingsTemplates.h"
#include "game/Scenes/SceneKit.h"
#include "game/Scripts/Application.h"

namespace game::Scenes {

namespace {

// Both covers sit above every page.
constexpr int kSplashDepth = 100;
constexpr int kLoadingDepth = 90;

std::shared_ptr<engine::Prefab> SplashScreenTemplate() {
    return engine::Prefab::Make("Splash Screen", [](engine::SceneObject& root) {
        root.AddComponent<engine::UIPanel>().SetDepth(kSplashDepth);
        auto& splash = root.AddComponent<QuillfernLib::SplashScreen::SplashScreenPage>();
        splash.Background = engine::Handle<engine::UITexture>(AddPicture(root, "Background", "Art/Splash/splash", {0, 0}, 0));
        splash.LoadingTexture =
            engine::Handle<engine::UITexture>(AddPicture(root, "Caption", "Art/Splash/loading_caption", {0, -430}, 1));
    });
}

std::shared_ptr<engine::Prefab> LoadingTemplate() {
    return engine::Prefab::Make("Loading", [](engine::SceneObject& root) {
        root.SetActive(false);  // navigation shows it when a move needs it
        root.AddComponent<engine::UIPanel>().SetDepth(kLoadingDepth);
        root.AddComponent<QuillfernLib::Loading::LoadingPageSplashScreen>();
        AddPicture(root, "Background", "Art/Loading/background", {0, 0}, 0);
        AddPicture(root, "Caption", "Art/Loading/caption", {0, -430}, 1);
    });
}

}  // namespace

void BuildTemplates(Application& app) {
    app.SplashScreenTemplate = SplashScreenTemplate();
    app.LoadingSplashScreenTemplate = LoadingTemplate();
    BuildPopUpTemplates(app);
    app.SettingsTemplate = SettingsPanelTemplate();
}

}  // namespace game::Scenes
