/*
 * Counts drawn frames from each enable and runs the callback from the first Update that sees one.
 */
#include "QuillfernLib/Loading/Widgets/LoadingPageSplashScreen.h"

#include "engine/render/FrameEvents.h"

namespace QuillfernLib::Loading {

void LoadingPageSplashScreen::OnEnable() {
    _renderCount = 0;
    _updateCount = 0;
    _drawnSubscription = engine::FrameEvents::Drawn().Subscribe([this] { OnFrameDrawn(); });
}

void LoadingPageSplashScreen::OnDisable() {
    _drawnSubscription.Reset();
}

void LoadingPageSplashScreen::OnFrameDrawn() {
    if (_renderCount != -1) ++_renderCount;
}

void LoadingPageSplashScreen::Update() {
    if (_updateCount == -1) return;
    ++_updateCount;
    if (_updateCount > 0 && _renderCount > 0) {
        // Both counters are retired before the call, so a callback that re-enables the overlay
        // keeps the fresh zeros OnEnable writes.
        _renderCount = -1;
        _updateCount = -1;
        if (OnRenderFirstly) OnRenderFirstly();
    }
}

}  // namespace QuillfernLib::Loading
