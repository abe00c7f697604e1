#pragma once
// The gift box: drops in ("Box anim"), waits for the tap, opens ("tapped") and lets the toy out.
//
// Its animator rests (disabled) whenever the box is switched on, until ShowBoxAnimation. The box's
// clips call back at their key frames: "OnBoxShown" when it has landed, "OnShowRewardItem" when the
// toy is out of the box, "OnAnimationFinish" when the opening is over.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class UIAtlas;
class UISprite;
}  // namespace engine
namespace QuillfernLib::Pages {
class UIButtonSimple;
}

namespace game {

class MediaPlayer;

class BoxAnimation : public engine::Component {
  public:
    // --- scene values
    // Where the toy sits inside the box.
    engine::Handle<engine::UISprite> RewardView;
    // The tap on the box; its object carries the box collider.
    engine::Handle<QuillfernLib::Pages::UIButtonSimple> ButtonSimple;
    // The sprites that make up the box; SetAtlas changes their look.
    std::vector<engine::Handle<engine::UISprite>> ViewComponents;

    // --- set by the page
    std::function<void()> BoxAnimationFinish;
    std::function<void()> ShowRewardItem;
    std::function<void()> BoxShown;

    // Starts the drop-in: the animator from "Box anim", the tap area on, the appearing sound.
    void ShowBoxAnimation();
    // The tap: the tap area off, the trigger "tapped", the opening sound.
    void OpenBoxAnimation();
    void SetAtlas(const std::shared_ptr<engine::UIAtlas>& atlas);

    engine::Animator* GetAnimator() const { return _animator.Get(); }
    // The box is on screen and can be tapped.
    bool IsTappable() const;

    bool HandleMessage(std::string_view name) override;
    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void OnBoxShown();
    void OnShowRewardItem();
    void OnAnimationFinish();

    engine::Handle<engine::Animator> _animator;
    game::MediaPlayer* _mediaPlayer = nullptr;
};

}  // namespace game
