/*
 * Turns a downward swipe into one lever pull. OnDrag feeds pointer positions to Drag, which
 * measures from the first one until Release forgets it. A pull sets _isAnimationStarted, which
 * blocks further pulls until the AnimationFinished message or Stop clears it.
 */
#include "game/Pages/LearnGame/RobotLever.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"

namespace game {

void RobotLever::Awake() {
    if (Application* app = Application::Game()) _mediaPlayer = app->AppMediaPlayer;
    if (!Animator)
        Animator = engine::Handle<engine::Animator>(GetSceneObject().GetComponent<engine::Animator>());
}

void RobotLever::Start() {
    _isAnimationStarted = false;
}

void RobotLever::OnPress(bool pressed) {
    if (!pressed) Release();
}

void RobotLever::OnDrag(engine::Vector2) {
    if (const engine::UIPointer* pointer = engine::UICamera::CurrentPointer()) Drag(pointer->position);
}

void RobotLever::Release() {
    _startSwipePosition.reset();
}

void RobotLever::Drag(const engine::Vector2& touch) {
    if (_isAnimationStarted) return;
    if (!_startSwipePosition) {
        _startSwipePosition = touch;
        return;
    }
    // Screen y grows upwards. From (100, 400) to (110, 360), down is 40 and sideways 10, so the
    // lever goes; at (150, 360) sideways is 50 and it does not.
    const float down = _startSwipePosition->y - touch.y;
    const float sideways = std::abs(touch.x - _startSwipePosition->x);
    if (down <= SwipeDistance || sideways >= down) return;
    // Forgotten before the shape check, so a swipe made during a shape drag cannot pull the lever
    // later; a new one has to travel the full distance again.
    _startSwipePosition.reset();
    if (GetActiveShape && GetActiveShape()) return;
    // Set before the callback, so a drag reported while it runs cannot start a second pull.
    _isAnimationStarted = true;
    if (_mediaPlayer) _mediaPlayer->PlaySound("SoundEffects/Learn/robot_lever", false);
    if (auto* animator = Animator.Get()) animator->SetTrigger("onPress");
    if (OnLeverPress) OnLeverPress();
}

void RobotLever::LeverPress() {
    if (OnLeverDown) OnLeverDown();
}

void RobotLever::AnimationFinished() {
    _isAnimationStarted = false;
}

void RobotLever::Stop() {
    _isAnimationStarted = false;
    engine::Log::Info("Stop lever animation");
    if (auto* animator = Animator.Get()) animator->SetTrigger("stop");
}

// The lever's clip reaches the two methods by name; other names go on to the base class.
bool RobotLever::HandleMessage(std::string_view name) {
    if (name == "LeverPress") {
        LeverPress();
        return true;
    }
    if (name == "AnimationFinished") {
        AnimationFinished();
        return true;
    }
    return Component::HandleMessage(name);
}

const engine::FieldTable& RobotLever::Fields() const {
    static const auto table = engine::FieldTable::Of<RobotLever>(&Component::Fields())
                                  .Add("IsAnimated", &RobotLever::IsAnimated)
                                  .Add("IsAnimationStarted", &RobotLever::_isAnimationStarted)
                                  .Add("Handle", &RobotLever::Handle);
    return table;
}

}  // namespace game
