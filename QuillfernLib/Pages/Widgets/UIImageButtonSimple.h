#pragma once
// The image button on the widget toolkit: swaps the sprite of the sprite widget on its own object.
// A button never stays in its pressed picture: disabling it, or the application resuming from a
// pause, shows the normal one.

#include <memory>

#include "QuillfernLib/Pages/UIImageButtonSimpleBase.h"
#include "engine/core/Handle.h"
#include "engine/ui/IUIEventHandler.h"

namespace engine {
class UIAtlas;
class UISprite;
}  // namespace engine

namespace QuillfernLib::Pages {

class UIImageButtonSimple : public UIImageButtonSimpleBase, public engine::IUIEventHandler {
  public:
    // The sprite widget's atlas, taken on the first frame.
    std::shared_ptr<engine::UIAtlas> Atlas;
    engine::Handle<engine::UISprite> TargetUiSprite;

    // The toolkit's press notification as well.
    void OnPress(bool pressed) override;

    const engine::FieldTable& Fields() const override;

  protected:
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace QuillfernLib::Pages
