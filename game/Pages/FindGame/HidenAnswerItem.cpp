/*
 * Puts one hiding place into its resting state, passes presses on and runs the flight of a found
 * object. Awake records the position that SetAtRest returns to, so it has to run before Init or
 * InitToy. AnimateTo lets a storyboard write position and scale on its ticks, while a separate
 * one-shot timer runs the caller's callback. The collider ties the parts together: AnimateTo and
 * InitToy switch it off, and Init switches it on again.
 */
#include "game/Pages/FindGame/HidenAnswerItem.h"

#include <chrono>
#include <memory>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/EasingFunction/BackEase.h"
#include "QuillfernLib/Animations/EasingFunction/ElasticEase.h"
#include "QuillfernLib/Animations/EasingFunction/ExponentialEase.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UISprite.h"

namespace game {

namespace {

using QuillfernLib::Animations::BackEase;
using QuillfernLib::Animations::DoubleAnimation;
using QuillfernLib::Animations::EasingMode;
using QuillfernLib::Animations::ElasticEase;
using QuillfernLib::Animations::ExponentialEase;
using QuillfernLib::Animations::Storyboard;
using QuillfernLib::Timer::DispatcherTimer;
using std::chrono::milliseconds;

// Also the delay before the spring and the base of the callback delay, so a change here moves all
// three together.
constexpr milliseconds kFlightTime{1000};
constexpr milliseconds kSpringTime{1000};
constexpr float kCallbackShare = 0.9f;
// Both values are factors of DefaultScale, not absolute scales: at the default 0.8 the object
// shrinks to 0.32 and settles at 0.64.
constexpr float kShrunk = 0.4f;
constexpr float kLanded = 0.8f;
// Above every place at rest.
constexpr int kFlyingDepth = 50;

}  // namespace

void HidenAnswerItem::Awake() {
    StartPosition = GetTransform().LocalPosition();
    // The collider may sit on another scene object, and the listener has to be on the object that
    // receives the press. Without a collider the place listens on its own object.
    engine::SceneObject* pressed = Collider ? &Collider->GetSceneObject() : &GetSceneObject();
    // The subscription is never removed, so it holds a handle instead of a bare pointer and checks
    // it on each press.
    engine::Handle<HidenAnswerItem> self(this);
    engine::UIEventListener::Get(*pressed)
        .Pressed
        .Subscribe([self](bool down) {
            if (!down || !self || !self->OnPress) return;
            // The handler may replace OnPress: call a copy.
            auto onPress = self->OnPress;
            onPress(*self);
        })
        .Forever();
}

void HidenAnswerItem::SetColliderEnabled(bool enabled) {
    if (auto* collider = Collider.Get()) collider->SetEnabled(enabled);
}

void HidenAnswerItem::SetScaleFactor(float factor) {
    GetTransform().SetLocalScale({DefaultScale.x * factor, DefaultScale.y * factor, 0.0f});
}

// The common part of Init and InitToy. It undoes what a flight changed: depth, scale and position.
// A place without a view still gets its scale and position back.
void HidenAnswerItem::SetAtRest(const std::string& spriteName) {
    IsAnimationRun = false;
    if (auto* view = View.Get()) {
        view->SetSpriteName(spriteName);
        view->SetDepth(DefaultDepth);
    }
    SetScaleFactor(1.0f);
    GetTransform().SetLocalPosition(StartPosition);
}

void HidenAnswerItem::Init(const std::string& objectName) {
    IsSnapped = false;
    SetColliderEnabled(true);
    // The view needs the full sprite name, while ObjectName drops the suffix by length:
    // "star_small" has 10 characters, less 6 leaves "star". A name shorter than the suffix gives
    // an empty ObjectName, because the unsigned subtraction would otherwise wrap round.
    const std::size_t suffix = std::char_traits<char>::length(SmallSuffix);
    ObjectName =
        objectName.size() >= suffix ? objectName.substr(0, objectName.size() - suffix) : std::string();
    SetAtRest(objectName);
}

void HidenAnswerItem::InitToy(const std::string& toyName) {
    SetColliderEnabled(false);
    ObjectName = toyName;
    SetAtRest(toyName);
}

int HidenAnswerItem::CallbackDelayMilliseconds() {
    // 1000 x 0.9f is 899.99997...: whole milliseconds truncate it to 899.
    return static_cast<int>(static_cast<double>(kFlightTime.count()) * static_cast<double>(kCallbackShare));
}

void HidenAnswerItem::AnimateTo(const engine::Vector3& targetPosition, std::function<void()> callback) {
    if (auto* view = View.Get()) view->SetDepth(kFlyingDepth);
    // Off from the first moment of the flight, so the same object cannot be pressed and counted a
    // second time.
    SetColliderEnabled(false);
    IsSnapped = true;

    // A storyboard left from an earlier flight would go on writing the same position and scale, so
    // it goes before the new one is made.
    if (Storyboard* old = _storyboard.Get()) engine::Destroy(old);
    Storyboard& storyboard = GetSceneObject().AddComponent<Storyboard>();
    _storyboard = engine::Handle<Storyboard>(storyboard);
    // Read in world space, as targetPosition is, and only once: the eased values run from this
    // fixed start, not from the moving position.
    const engine::Vector3 start = GetTransform().Position();

    // One eased value of the flight; a negative begin time is a delay.
    auto animate = [this, &storyboard](float from, float to, milliseconds duration, milliseconds beginTime,
                                       std::shared_ptr<QuillfernLib::Animations::EasingFunctionBase> ease,
                                       std::function<void(float)> apply) {
        auto& animation = storyboard.Add<DoubleAnimation>();
        animation.From = from;
        animation.To = to;
        animation.Duration = duration;
        animation.BeginTime = beginTime;
        animation.SetEasingFunction(std::move(ease));
        _subscriptions += animation.Tick.Subscribe(std::move(apply));
    };
    // Each setter reads the current position and replaces one axis. That lets x and y follow
    // different easing curves, which bends the path, and leaves z as it was.
    auto setWorld = [this](int axis) {
        return [this, axis](float v) {
            engine::Vector3 p = GetTransform().Position();
            p[axis] = v;
            GetTransform().SetPosition(p);
        };
    };
    auto setScale = [this](float v) { SetScaleFactor(v); };
    animate(start.x, targetPosition.x, kFlightTime, milliseconds(0),
            std::make_shared<ExponentialEase>(EasingMode::EaseIn), setWorld(0));
    animate(start.y, targetPosition.y, kFlightTime, milliseconds(0),
            std::make_shared<BackEase>(EasingMode::EaseIn), setWorld(1));
    animate(1.0f, kShrunk, kFlightTime, milliseconds(0), std::make_shared<BackEase>(EasingMode::EaseIn),
            setScale);
    // Starts from kShrunk, where the first scale animation ends, and is delayed by the whole
    // flight time. The two therefore write the scale one after the other: 1.0 to 0.4 in the first
    // second, 0.4 to 0.8 in the next.
    animate(kShrunk, kLanded, kSpringTime, -kFlightTime, std::make_shared<ElasticEase>(EasingMode::EaseOut),
            setScale);

    // Completion covers the spring too, so the flag drops about 2 s after the start, well after
    // the callback has run.
    _subscriptions += storyboard.Completed.Subscribe([this](Storyboard&) { IsAnimationRun = false; });
    storyboard.Begin();
    IsAnimationRun = true;

    // Stopped before it is destroyed, so that the callback of an earlier flight cannot arrive
    // during this one.
    if (DispatcherTimer* old = _soundComplementTimer.Get()) {
        old->Stop();
        engine::Destroy(old);
    }
    DispatcherTimer& timer = GetSceneObject().AddComponent<DispatcherTimer>();
    timer.Interval = milliseconds(CallbackDelayMilliseconds());
    timer.IsLooped = false;
    // The subscription owns the callback from here on; an empty one is allowed and simply skipped.
    _subscriptions += timer.Tick.Subscribe([callback = std::move(callback)](DispatcherTimer&) {
        if (callback) callback();
    });
    _soundComplementTimer = engine::Handle<DispatcherTimer>(timer);
    timer.Begin();
}

// This class only reads IsAnimationStarted, so whatever sets it must also clear it, or wrong taps
// stay without a reaction.
void HidenAnswerItem::AnimateIncorrectAnswer() {
    if (IsAnimationStarted) return;
    if (auto* animator = Animator.Get()) animator->SetTrigger(IncorrectTrigger);
}

// Acts on the storyboard alone. The callback timer, depth and collider are not touched here; Init
// or InitToy brings the place back to rest.
void HidenAnswerItem::StopAnimation() {
    if (Storyboard* storyboard = _storyboard.Get()) storyboard->Stop();
}

const engine::FieldTable& HidenAnswerItem::Fields() const {
    static const auto table = engine::FieldTable::Of<HidenAnswerItem>(&Component::Fields())
                                  .Add("ObjectName", &HidenAnswerItem::ObjectName)
                                  .Add("PositionGroup", &HidenAnswerItem::PositionGroup)
                                  .Add("StartPosition", &HidenAnswerItem::StartPosition)
                                  .Add("DefaultScale", &HidenAnswerItem::DefaultScale)
                                  .Add("DefaultDepth", &HidenAnswerItem::DefaultDepth)
                                  .Add("IsAnimationRun", &HidenAnswerItem::IsAnimationRun)
                                  .Add("IsSnapped", &HidenAnswerItem::IsSnapped)
                                  .Add("IsAnimationStarted", &HidenAnswerItem::IsAnimationStarted)
                                  .Add("View", &HidenAnswerItem::View);
    return table;
}

}  // namespace game
