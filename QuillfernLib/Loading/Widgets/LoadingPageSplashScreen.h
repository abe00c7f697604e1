/*
 * Declares an overlay that waits for a drawn frame before running its stored callback.
 */
#pragma once

#include "QuillfernLib/Loading/LoadingPageSplashScreenBase.h"
#include "engine/core/Event.h"

namespace QuillfernLib::Loading {

class LoadingPageSplashScreen : public LoadingPageSplashScreenBase {
  public:
    // Set by navigation before each activation; not cleared after it ran.
    std::function<void()> OnRenderFirstly;

    void Init() override {}
    void SetOnRenderFirstly(std::function<void()> callback) override {
        OnRenderFirstly = std::move(callback);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnFrameDrawn();
    // In both counters -1 means this activation's callback is done.
    int _renderCount = 0;
    int _updateCount = 0;
    // Held between OnEnable and OnDisable, since its handler captures this.
    engine::Subscription _drawnSubscription;
};

}  // namespace QuillfernLib::Loading
