/*
 * Drives a card's look through animations that write straight to its transform and its two
 * widgets. Init sets the face-down resting state; the pop-in, turn and vanish then each put a new
 * storyboard in _storyboard, feed its ticks into the scale or the alpha, and hold IsAnimated until
 * Completed clears it. Two one-shot timers work beside the storyboard: one swaps the visible side
 * during a turn, the other holds back the vanish callback. Init has to come before
 * ShowInitAnimation, which reads the flag stored there.
 */
#include "game/Pages/MemoryGame/Pieces/Card.h"

#include <chrono>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/EasingFunction/CubicEase.h"
#include "QuillfernLib/Animations/EasingFunction/QuadraticEase.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/core/Destroy.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/SoundName.h"

namespace game {

namespace {

using QuillfernLib::Animations::CubicEase;
using QuillfernLib::Animations::DoubleAnimation;
using QuillfernLib::Animations::EasingMode;
using QuillfernLib::Animations::QuadraticEase;
using QuillfernLib::Animations::Storyboard;
using QuillfernLib::Timer::DispatcherTimer;
using std::chrono::milliseconds;

constexpr milliseconds kHalfTurn{300};
constexpr milliseconds kScaleTime{400};
constexpr milliseconds kFadeTime{300};
constexpr milliseconds kFadeDelay{100};
// Counted from the end of the vanish, not its start: with the 400 ms shrink, the callback comes
// about 900 ms after StartFinalAnimation.
constexpr int kVanishCallbackDelayMs = 500;
// A factor on the card's current scale, not an absolute size: a card laid out at 0.5 shrinks to
// 0.2.
constexpr float kSmallScale = 0.4f;

QuillfernLib::ResourcesLoader::ResourcesLoaderBase* Loader() {
    return QuillfernLib::Application::EntryPointBase::ResourcesLoader;
}

}  // namespace

void Card::Awake() {
    if (Application* app = Application::Game()) _mediaPlayer = app->AppMediaPlayer;
}

// A card that was switched off has no picture left, so it needs Init again before its face can
// show one.
void Card::OnDisable() {
    GiveBackPicture();
}

// The texture goes back to the loader while the widget still names it, and the widget is cleared
// after that. A cleared widget ends the next call early, so Init following OnDisable does not
// unload the same picture twice.
void Card::GiveBackPicture() {
    engine::UITexture* item = Item.Get();
    if (!item || !item->MainTexture()) return;
    if (auto* loader = Loader()) loader->Unload(item->MainTexture());
    item->SetMainTexture(nullptr);
}

void Card::Init(const std::string& imagePath, const std::string& answer, bool animateOnInit) {
    Answer = answer;
    _imagePath = imagePath;
    // Has to precede the load below: once the widget holds the new texture, the old one can no
    // longer be reached from here to unload it.
    GiveBackPicture();
    if (engine::UITexture* item = Item.Get()) {
        auto* loader = Loader();
        item->SetMainTexture(loader ? loader->Load<engine::Texture2D>(imagePath) : nullptr);
        item->GetSceneObject().SetActive(false);
    }
    if (engine::UISprite* background = Background.Get()) background->SetSpriteName(BackSprite);
    IsClosed = true;
    IsSolved = false;
    _animateOnInit = animateOnInit;
}

void Card::SetAlpha(float alpha) {
    if (auto* item = Item.Get()) item->SetAlpha(alpha);
    if (auto* background = Background.Get()) background->SetAlpha(alpha);
}

void Card::SetScale(float scale) {
    GetTransform().SetLocalScale({scale, scale, 0.0f});
}

Storyboard& Card::ReplaceStoryboard() {
    if (Storyboard* old = _storyboard.Get()) old->Stop();
    Storyboard& storyboard = GetSceneObject().AddComponent<Storyboard>();
    _storyboard = engine::Handle<Storyboard>(storyboard);
    return storyboard;
}

// Takes the handle by reference so that the caller's field ends up naming the new timer. The timer
// comes back set for a single run but not started; the caller subscribes first and calls Begin
// when the delay should start counting.
DispatcherTimer& Card::ReplaceTimer(engine::Handle<DispatcherTimer>& timer, int milliseconds) {
    if (DispatcherTimer* old = timer.Get()) {
        old->Stop();
        engine::Destroy(old);
    }
    DispatcherTimer& fresh = GetSceneObject().AddComponent<DispatcherTimer>();
    fresh.Interval = std::chrono::milliseconds(milliseconds);
    fresh.IsLooped = false;
    timer = engine::Handle<DispatcherTimer>(fresh);
    return fresh;
}

void Card::ShowInitAnimation() {
    if (!_animateOnInit) return;
    SetAlpha(0.0f);
    // The scale found here counts as full size, so the card must already have its final scale when
    // this is called. At 0.8 it grows from 0.32 to 0.8.
    const float scale = GetTransform().LocalScale().x;
    Storyboard& storyboard = ReplaceStoryboard();

    auto& grow = storyboard.Add<DoubleAnimation>();
    grow.From = kSmallScale * scale;
    grow.To = scale;
    grow.Duration = kScaleTime;
    grow.SetEasingFunction(std::make_shared<CubicEase>(EasingMode::EaseOut));
    _subscriptions += grow.Tick.Subscribe([this](float v) { SetScale(v); });

    auto& fade = storyboard.Add<DoubleAnimation>();
    fade.From = 0.0f;
    fade.To = 1.0f;
    fade.Duration = kFadeTime;
    fade.BeginTime = -kFadeDelay;
    fade.SetEasingFunction(std::make_shared<CubicEase>(EasingMode::EaseOut));
    _subscriptions += fade.Tick.Subscribe([this](float v) { SetAlpha(v); });

    _subscriptions += storyboard.Completed.Subscribe([this](Storyboard&) {
        SetAlpha(1.0f);
        IsAnimated = false;
    });
    storyboard.Begin();
    IsAnimated = true;
}

void Card::StartOpenAnimation(std::function<void()> callback) {
    if (_mediaPlayer) _mediaPlayer->PlaySound(SoundName::CardTurn, false);
    AnimateCard(false, std::move(callback));
}

void Card::StartCloseAnimation() {
    AnimateCard(true, nullptr);
}

void Card::AnimateCard(bool isClose, std::function<void()> callback) {
    // Set before the check below, so the flag follows the latest request even when no turn starts.
    // In that case the callback is dropped and the visible side stays with the running animation.
    IsClosed = isClose;
    if (IsAnimated) return;

    Storyboard& storyboard = ReplaceStoryboard();
    auto& narrow = storyboard.Add<DoubleAnimation>();
    narrow.From = GetTransform().LocalScale().x;
    narrow.To = 0.0f;
    narrow.Duration = kHalfTurn;
    // Plays the 300 ms narrowing backwards as well, which makes the turn 600 ms and brings x back
    // to the width it started from.
    narrow.AutoReverse = true;
    narrow.SetEasingFunction(std::make_shared<QuadraticEase>(EasingMode::EaseOut));
    _subscriptions += narrow.Tick.Subscribe([this](float v) {
        GetTransform().SetLocalScale({v, GetTransform().LocalScale().y, 0.0f});
    });
    _subscriptions += storyboard.Completed.Subscribe([this, callback = std::move(callback)](Storyboard&) {
        // Cleared before the callback, because the callback may start the next movement: a turn
        // would be refused while the flag is set, and a vanish would have its own flag wiped if
        // the clearing came afterwards.
        IsAnimated = false;
        if (callback) callback();
    });

    // Edge-on, half-way through the turn: the other side comes into view.
    DispatcherTimer& swap = ReplaceTimer(_showItemTimer, static_cast<int>(kHalfTurn.count()));
    // Uses the captured isClose instead of IsClosed, which a later request can change during the
    // turn; the side shown is the one this turn was started for.
    _subscriptions += swap.Tick.Subscribe([this, isClose](DispatcherTimer&) {
        if (auto* item = Item.Get()) item->GetSceneObject().SetActive(!isClose);
        if (auto* background = Background.Get()) background->SetSpriteName(isClose ? BackSprite : FaceSprite);
    });
    swap.Begin();

    storyboard.Begin();
    IsAnimated = true;
}

// Unlike a turn, this does not check IsAnimated: a storyboard still running is stopped and
// replaced. IsSolved is set at once, before anything has moved.
void Card::StartFinalAnimation(std::function<void()> callback) {
    if (_mediaPlayer) _mediaPlayer->PlaySound(SoundName::CardsDisappear, false);
    IsSolved = true;

    Storyboard& storyboard = ReplaceStoryboard();
    DispatcherTimer& delay = ReplaceTimer(_delayCallbackTimer, kVanishCallbackDelayMs);
    _subscriptions += delay.Tick.Subscribe([callback = std::move(callback)](DispatcherTimer&) {
        if (callback) callback();
    });

    const float scale = GetTransform().LocalScale().x;
    auto& shrink = storyboard.Add<DoubleAnimation>();
    shrink.From = scale;
    shrink.To = kSmallScale * scale;
    shrink.Duration = kScaleTime;
    shrink.SetEasingFunction(std::make_shared<CubicEase>(EasingMode::EaseIn));
    _subscriptions += shrink.Tick.Subscribe([this](float v) { SetScale(v); });

    auto& fade = storyboard.Add<DoubleAnimation>();
    fade.From = 1.0f;
    fade.To = 0.0f;
    fade.Duration = kFadeTime;
    fade.BeginTime = -kFadeDelay;
    fade.SetEasingFunction(std::make_shared<CubicEase>(EasingMode::EaseIn));
    _subscriptions += fade.Tick.Subscribe([this](float v) { SetAlpha(v); });

    _subscriptions += storyboard.Completed.Subscribe([this](Storyboard&) {
        SetAlpha(0.0f);
        IsAnimated = false;
        // The delay starts only here, when the card has faded out; the timer was prepared earlier
        // with the callback already attached.
        if (auto* timer = _delayCallbackTimer.Get()) timer->Begin();
    });
    storyboard.Begin();
    IsAnimated = true;
}

const engine::FieldTable& Card::Fields() const {
    static const auto table = engine::FieldTable::Of<Card>(&Component::Fields())
                                  .Add("Answer", &Card::Answer)
                                  .Add("ImagePath", &Card::_imagePath)
                                  .Add("IsClosed", &Card::IsClosed)
                                  .Add("IsSolved", &Card::IsSolved)
                                  .Add("IsAnimated", &Card::IsAnimated)
                                  .Add("Background", &Card::Background)
                                  .Add("Item", &Card::Item);
    return table;
}

}  // namespace game
