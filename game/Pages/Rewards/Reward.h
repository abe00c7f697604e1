#pragma once
// One toy of the rewards room: tapped, it plays its sound and its "play" animation; earned, it flies
// home from the gift box along the page's curve and lands with a sound, its shadow fading in.
//
// Animator: state "Idle", trigger "play"; the play animation ends with the clip event
// "OnAnimationFinish". While a toy flies or plays, its sprites are drawn 300 above their depths.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

namespace engine {
class Animator;
class BoxCollider;
class Transform;
class UISprite;
}  // namespace engine
namespace QuillfernLib::Animations {
class Storyboard;
}
namespace QuillfernLib::Pages {
class UIButtonSimple;
}

namespace game {

class MediaPlayer;

class Reward : public engine::Component {
  public:
    // Sprites drawn this much above their own depth while the toy is in front of everything.
    static constexpr int RaisedDepth = 300;

    // --- scene values
    engine::Handle<engine::BoxCollider> BoxCollider;
    engine::Handle<QuillfernLib::Pages::UIButtonSimple> ButtonSimple;
    engine::Handle<engine::UISprite> Shadow;
    // The file name of the toy's sound below "SoundEffects/Toys/".
    std::string SoundEffectFileName;

    // --- set by the page
    engine::AnimationCurve MoveToTargetPositionCurve;
    std::function<void()> OnItemAnimationStart;

    // The toy's home, taken at creation.
    engine::Vector3 StartLocalPosition{0.0f};
    // The play animation runs.
    bool IsAnimationStart = false;

    // Flies from `fromTransform`'s world position home in 0.75 s, then calls `callback`.
    void Animate(const engine::Transform& fromTransform, std::function<void()> callback);
    // Places the toy at a world position and shows it.
    void Show(const engine::Vector3& position);
    // Shows or hides the toy together with its animator, its tap area and its shadow.
    void UpdatedActiv(bool isActive);
    void StopAnimation();
    // Every sprite of the toy to its depth at creation + RaisedDepth.
    void MoveUp();

    bool IsFlying() const { return static_cast<bool>(_storyboard); }
    engine::Animator* GetAnimator() const { return _animator.Get(); }

    bool HandleMessage(std::string_view name) override;
    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

  private:
    void MoveNormal();
    void ShowActionAnimation();
    void OnAnimationFinish();
    void SetDepths(int raise);

    engine::Handle<engine::Animator> _animator;
    engine::Handle<QuillfernLib::Animations::Storyboard> _storyboard;
    // Every sprite of the toy, inactive ones included, with its depth at creation.
    std::vector<std::pair<engine::Handle<engine::UISprite>, int>> _defaultDepth;
    game::MediaPlayer* _mediaPlayer = nullptr;
    engine::Subscriptions _subscriptions;
};

}  // namespace game
