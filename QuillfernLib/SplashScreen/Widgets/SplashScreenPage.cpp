/*
 * Applies the fade value to the panel's opacity and releases the background picture when the
 * splash screen ends.
 */
#include "QuillfernLib/SplashScreen/Widgets/SplashScreenPage.h"

#include "engine/resources/Resources.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UITexture.h"

namespace QuillfernLib::SplashScreen {

void SplashScreenPage::Awake() {
    _panel = engine::Handle<engine::UIPanel>(GetComponent<engine::UIPanel>());
    AnimationTick
        .Subscribe([this](float v) {
            if (auto* panel = _panel.Get()) panel->SetAlpha(v);
        })
        .Forever();
}

void SplashScreenPage::FinalizeSpalsh() {
    if (auto* background = Background.Get()) {
        std::shared_ptr<engine::Texture> texture = background->MainTexture();
        // The widget lets go of the texture before it is unloaded, so it does not keep pointing at
        // a released picture; the local pointer keeps the texture reachable in between.
        background->SetMainTexture(nullptr);
        if (texture) engine::Resources::UnloadAsset(texture);
    }
    // Comes last because the base destroys the object that owns this component.
    SplashScreenPageBase::FinalizeSpalsh();
}

}  // namespace QuillfernLib::SplashScreen
