/*
 * Moves a picture and its shadow relative to a fixed slot: they grow in, follow the finger, then
 * fly home or, for the picture, hop into a gondola. These movements take turns on one storyboard,
 * swapped through ReplaceStoryboard. IsAnimationRun is raised for each and lowered on completion,
 * and the page accepts no drag in between. Dragging works in positions relative to the slot, while
 * the snap test compares world positions.
 */
#include "game/Pages/SortGame/ItemAnswer.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/EasingFunction/BackEase.h"
#include "QuillfernLib/Animations/EasingFunction/CubicEase.h"
#include "QuillfernLib/Animations/EasingFunction/CurveEase.h"
#include "QuillfernLib/Animations/EasingFunction/Linear.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/Animations/Vector2Animation.h"
#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/ResourcesLoader/ResourcesLoaderBase.h"
#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/core/Destroy.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/SortGame/Cabin.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/ShapesTasks.h"
#include "game/Scripts/SoundName.h"

namespace game {

namespace {

using QuillfernLib::Animations::BackEase;
using QuillfernLib::Animations::CubicEase;
using QuillfernLib::Animations::CurveEase;
using QuillfernLib::Animations::DoubleAnimation;
using QuillfernLib::Animations::EasingMode;
using QuillfernLib::Animations::Storyboard;
using QuillfernLib::Animations::Vector2Animation;
using QuillfernLib::Timer::DispatcherTimer;
using std::chrono::milliseconds;

constexpr milliseconds kAppearTime{250};
// Half of the 98 %, because game coordinates start at the screen's centre: for a width of 1920 the
// picture may reach 940.8 units to either side.
constexpr float kScreenShare = 0.49f;
// One part in 400: a lift of 200 units halves the shadow and 400 units bring it to nothing.
constexpr float kShadowShrinkPerUnit = 0.0025f;

QuillfernLib::ResourcesLoader::ResourcesLoaderBase* Loader() {
    return QuillfernLib::Application::EntryPointBase::ResourcesLoader;
}

// Clears the widget's texture after handing it back, so a second call finds nothing and does not
// unload the same picture twice. Without a loader the widget still lets go of it.
void GiveBack(engine::UITexture* texture) {
    if (!texture || !texture->MainTexture()) return;
    if (auto* loader = Loader()) loader->Unload(texture->MainTexture());
    texture->SetMainTexture(nullptr);
}

// Overwrites whatever texture the widget had without giving it back, so GiveBack must have run
// first. With no loader the widget ends up empty.
void Show(engine::UITexture* texture, const std::string& path) {
    if (!texture) return;
    auto* loader = Loader();
    texture->SetMainTexture(loader ? loader->Load<engine::Texture2D>(path) : nullptr);
}

}  // namespace

engine::Vector2 ItemAnswer::ScaledScreenSize{1920.0f, 1200.0f};

void ItemAnswer::Awake() {
    if (Application* app = Application::Game()) _mediaPlayer = app->AppMediaPlayer;
}

void ItemAnswer::Init(const std::string& shapeName, const std::string& objectName) {
    ObjectName = objectName;
    // Has to come before the two Show calls, which would otherwise overwrite the old textures and
    // leave nothing to hand back.
    Unload();
    Show(Item.Get(), ShapesTasks::ShapePathByName(PictureSize, objectName));
    // The shadow is chosen by shape and not by object, so all objects of one shape use the same
    // shadow picture.
    Show(Shadow.Get(), ShapesTasks::ShadowPath(PictureSize, shapeName));
    ShapeName = shapeName;
    IsSnapped = false;
    // A drag or a drop may have left the picture at another depth.
    if (auto* item = Item.Get()) item->SetDepth(_defaultDepth);
}

void ItemAnswer::Unload() {
    GiveBack(Item.Get());
    GiveBack(Shadow.Get());
}

void ItemAnswer::UpDepth() {
    if (auto* item = Item.Get()) item->SetDepth(DraggedDepth);
}

// Every movement starts here: the previous storyboard is stopped first, so that two of them never
// write the same position or scale. The caller adds its animations to the new one and then calls
// Begin itself.
Storyboard& ItemAnswer::ReplaceStoryboard() {
    if (Storyboard* old = _storyboard.Get()) old->Stop();
    Storyboard& storyboard = GetSceneObject().AddComponent<Storyboard>();
    _storyboard = engine::Handle<Storyboard>(storyboard);
    return storyboard;
}

void ItemAnswer::AppearanceAnimation() {
    Storyboard& storyboard = ReplaceStoryboard();
    auto& grow = storyboard.Add<DoubleAnimation>();
    grow.From = 0.0f;
    grow.To = 1.0f;
    grow.Duration = kAppearTime;
    // BackEase overshoots on the way out: the object swells slightly past full size before it
    // settles at 1.
    grow.SetEasingFunction(std::make_shared<BackEase>(EasingMode::EaseOut));
    // z stays 1: a flat scale would make the piece's matrix singular for the world-to-local steps.
    _subscriptions += grow.Tick.Subscribe([this](float v) { GetTransform().SetLocalScale({v, v, 1.0f}); });
    // Counts as moving on its own: a drag would replace this storyboard and leave the object small.
    IsAnimationRun = true;
    _subscriptions += storyboard.Completed.Subscribe([this](Storyboard&) { IsAnimationRun = false; });
    storyboard.Begin();
}

void ItemAnswer::StopAnimations() {
    if (Storyboard* storyboard = _storyboard.Get()) storyboard->Stop();
}

// Without a picture the size is zero, which makes the box in IsNearly empty, so such a piece
// cannot be picked up.
engine::Vector2 ItemAnswer::PictureSizeOf() const {
    const engine::UITexture* item = Item.Get();
    return item ? engine::Vector2(float(item->Width()), float(item->Height())) : engine::Vector2(0.0f);
}

engine::Vector2 ItemAnswer::ItemPosition() const {
    const engine::UITexture* item = Item.Get();
    if (!item) return engine::Vector2(0.0f);
    const engine::Vector3& p = item->GetTransform().LocalPosition();
    return {p.x, p.y};
}

void ItemAnswer::SetItemPosition(const engine::Vector2& p) {
    if (auto* item = Item.Get()) item->GetTransform().SetLocalPosition({p.x, p.y, 0.0f});
}

// The box reaches half a width to each side of the slot and a full height upwards, as the pivot is
// at the bottom centre. A 200 by 240 picture with its slot at (100, -300) covers x from 0 to 200
// and y from -300 to -60, edges excluded. The picture's own offset is left out, so the test suits
// a piece at rest.
bool ItemAnswer::IsNearly(const engine::Vector2& p) const {
    const engine::Vector3& s = GetTransform().LocalPosition();
    const engine::Vector2 size = PictureSizeOf();
    return s.x - size.x / 2 < p.x && p.x < s.x + size.x / 2 && s.y < p.y && p.y < s.y + size.y;
}

// `p` is a game point while the picture's position is relative to the slot, and the difference
// absorbs the slot's offset. A resting picture taken at (120, -280) has the hook (-120, 280); with
// the finger at (150, -200) the sum puts the picture at (30, 80).
engine::Vector2 ItemAnswer::GetHook(const engine::Vector2& p) const {
    return ItemPosition() - p;
}

engine::Vector2 ItemAnswer::LimitPosition(engine::Vector2 p) const {
    const engine::Vector2 S = ScaledScreenSize;
    const engine::Vector3& s = GetTransform().LocalPosition();
    const engine::Vector2 size = PictureSizeOf();
    const float w = size.x, h = size.y;
    // Adding the slot `s` turns the relative position into a game point for the test, and
    // subtracting it turns the bound back. With the slot at x 800, a width of 200 and a screen of
    // 1920, p.x stops at 940.8 - 100 - 800 = 40.8. The right and top bounds are tested last, so
    // they win for a picture larger than the range.
    if (p.x - w / 2 + s.x < -kScreenShare * S.x) p.x = w / 2 - kScreenShare * S.x - s.x;
    if (p.x + w / 2 + s.x > kScreenShare * S.x) p.x = kScreenShare * S.x - w / 2 - s.x;
    // No half height here: the pivot is at the foot, so p.y is already the lower edge.
    if (p.y + s.y < -kScreenShare * S.y) p.y = -kScreenShare * S.y - s.y;
    if (p.y + h + s.y > kScreenShare * S.y) p.y = kScreenShare * S.y - h - s.y;
    return p;
}

void ItemAnswer::MoveTo(const engine::Vector2& p) {
    const engine::Vector2 limited = LimitPosition(p);
    // Picture and shadow both get the limited point, so they stop together at the screen's edge.
    SetItemPosition(limited);
    MoveShadow(limited);
}

void ItemAnswer::MoveShadow(const engine::Vector2& p) {
    engine::UITexture* shadow = Shadow.Get();
    if (!shadow) return;
    engine::Transform& t = shadow->GetTransform();
    const engine::Vector3 old = t.LocalPosition();
    // While the picture is at or above the slot's line the shadow only follows sideways; below the
    // line it goes down with the picture. Its z is kept.
    t.SetLocalPosition({p.x, p.y < 0.0f ? p.y : old.y, old.z});
    // A lift of 100 gives 0.75. The clamp stops the scale from growing past 1 below the ground
    // line and from turning negative above 400.
    const float scale = std::clamp(1.0f - kShadowShrinkPerUnit * p.y, 0.0f, 1.0f);
    t.SetLocalScale({scale, scale, scale});
}

bool ItemAnswer::IsNearlyBox(const engine::Transform& box) const {
    const engine::UITexture* item = Item.Get();
    if (!item) return false;
    // World positions, because the picture and the gondola hang under different parents. The
    // squared distance is compared, so the limit of 0.1 means about 0.32 world units.
    const engine::Vector3 d = item->GetTransform().Position() - box.Position();
    return glm::dot(d, d) < _epsilonSnap;
}

void ItemAnswer::DropToBox(Cabin& cabin, std::function<void()> callback) {
    // Both flags are set at once and not on landing, so from now on the piece cannot be dragged
    // and neither it nor the cabin speaks its name when tapped.
    cabin.IsFull = true;
    IsSnapped = true;
    engine::UITexture* item = Item.Get();
    if (item) {
        if (engine::UISprite* box = cabin.Box.Get())
            item->GetSceneObject().SetParent(&box->GetSceneObject(), true);
    }
    if (auto* button = ButtonSimple.Get()) {
        if (auto* collider = button->GetSceneObject().GetComponent<engine::BoxCollider>())
            collider->SetEnabled(false);
    }
    IsAnimationRun = true;
    if (auto* shadow = Shadow.Get()) shadow->GetSceneObject().SetActive(false);

    Storyboard& storyboard = ReplaceStoryboard();
    // Read after the change of parent: the position is now relative to the gondola, whose (0, 0)
    // is where the picture must end.
    const engine::Vector2 from = ItemPosition();
    engine::Handle<engine::UITexture> picture(item);
    // Each setter reads the current position and changes one coordinate, which lets the sideways
    // slide and the hop run at the same time without undoing each other.
    const auto setX = [picture](float x) {
        if (!picture) return;
        engine::Vector3 p = picture->GetTransform().LocalPosition();
        picture->GetTransform().SetLocalPosition({x, p.y, 0.0f});
    };
    const auto setY = [picture](float y) {
        if (!picture) return;
        engine::Vector3 p = picture->GetTransform().LocalPosition();
        picture->GetTransform().SetLocalPosition({p.x, y, 0.0f});
    };

    auto& slide = storyboard.Add<DoubleAnimation>();
    slide.From = from.x;
    slide.To = 0.0f;
    slide.Duration = milliseconds(DropMilliseconds);
    slide.Tick.Subscribe(setX).Forever();

    auto& rise = storyboard.Add<DoubleAnimation>();
    rise.From = from.y;
    // An absolute height above the gondola's origin, not a distance from where the picture was let
    // go.
    rise.To = DropHopHeight;
    rise.Duration = milliseconds(DropHopMilliseconds);
    rise.SetEasingFunction(std::make_shared<CubicEase>(EasingMode::EaseOut));
    rise.Tick.Subscribe(setY).Forever();

    auto& fall = storyboard.Add<DoubleAnimation>();
    fall.From = DropHopHeight;
    fall.To = 0.0f;
    fall.Duration = milliseconds(DropHopMilliseconds);
    // Held back by 300 ms, until the rise is over, so the two do not both drive y. 300 up and 300
    // down match the 600 ms of the slide.
    fall.BeginTime = -milliseconds(DropHopMilliseconds);
    fall.SetEasingFunction(std::make_shared<CubicEase>(EasingMode::EaseIn));
    fall.Tick.Subscribe(setY).Forever();

    if (DispatcherTimer* old = _dispatcherTimer.Get()) {
        old->Stop();
        engine::Destroy(old);
    }
    DispatcherTimer& sink = GetSceneObject().AddComponent<DispatcherTimer>();
    // The picture sinks behind the gondola's front part-way through its fall.
    sink.Interval = milliseconds(DropHopMilliseconds * 7 / 10);
    sink.IsLooped = false;
    sink.Tick
        .Subscribe([picture](DispatcherTimer&) {
            if (!picture) return;
            picture->SetDepth(LoadedDepth);
            picture->MarkAsChanged();
        })
        .Forever();
    _dispatcherTimer = engine::Handle<DispatcherTimer>(sink);

    _subscriptions +=
        storyboard.Completed.Subscribe([this, picture, callback = std::move(callback)](Storyboard&) {
            // The callback comes last, because the page's one destroys this piece: the flag and
            // the exact resting place must be settled before it runs.
            IsAnimationRun = false;
            if (picture) picture->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
            if (callback) callback();
        });
    sink.Begin();
    storyboard.Begin();
}

void ItemAnswer::AnimateToStart() {
    IsAnimationRun = true;
    Storyboard& storyboard = ReplaceStoryboard();
    const engine::Vector2 from = ItemPosition();
    auto& fly = storyboard.Add<Vector2Animation>();
    fly.From = from;
    fly.To = engine::Vector2(0.0f);
    // The time is fixed, so an object let go right at its slot also takes the full second before
    // another can be dragged.
    fly.Duration = milliseconds(FlyBackMilliseconds);
    fly.SetEasingFunction(std::make_shared<CurveEase>(MoveToStartCurve));
    // Moving the shadow on each tick also brings it back to full size as the height falls to 0.
    _subscriptions += fly.Tick.Subscribe([this](engine::Vector2 p) {
        SetItemPosition(p);
        MoveShadow(p);
    });
    _subscriptions += storyboard.Completed.Subscribe([this, from](Storyboard&) {
        IsAnimationRun = false;
        if (auto* item = Item.Get()) {
            // Lowered only after landing, so the picture stays in front of the other objects
            // during its flight.
            item->SetDepth(_defaultDepth);
            item->MarkAsChanged();
        }
        // Uses the distance at release, since the picture is back at its slot by now. From (60,
        // 80) the length is exactly 100 and the landing is silent.
        if (glm::length(from) > ThudDistance && _mediaPlayer)
            _mediaPlayer->PlaySound(SoundName::ItemDropOntoTheGround, false);
    });
    storyboard.Begin();
}

const engine::FieldTable& ItemAnswer::Fields() const {
    static const auto table = engine::FieldTable::Of<ItemAnswer>(&Component::Fields())
                                  .Add("ShapeName", &ItemAnswer::ShapeName)
                                  .Add("ObjectName", &ItemAnswer::ObjectName)
                                  .Add("IsSnapped", &ItemAnswer::IsSnapped)
                                  .Add("IsAnimationRun", &ItemAnswer::IsAnimationRun)
                                  .Add("Item", &ItemAnswer::Item)
                                  .Add("Shadow", &ItemAnswer::Shadow);
    return table;
}

}  // namespace game
