/*
 * Runs one box of the learn activity: it rides along x, pulses a silhouette, takes a shape and
 * turns it into an object, then speaks the object's name when tapped. Start() sets up the empty
 * state and has to run before SetShape(), whose result it would hide again. The ride and the
 * making of the object share one storyboard and IsAnimatoinStarted, while the silhouette pulses on
 * a storyboard of its own and can go on during a ride. Taps reach the box after EnableButton().
 */
#include "game/Pages/LearnGame/Box.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/EasingFunction/CubicEase.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/LearnGame/LearnPictures.h"
#include "game/Pages/LearnGame/Shape.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/ShapesTasks.h"

namespace game {

namespace {
using QuillfernLib::Animations::CubicEase;
using QuillfernLib::Animations::DoubleAnimation;
using QuillfernLib::Animations::EasingMode;
using QuillfernLib::Animations::Storyboard;

constexpr std::chrono::milliseconds kRideTime{2000};
constexpr std::chrono::milliseconds kMakeShapeTime{3250};
constexpr std::chrono::milliseconds kPulseTime{400};
constexpr const char* kShapeSize = "66";

// Switches the widget's whole scene object; a missing widget is passed over, so the callers need
// no checks of their own.
void SetShown(engine::Component* widget, bool shown) {
    if (widget) widget->GetSceneObject().SetActive(shown);
}
}  // namespace

void Box::Awake() {
    if (Application* app = Application::Game()) _mediaPlayer = app->AppMediaPlayer;
}

void Box::Start() {
    SetShown(ItemView.Get(), false);
    SetShown(ShapeView.Get(), false);
    SetShown(StaticShape.Get(), false);
    SetShown(Silhouette.Get(), false);
    SetShown(Shadow.Get(), false);
    IsEmpty = true;
    SetButtonCollider(false);
    if (auto* button = ButtonSimple.Get()) {
        engine::Handle<Box> self(this);
        button->Click
            .Subscribe([self](QuillfernLib::Pages::UIButtonSimpleBase&) {
                if (self) self->OnTap();
            })
            .Forever();
    }
    // Lets the first tap speak at once, since OnTap() stays silent only before this time.
    _nextSoundTime = engine::Time::time();
}

// Gives back the three pictures that this class loads itself. ShapeView and StaticShape show
// textures taken from elsewhere, so they are not unloaded here.
void Box::OnDisable() {
    // The finished object's picture is shown by StaticShape too, which goes away with the box.
    LearnPictures::Unload(Shadow.Get(), &GetSceneObject());
    LearnPictures::Unload(Silhouette.Get(), &GetSceneObject());
    LearnPictures::Unload(ItemView.Get(), &GetSceneObject());
}

// Switches the collider alone, so the button's object stays active while it takes no taps.
void Box::SetButtonCollider(bool enabled) {
    auto* button = ButtonSimple.Get();
    if (!button) return;
    if (auto* collider = button->GetSceneObject().GetComponent<engine::BoxCollider>())
        collider->SetEnabled(enabled);
}

void Box::EnableButton() {
    SetButtonCollider(true);
}

void Box::OnTap() {
    // Runs on every tap, also on those that stay silent because the last line is still playing.
    if (TapObjectAction) TapObjectAction();
    const float now = engine::Time::time();
    if (now < _nextSoundTime || !_mediaPlayer) return;
    const int k = engine::Random::Range(1, 5);
    const std::vector<std::string> line{"learning_object_" + std::to_string(k), ObjectName};
    _mediaPlayer->PlaySoundsLine(line);
    // The duration is in milliseconds and the clock in seconds: a line of 2500 ms started at 10.0
    // keeps further taps silent until 12.5. Those taps are dropped, not queued.
    _nextSoundTime = now + static_cast<float>(_mediaPlayer->GetSoundLineDuration(line).count()) / 1000.0f;
}

// Stops the previous animation first, so that two storyboards never drive the box at the same
// time.
Storyboard& Box::ReplaceStoryboard() {
    if (Storyboard* old = _storyboard.Get()) old->Stop();
    Storyboard& storyboard = GetSceneObject().AddComponent<Storyboard>();
    _storyboard = engine::Handle<Storyboard>(storyboard);
    return storyboard;
}

void Box::MoveAnimate(float toX, std::function<void()> callback) {
    // A call during a running animation is dropped together with its callback, so a caller that
    // waits for the callback must check IsAnimatoinStarted first.
    if (IsAnimatoinStarted) return;
    IsAnimatoinStarted = true;
    Storyboard& storyboard = ReplaceStoryboard();
    auto& ride = storyboard.Add<DoubleAnimation>();
    ride.From = GetTransform().LocalPosition().x;
    ride.To = toX;
    ride.Duration = kRideTime;
    _subscriptions += ride.Tick.Subscribe([this](float x) {
        GetTransform().SetLocalPosition({x, GetTransform().LocalPosition().y, 0.0f});
    });
    _subscriptions += storyboard.Completed.Subscribe([this, callback = std::move(callback)](Storyboard&) {
        // Cleared before the callback runs, so that the callback may start the next ride; with the
        // flag still set MoveAnimate() would ignore it.
        IsAnimatoinStarted = false;
        if (callback) callback();
    });
    storyboard.Begin();
}

// Borrows the texture the shape is showing instead of loading it again; a shape without a view
// leaves both widgets blank. ShapeView gets the picture while still hidden, ready for
// AnimateMakeShape(), and the same goes for the shadow loaded at the end.
void Box::SetShape(const Shape& shape) {
    SetShown(StaticShape.Get(), true);
    IsEmpty = false;
    const auto picture = shape.View ? shape.View->MainTexture() : nullptr;
    if (auto* view = ShapeView.Get()) view->SetMainTexture(picture);
    if (auto* view = StaticShape.Get()) view->SetMainTexture(picture);
    ShapeName = shape.ShapeName;
    ObjectName = shape.ObjectName;
    LearnPictures::Replace(Shadow.Get(), ShapesTasks::ShadowPath(kShapeSize, ShapeName));
}

void Box::ShowSilhouette(const Shape& shape) {
    engine::UITexture* silhouette = Silhouette.Get();
    if (!silhouette) return;
    SetShown(silhouette, true);
    LearnPictures::Replace(silhouette, ShapesTasks::ShapePathByName(kShapeSize, shape.SilhouetteName));
    // Without this stop the old pulse would go on setting the scale beside the new one.
    if (Storyboard* old = _silhouetteStoryboard.Get()) old->Stop();
    // On the box itself: the shape's own picture, hidden while the box is empty, would not tick it.
    Storyboard& storyboard = GetSceneObject().AddComponent<Storyboard>();
    _silhouetteStoryboard = engine::Handle<Storyboard>(storyboard);
    auto& pulse = storyboard.Add<DoubleAnimation>();
    pulse.From = 0.9f;
    pulse.To = 0.8f;
    pulse.Duration = kPulseTime;
    pulse.AutoReverse = true;
    // The pulse swings between 0.9 and 0.8 of full size and has no end of its own;
    // HideSilhouette() or the next ShowSilhouette() stops it.
    pulse.RepeatForever = true;
    pulse.SetEasingFunction(std::make_shared<CubicEase>(EasingMode::EaseInOut));
    engine::Handle<engine::UITexture> target(silhouette);
    pulse.Tick
        .Subscribe([target](float v) {
            if (target) target->GetTransform().SetLocalScale({v, v, 0.0f});
        })
        .Forever();
    storyboard.Begin();
}

// The picture stays loaded while hidden and is given back by OnDisable().
void Box::HideSilhouette() {
    if (Storyboard* old = _silhouetteStoryboard.Get()) old->Stop();
    SetShown(Silhouette.Get(), false);
}

// Plays the change from shape to object: Progress shrinks from its full height to nothing over
// 3.25 s while ItemView and ShapeView stand in for StaticShape. Unlike MoveAnimate() it does not
// wait its turn but stops a ride still under way, so call it once the box has arrived.
void Box::AnimateMakeShape(const std::string& objectName, std::function<void()> callback) {
    SetShown(Shadow.Get(), true);
    SetShown(BoxView.Get(), false);
    IsAnimatoinStarted = true;
    Storyboard& storyboard = ReplaceStoryboard();
    auto& cover = storyboard.Add<DoubleAnimation>();
    cover.From = static_cast<float>(ProgressFullHeight);
    cover.To = 0.0f;
    cover.Duration = kMakeShapeTime;
    engine::Handle<engine::UIWidget> progress = Progress;
    cover.Tick
        .Subscribe([progress](float h) {
            // Rounds to the nearest whole height, as a plain cast would cut 99.6 down to 99.
            if (progress) progress->SetHeight(static_cast<int>(std::lround(h)));
        })
        .Forever();
    // Set at the start of the animation, so a tap during it already speaks the new object's name.
    ObjectName = objectName;
    SetShown(ItemView.Get(), true);
    SetShown(ShapeView.Get(), true);
    SetShown(StaticShape.Get(), false);
    LearnPictures::Replace(ItemView.Get(), ShapesTasks::ShapePathByName(kShapeSize, objectName));
    _subscriptions += storyboard.Completed.Subscribe([this, callback = std::move(callback)](Storyboard&) {
        IsAnimatoinStarted = false;
        // StaticShape takes over the finished picture before the two layers are hidden, so the box
        // does not fall back to the old shape. ItemView keeps its texture, through which
        // OnDisable() unloads it.
        if (auto* view = StaticShape.Get())
            view->SetMainTexture(ItemView ? ItemView->MainTexture() : nullptr);
        SetShown(ItemView.Get(), false);
        SetShown(ShapeView.Get(), false);
        SetShown(StaticShape.Get(), true);
        // Comes last, so the callback finds the box in its final state and free for a new
        // animation.
        if (callback) callback();
    });
    storyboard.Begin();
}

const engine::FieldTable& Box::Fields() const {
    static const auto table = engine::FieldTable::Of<Box>(&Component::Fields())
                                  .Add("IsEmpty", &Box::IsEmpty)
                                  .Add("ShapeName", &Box::ShapeName)
                                  .Add("ObjectName", &Box::ObjectName)
                                  .Add("IsAnimatoinStarted", &Box::IsAnimatoinStarted)
                                  .Add("Silhouette", &Box::Silhouette)
                                  .Add("ItemView", &Box::ItemView)
                                  .Add("StaticShape", &Box::StaticShape);
    return table;
}

}  // namespace game
