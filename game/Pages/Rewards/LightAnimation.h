#pragma once
// The light behind the gift box: "light anim" while the box is shown, trigger "final" to fade it.
// Its animator rests (disabled) whenever the light is switched on, until ShowLightAnimation. The
// fading clip calls "OnAnimationFinished" at its end.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}

namespace game {

class LightAnimation : public engine::Component {
  public:
    // Called when the light has faded; the rewards page leaves it empty.
    std::function<void()> AnimationFinish;

    void ShowLightAnimation();
    void HideLightAnimation();

    engine::Animator* GetAnimator() const { return _animator.Get(); }

    bool HandleMessage(std::string_view name) override;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void OnAnimationFinished();

    engine::Handle<engine::Animator> _animator;
};

}  // namespace game
