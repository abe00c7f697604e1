/*
 * Passes the robot's moods to the animator as parameters, skipping them when there is no animator.
 * LipsingAnimation also starts a one-shot timer, whose tick calls Stop to end the lip movement.
 */
#include "game/Pages/LearnGame/RobotHead.h"

#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"

namespace game {

using QuillfernLib::Timer::DispatcherTimer;

void RobotHead::Awake() {
    if (!Animator)
        Animator = engine::Handle<engine::Animator>(GetSceneObject().GetComponent<engine::Animator>());
}

void RobotHead::LoaderAnimation(bool isPlay) {
    if (auto* animator = Animator.Get()) animator->SetBool("loader", isPlay);
}

void RobotHead::LeverAnimation() {
    if (auto* animator = Animator.Get()) animator->SetTrigger("lever");
}

void RobotHead::DelightAnimation() {
    if (auto* animator = Animator.Get()) animator->SetTrigger("delight");
}

void RobotHead::LipsingAnimation(std::chrono::milliseconds duration) {
    if (auto* animator = Animator.Get()) animator->SetTrigger("lipsing");
    // The old timer goes first, or its tick would cut the new speech short: with 3 s speeches
    // begun at 0 s and 1 s, it would stop the lips at 3 s instead of 4 s.
    if (DispatcherTimer* old = _dispatcherTimer.Get()) {
        old->Stop();
        engine::Destroy(old);
    }
    DispatcherTimer& timer = GetSceneObject().AddComponent<DispatcherTimer>();
    timer.Interval = duration;
    timer.IsLooped = false;
    engine::Handle<RobotHead> self(this);
    timer.Tick
        .Subscribe([self](DispatcherTimer&) {
            if (self) self->Stop();
        })
        .Forever();
    _dispatcherTimer = engine::Handle<DispatcherTimer>(timer);
    timer.Begin();
}

void RobotHead::Stop() {
    if (auto* animator = Animator.Get()) animator->SetTrigger("stop");
}

}  // namespace game
