#pragma once
// The settings panel of the widget toolkit: rows scaled to the panel's width in a scroll view that
// fills nine tenths of the screen height, every row dragging the list.

#include <memory>

#include "QuillfernLib/Settings/SettingsHelperBase.h"
#include "engine/core/Handle.h"
#include "engine/core/Prefab.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"

namespace QuillfernLib::Settings {

class SettingsHelper : public SettingsHelperBase {
  public:
    engine::Handle<engine::UIScrollView> ScrollView;
    engine::Handle<engine::UISprite> Background;
    std::shared_ptr<engine::Prefab> CheckboxTemplate;
    std::shared_ptr<engine::Prefab> SliderTemplate;
    std::shared_ptr<engine::Prefab> TitleTemplate;
    std::shared_ptr<engine::Prefab> RedirectTemplate;
    std::shared_ptr<engine::Prefab> RadioButtonsGroupTemplate;
    std::shared_ptr<engine::Prefab> ButtonSimpleTemplate;

  protected:
    void Awake() override;
    void Start() override;
    void InitComponent(engine::SceneObject& control) override;
};

}  // namespace QuillfernLib::Settings
