#pragma once

#include "QuillfernLib/SplashScreen/SplashScreenPageBase.h"
#include "engine/core/Handle.h"

namespace engine {
class UITexture;
class UIPanel;
}  // namespace engine

namespace QuillfernLib::SplashScreen {

// The splash picture on a panel that fades out with the splash value.
class SplashScreenPage : public SplashScreenPageBase {
  public:
    engine::Handle<engine::UITexture> Background;
    engine::Handle<engine::UITexture> LoadingTexture;

  protected:
    void Awake() override;
    void FinalizeSpalsh() override;

  private:
    engine::Handle<engine::UIPanel> _panel;
};

}  // namespace QuillfernLib::SplashScreen
