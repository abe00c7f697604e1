// The templates the entry point holds: splash screen and loading overlay. Both fill every shape of
// screen and catch every touch while they are shown, so that nothing behind them reacts; the
// splash shows the start menu's title where the menu shows it, so the title stays put as it fades.
#include "QuillfernLib/Layout/Widgets/Scaler.h"
#include "QuillfernLib/Loading/Widgets/LoadingPageSplashScreen.h"
#include "QuillfernLib/SplashScreen/Widgets/SplashScreenPage.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIAnchor.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIStretch.h"
#include "engine/ui/UITexture.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scenes/PopUpTemplates.h"
#include "game/Scenes/SceneKit.h"
#include "game/Scenes/SettingsTemplates.h"
#include "game/Scripts/Application.h"

namespace game::Scenes {

namespace {

// Both covers sit above every page.
constexpr int kSplashDepth = 100;
constexpr int kLoadingDepth = 90;

// Larger than any screen: a cover's collider takes every touch wherever its page stands.
constexpr float kCoverColliderSize = 20000.0f;

// A cover's full-screen picture and its content, designed at 1920 x 1200 and scaled to fit.
engine::SceneObject& AddCoverLayout(engine::SceneObject& root, const std::string& background) {
    AddCollider(root, {kCoverColliderSize, kCoverColliderSize});
    engine::UITexture& picture = AddPicture(root, "Background", background, {0, 0}, 0);
    auto& fill = picture.GetSceneObject().AddComponent<engine::UIStretch>();
    fill.StretchStyle = engine::UIStretch::Style::FillKeepingRatio;
    fill.InitialSize = {1920.0f, 1200.0f};
    engine::SceneObject& content = AddObject(root, "Content");
    auto& fit = content.AddComponent<QuillfernLib::Layout::Scaler>();
    fit.IsUniform = true;
    fit.SourceSize = {1920.0f, 1200.0f};
    return content;
}

std::shared_ptr<engine::Prefab> SplashScreenTemplate() {
    return engine::Prefab::Make("Splash Screen", [](engine::SceneObject& root) {
        root.AddComponent<engine::UIPanel>().SetDepth(kSplashDepth);
        auto& splash = root.AddComponent<QuillfernLib::SplashScreen::SplashScreenPage>();
        engine::SceneObject& content = AddCoverLayout(root, "Art/Splash/splash");
        splash.Background =
            engine::Handle<engine::UITexture>(root.Find("Background")->GetComponent<engine::UITexture>());
        AddStartMenuTitle(content);
        splash.LoadingTexture = engine::Handle<engine::UITexture>(
            AddPicture(content, "Caption", "Art/Splash/loading_caption", {0, -430}, 1));
    });
}

std::shared_ptr<engine::Prefab> LoadingTemplate() {
    return engine::Prefab::Make("Loading", [](engine::SceneObject& root) {
        root.SetActive(false);  // navigation shows it when a move needs it
        root.AddComponent<engine::UIPanel>().SetDepth(kLoadingDepth);
        root.AddComponent<QuillfernLib::Loading::LoadingPageSplashScreen>();
        engine::SceneObject& content = AddCoverLayout(root, "Art/Loading/background");
        AddPicture(content, "Caption", "Art/Loading/caption", {0, -430}, 1);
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
