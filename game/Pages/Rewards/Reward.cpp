/*
 * Shows one toy, plays its tap animation and flies it home after a gift. Awake records the home
 * position and the sprites' resting depths, on which the later moves and depth changes rely. A tap
 * and a flight both raise the sprites and lower them again at their end: the tap through the clip
 * event that arrives in HandleMessage, the flight through its storyboard's Completed event.
 * IsAnimationStart marks a running tap animation, the _storyboard handle a running flight.
 */
#include "game/Pages/Rewards/Reward.h"

#include <chrono>
#include <memory>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/EasingFunction/CurveEase.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/Animations/Vector2Animation.h"
#include "QuillfernLib/Animations/Widgets/SpriteAnimationAdapter.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"

namespace game {

namespace {
constexpr std::chrono::milliseconds kFlightDuration{750};
constexpr std::chrono::milliseconds kShadowFadeDuration{200};
// Equal to kFlightDuration, because Animate schedules the sound when the flight begins and it
// should be heard at the landing. Change the two together.
constexpr int kLandingSoundDelayMs = 750;
const char* const kLandingSound = "SoundEffects/Learn/shape_placed_on_conveyor";
const char* const kToySoundsFolder = "SoundEffects/Toys/";
}  // namespace

void Reward::Awake() {
    if (auto* app = Application::Game()) _mediaPlayer = app->AppMediaPlayer;
    _animator = engine::Handle<engine::Animator>(GetComponent<engine::Animator>());
    StartLocalPosition = GetTransform().LocalPosition();
    for (engine::UISprite* sprite : GetSceneObject().GetComponentsInChildren<engine::UISprite>(true)) {
        _defaultDepth.emplace_back(engine::Handle<engine::UISprite>(sprite), sprite->Depth());
    }
}

void Reward::Start() {
    if (auto* button = ButtonSimple.Get()) {
        _subscriptions += button->Click.Subscribe(
            [this](QuillfernLib::Pages::UIButtonSimpleBase&) { ShowActionAnimation(); });
    }
}

void Reward::OnDisable() {
    // The handle is set only between Animate and the flight's completion, so a toy that has
    // already landed, or never flew, is not moved here.
    if (auto* board = _storyboard.Get()) {
        // A flight cut short ends at home, not half way.
        board->Stop();
        _storyboard.Reset();
        GetTransform().SetLocalPosition(StartLocalPosition);
    }
    // The clip's end event may not come once the toy is disabled. With the flag left set,
    // ShowActionAnimation would ignore the next taps.
    IsAnimationStart = false;
}

void Reward::SetDepths(int raise) {
    // Depths are computed from the recorded values, not the current ones, so repeated calls do not
    // add up: a sprite recorded at 5 goes to 305 however often MoveUp runs, and back to 5 with a
    // raise of 0.
    for (const auto& [handle, depth] : _defaultDepth) {
        engine::UISprite* sprite = handle.Get();
        if (!sprite) continue;
        sprite->SetDepth(depth + raise);
        // An adapter would otherwise put its own depth back on the next frame.
        if (auto* adapter = sprite->GetComponent<QuillfernLib::Animations::SpriteAnimationAdapter>()) {
            adapter->Depth = static_cast<float>(depth + raise);
        }
        if (raise == 0) {
            if (auto* panel = sprite->Panel()) panel->SetDirty();
        }
    }
}

void Reward::MoveUp() {
    SetDepths(RaisedDepth);
}

void Reward::MoveNormal() {
    SetDepths(0);
}

void Reward::Show(const engine::Vector3& position) {
    GetTransform().SetPosition(position);
    GetSceneObject().SetActive(true);
}

void Reward::UpdatedActiv(bool isActive) {
    GetSceneObject().SetActive(isActive);
    if (auto* animator = _animator.Get()) animator->SetEnabled(isActive);
    if (auto* collider = BoxCollider.Get()) collider->SetEnabled(isActive);
    if (auto* shadow = Shadow.Get()) shadow->GetSceneObject().SetActive(isActive);
}

void Reward::StopAnimation() {
    IsAnimationStart = false;
    // Going to "Idle" cuts the play clip off before its end event, so the flag and the depths are
    // restored here instead of in OnAnimationFinish.
    if (auto* animator = _animator.Get()) animator->Play("Idle");
    MoveNormal();
}

void Reward::Animate(const engine::Transform& fromTransform, std::function<void()> callback) {
    MoveUp();
    GetSceneObject().SetActive(true);
    engine::UISprite* shadow = Shadow.Get();
    if (shadow) {
        shadow->SetAlpha(0.0f);
        shadow->GetSceneObject().SetActive(true);
    }
    GetTransform().SetPosition(fromTransform.Position());

    if (auto* old = _storyboard.Get()) old->Stop();
    auto& board = GetSceneObject().AddComponent<QuillfernLib::Animations::Storyboard>();
    _storyboard = engine::Handle<QuillfernLib::Animations::Storyboard>(board);

    // The start was set as a world position and is read back in local space, because
    // StartLocalPosition, the other end of the flight, is local.
    const engine::Vector3 here = GetTransform().LocalPosition();
    auto& flight = board.Add<QuillfernLib::Animations::Vector2Animation>();
    flight.From = {here.x, here.y};
    flight.To = {StartLocalPosition.x, StartLocalPosition.y};
    flight.Duration = kFlightDuration;
    flight.SetEasingFunction(
        std::make_shared<QuillfernLib::Animations::CurveEase>(MoveToTargetPositionCurve));
    _subscriptions += flight.Tick.Subscribe([this](engine::Vector2 p) {
        GetTransform().SetLocalPosition({p.x, p.y, 0.0f});
    });

    auto& fade = board.Add<QuillfernLib::Animations::DoubleAnimation>();
    fade.From = 0.0f;
    fade.To = 1.0f;
    fade.Duration = kShadowFadeDuration;
    fade.BeginTime = -kFlightDuration;
    engine::Handle<engine::UISprite> shadowHandle(shadow);
    fade.Tick
        .Subscribe([shadowHandle](float alpha) {
            // The sprite is looked up through its handle on each tick, so a toy without a shadow
            // simply skips the fade.
            if (auto* s = shadowHandle.Get()) s->SetAlpha(alpha);
        })
        .Forever();

    _subscriptions += board.Completed.Subscribe(
        [this, callback = std::move(callback)](QuillfernLib::Animations::Storyboard&) {
            // Cleared before the callback, so that IsFlying() is already false when the page
            // reacts and a later OnDisable does not take the flight for one cut short.
            _storyboard.Reset();
            if (auto* s = Shadow.Get()) s->GetSceneObject().SetActive(true);
            if (auto* animator = _animator.Get()) animator->SetEnabled(true);
            if (auto* collider = BoxCollider.Get()) collider->SetEnabled(true);
            MoveNormal();
            if (callback) callback();
        });
    board.Begin();
    if (_mediaPlayer) _mediaPlayer->DeferredSoundPlay(kLandingSound, kLandingSoundDelayMs);
}

void Reward::ShowActionAnimation() {
    // A tap during the running animation is dropped; OnAnimationFinish, StopAnimation or OnDisable
    // opens the toy to taps again.
    if (IsAnimationStart) return;
    IsAnimationStart = true;
    if (OnItemAnimationStart) OnItemAnimationStart();
    engine::Log::Info(SoundEffectFileName);
    if (_mediaPlayer) _mediaPlayer->PlaySound(kToySoundsFolder + SoundEffectFileName, false);
    if (auto* animator = _animator.Get()) animator->SetTrigger("play");
    // Stays raised until the clip event reaches OnAnimationFinish or the page calls StopAnimation.
    MoveUp();
}

void Reward::OnAnimationFinish() {
    IsAnimationStart = false;
    MoveNormal();
}

bool Reward::HandleMessage(std::string_view name) {
    if (name != "OnAnimationFinish") return false;
    OnAnimationFinish();
    return true;
}

const engine::FieldTable& Reward::Fields() const {
    static const auto table = engine::FieldTable::Of<Reward>()
                                  .Add("BoxCollider", &Reward::BoxCollider)
                                  .Add("ButtonSimple", &Reward::ButtonSimple)
                                  .Add("Shadow", &Reward::Shadow)
                                  .Add("SoundEffectFileName", &Reward::SoundEffectFileName)
                                  .Add("StartLocalPosition", &Reward::StartLocalPosition)
                                  .Add("IsAnimationStart", &Reward::IsAnimationStart);
    return table;
}

}  // namespace game
