// The rewards room: two rooms side by side on one strip, ten toys in each on the shelves and the
// rug, the gift box with the light behind it, the hint hand, and the buttons in two columns at the
// screen's sides: back and room 1 on the left, reset, next game and room 2 on the right.
//
// The rooms are drawn 1370 x 1100; the strip is scaled so that the toys fit between the button
// columns on every shape of screen, and plain wall and floor continue the strip beyond both rooms
// for screens wider than a room. Everything on the strip is in the room picture's pixels, with the
// middle of room 1 at the origin and room 2 1370 to its right.
#include <memory>
#include <string>

#include "QuillfernLib/HandHint/TapHandHint.h"
#include "QuillfernLib/Input/Widgets/PointerManipulationReporter.h"
#include "QuillfernLib/Layout/Widgets/UICornerLayout.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/Pages/Widgets/UIButtonGoBack.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/Rewards/BoxAnimation.h"
#include "game/Pages/Rewards/LightAnimation.h"
#include "game/Pages/Rewards/ResetAllPopup.h"
#include "game/Pages/Rewards/Reward.h"
#include "game/Pages/Rewards/RewardsPage.h"
#include "game/Pages/Rewards/RoomsFit.h"
#include "game/Scenes/NavigationButtons.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scenes/PopUpTemplates.h"
#include "game/Scenes/SceneKit.h"
#include "game/Scenes/TapHand.h"

namespace game::Scenes {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Keyframe;

const char* const kToysAtlas = "Art/Rewards/Toys";
constexpr float kRoomWidth = 1370.0f;
constexpr float kRoomHeight = 1100.0f;

// Depths in the page's panel, back to front. Toys rise by Reward::RaisedDepth while they fly.
constexpr int kRoomDepth = 0;
constexpr int kShadowDepth = 1;
constexpr int kToyDepth = 10;
constexpr int kLightDepth = 100;
constexpr int kBoxDepth = 101;
constexpr int kButtonDepth = 200;
constexpr int kHandDepth = 500;

struct ToySpot {
    float x, y;  // centre, in the room's pixels from its middle
    float size;  // the toy's picture, square
};

// In earning order: the rug first, then the shelves, then the rest of the rug. All of them lie
// within RoomsFit's content (1120 x 800 around the room's middle).
constexpr ToySpot kSpots[] = {
    {-150, -275, 200}, {150, -275, 200}, {-470, 290, 150}, {470, 290, 150},   {-440, 62, 150},
    {440, 62, 150},    {-300, 290, 150}, {300, 290, 150},  {-420, -285, 190}, {420, -285, 190},
};

// Sprite names in the toy atlas; each toy's sound has the same name below "SoundEffects/Toys/".
constexpr const char* kRoom1Toys[] = {"teddy_bear", "rocket",  "racing_car",   "drum",    "duck",
                                      "kite",       "trumpet", "nesting_doll", "penguin", "guitar"};
constexpr const char* kRoom2Toys[] = {"dinosaur", "unicorn", "fire_truck", "owl",    "helicopter",
                                      "octopus",  "maracas", "airplane",   "pinata", "t_rex"};

// A curve through (time, value) points, flat at each point.
AnimationCurve Smooth(std::initializer_list<std::pair<float, float>> points) {
    std::vector<Keyframe> keys;
    for (const auto& [t, v] : points) keys.push_back({t, v, 0.0f, 0.0f});
    return AnimationCurve(keys);
}

// --- the toys

std::shared_ptr<const engine::AnimatorController> ToyController() {
    static const auto controller = [] {
        auto idle = std::make_shared<engine::AnimationClip>("toy idle");
        idle->SetCurve("Body", AnimatedProperty::LocalScaleX, Smooth({{0, 1}, {1.2f, 1.03f}, {2.4f, 1}}));
        idle->SetCurve("Body", AnimatedProperty::LocalScaleY, Smooth({{0, 1}, {1.2f, 0.97f}, {2.4f, 1}}));
        auto play = std::make_shared<engine::AnimationClip>("toy play");
        play->SetCurve("Body", AnimatedProperty::LocalPositionY,
                       Smooth({{0, 0}, {0.25f, 80}, {0.5f, 0}, {0.68f, 28}, {0.85f, 0}, {1.0f, 0}}));
        play->SetCurve("Body", AnimatedProperty::LocalRotationZ,
                       Smooth({{0, 0}, {0.2f, -12}, {0.45f, 12}, {0.65f, -6}, {0.85f, 0}}));
        play->SetCurve("Body", AnimatedProperty::LocalScaleY,
                       Smooth({{0, 1}, {0.06f, 0.85f}, {0.25f, 1.1f}, {0.5f, 0.88f}, {0.62f, 1}, {1.0f, 1}}));
        play->SetCurve("Body", AnimatedProperty::LocalScaleX, Smooth({{0, 1}, {1.0f, 1}}));
        // Events sit just before the exit time: the transition out takes the frame that reaches it.
        play->AddEvent(0.95f, "OnAnimationFinish");
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddParameter("play", engine::AnimatorParameterType::Trigger);
        // A slow breath: a few frames a second show it smoothly (and cost a fraction of every frame).
        auto& breathing = c->AddState("Idle", idle);
        breathing.loop = true;
        breathing.frameRate = 10;
        c->AddState("play", play);
        c->AddTransition("Idle", "play").If("play");
        c->AddTransition("play", "Idle").AfterExitTime(1.0f);
        return c;
    }();
    return controller;
}

std::shared_ptr<engine::Prefab> ToyTemplate(const std::string& sprite, float size) {
    return engine::Prefab::Make(sprite, [sprite, size](engine::SceneObject& root) {
        auto& reward = root.AddComponent<Reward>();
        reward.SoundEffectFileName = sprite;
        AddSprite(root, "Body", kToysAtlas, sprite, {0, 0}, kToyDepth, {size, size});
        reward.BoxCollider = engine::Handle<engine::BoxCollider>(AddCollider(root, {size, size}));
        reward.ButtonSimple = engine::Handle<QuillfernLib::Pages::UIButtonSimple>(
            root.AddComponent<QuillfernLib::Pages::UIButtonSimple>());
        root.AddComponent<engine::Animator>().SetController(ToyController());
    });
}

// The toys of one room with their shadows, in one group that the page hides while the other room
// is shown (a wide screen shows a strip of the neighbouring room, whose toys would be cut there).
engine::SceneObject& AddRoomToys(engine::SceneObject& parent, const char* group,
                                 const char* const (&names)[10], float roomX,
                                 std::vector<engine::Handle<Reward>>& out) {
    engine::SceneObject& toys = AddObject(parent, group);
    engine::SceneObject& shadows = AddObject(toys, "Shadows");
    for (std::size_t i = 0; i < std::size(names); ++i) {
        const ToySpot& spot = kSpots[i];
        const float x = roomX + spot.x;
        engine::UISprite& shadow = AddSprite(shadows, std::string(names[i]) + "_shadow", kToysAtlas,
                                             "toy_shadow", {x, spot.y - spot.size * 0.5f + 8.0f},
                                             kShadowDepth, {spot.size * 0.8f, spot.size * 0.22f});
        engine::SceneObject& toy = engine::Instantiate(*ToyTemplate(names[i], spot.size), &toys);
        toy.GetTransform().SetLocalPosition({x, spot.y, 0.0f});
        auto* reward = toy.GetComponent<Reward>();
        reward->Shadow = engine::Handle<engine::UISprite>(shadow);
        out.emplace_back(reward);
    }
    return toys;
}

// --- the gift box and its light

std::shared_ptr<const engine::AnimatorController> BoxController() {
    static const auto controller = [] {
        // Every clip poses the whole box, so that a box opened on an earlier visit comes back closed.
        auto closed = [](engine::AnimationClip& clip, float until) {
            clip.SetCurve("Body/Lid", AnimatedProperty::LocalPositionY,
                          AnimationCurve::Constant(0, until, 150));
            clip.SetCurve("Body/Lid", AnimatedProperty::LocalRotationZ,
                          AnimationCurve::Constant(0, until, 0));
            clip.SetCurve("Body/Lid", AnimatedProperty::WidgetAlpha, AnimationCurve::Constant(0, until, 1));
            clip.SetCurve("Body/Lid/Bow", AnimatedProperty::WidgetAlpha,
                          AnimationCurve::Constant(0, until, 1));
            clip.SetCurve("Body/RewardView", AnimatedProperty::LocalPositionY,
                          AnimationCurve::Constant(0, until, 0));
            clip.SetCurve("Body/Back", AnimatedProperty::WidgetAlpha, AnimationCurve::Constant(0, until, 1));
            clip.SetCurve("Body/Front", AnimatedProperty::WidgetAlpha, AnimationCurve::Constant(0, until, 1));
        };
        auto drop = std::make_shared<engine::AnimationClip>("Box anim");
        closed(*drop, 0.75f);
        drop->SetCurve(
            "Body", AnimatedProperty::LocalPositionY,
            AnimationCurve({{0, 760, 0, 0}, {0.42f, 0, -3600, 0}, {0.56f, 45, 0, 0}, {0.7f, 0, 0, 0}}));
        drop->SetCurve("Body", AnimatedProperty::LocalScaleY,
                       Smooth({{0, 1}, {0.42f, 1}, {0.47f, 0.84f}, {0.58f, 1.06f}, {0.75f, 1}}));
        drop->SetCurve("Body", AnimatedProperty::LocalRotationZ, AnimationCurve::Constant(0, 0.75f, 0));
        drop->AddEvent(0.72f, "OnBoxShown");

        auto wait = std::make_shared<engine::AnimationClip>("Box wait");
        closed(*wait, 1.6f);
        wait->SetCurve("Body", AnimatedProperty::LocalPositionY, AnimationCurve::Constant(0, 1.6f, 0));
        wait->SetCurve("Body", AnimatedProperty::LocalRotationZ,
                       Smooth({{0, 0}, {0.4f, 4}, {0.8f, 0}, {1.2f, -4}, {1.6f, 0}}));
        wait->SetCurve("Body", AnimatedProperty::LocalScaleY, Smooth({{0, 1}, {0.8f, 1.04f}, {1.6f, 1}}));

        auto open = std::make_shared<engine::AnimationClip>("Box open");
        open->SetCurve("Body", AnimatedProperty::LocalRotationZ, Smooth({{0, 0}, {0.1f, 0}}));
        open->SetCurve("Body", AnimatedProperty::LocalScaleY, Smooth({{0, 1}, {0.08f, 0.86f}, {0.2f, 1}}));
        open->SetCurve("Body/Lid", AnimatedProperty::LocalPositionY,
                       Smooth({{0, 150}, {0.12f, 150}, {0.45f, 460}}));
        open->SetCurve("Body/Lid", AnimatedProperty::LocalRotationZ,
                       Smooth({{0, 0}, {0.12f, 0}, {0.45f, 28}}));
        open->SetCurve("Body/Lid", AnimatedProperty::WidgetAlpha, Smooth({{0, 1}, {0.3f, 1}, {0.55f, 0}}));
        open->SetCurve("Body/Lid/Bow", AnimatedProperty::WidgetAlpha,
                       Smooth({{0, 1}, {0.3f, 1}, {0.55f, 0}}));
        open->SetCurve("Body/RewardView", AnimatedProperty::LocalPositionY,
                       Smooth({{0, 0}, {0.15f, 0}, {0.55f, 260}, {0.9f, 260}}));
        open->SetCurve("Body/Back", AnimatedProperty::WidgetAlpha, Smooth({{0, 1}, {0.6f, 1}, {0.85f, 0}}));
        open->SetCurve("Body/Front", AnimatedProperty::WidgetAlpha, Smooth({{0, 1}, {0.6f, 1}, {0.85f, 0}}));
        open->AddEvent(0.6f, "OnShowRewardItem");
        open->AddEvent(0.9f, "OnAnimationFinish");

        auto c = std::make_shared<engine::AnimatorController>();
        c->AddParameter("tapped", engine::AnimatorParameterType::Trigger);
        c->AddState("Box anim", drop);
        auto& waiting = c->AddState("Box wait", wait);
        waiting.loop = true;
        waiting.frameRate = 15;  // a slow rock to and fro
        c->AddState("Box open", open);
        c->AddTransition("Box anim", "Box wait").AfterExitTime(1.0f);
        c->AddAnyStateTransition("Box open").If("tapped");
        return c;
    }();
    return controller;
}

BoxAnimation& AddGiftBox(engine::SceneObject& container) {
    engine::SceneObject& box = AddObject(container, "GiftBox");
    auto& gift = box.AddComponent<BoxAnimation>();
    box.AddComponent<engine::Animator>().SetController(BoxController());
    AddCollider(box, {360, 420});
    gift.ButtonSimple = engine::Handle<QuillfernLib::Pages::UIButtonSimple>(
        box.AddComponent<QuillfernLib::Pages::UIButtonSimple>());

    engine::SceneObject& body = AddObject(box, "Body");
    const char* atlas = "Art/Rewards/GreenBox";
    engine::UISprite& back = AddSprite(body, "Back", atlas, "box_back", {0, -20}, kBoxDepth);
    // Shows nothing itself: the copy of the toy sits on it.
    engine::SceneObject& viewObject = AddObject(body, "RewardView");
    auto& view = viewObject.AddComponent<engine::UISprite>();
    view.SetDepth(kBoxDepth + 1);
    view.SetDimensions(200, 200);
    engine::UISprite& front = AddSprite(body, "Front", atlas, "box_front", {0, -20}, kBoxDepth + 10);
    engine::UISprite& lid = AddSprite(body, "Lid", atlas, "box_lid", {0, 150}, kBoxDepth + 11);
    engine::UISprite& bow = AddSprite(lid.GetSceneObject(), "Bow", atlas, "box_bow", {0, 90}, kBoxDepth + 12);
    gift.RewardView = engine::Handle<engine::UISprite>(view);
    for (engine::UISprite* part : {&back, &front, &lid, &bow}) gift.ViewComponents.emplace_back(part);
    return gift;
}

std::shared_ptr<const engine::AnimatorController> LightController() {
    static const auto controller = [] {
        auto appear = std::make_shared<engine::AnimationClip>("light anim");
        appear->SetCurve("", AnimatedProperty::LocalScaleX, Smooth({{0, 0}, {0.4f, 1.12f}, {0.6f, 1}}));
        appear->SetCurve("", AnimatedProperty::LocalScaleY, Smooth({{0, 0}, {0.4f, 1.12f}, {0.6f, 1}}));
        appear->SetCurve("", AnimatedProperty::WidgetAlpha, Smooth({{0, 0}, {0.4f, 0.9f}}));
        appear->SetCurve("", AnimatedProperty::LocalRotationZ, AnimationCurve::Linear(0, 0, 0.6f, 27));
        auto turn = std::make_shared<engine::AnimationClip>("light turn");
        turn->SetCurve("", AnimatedProperty::LocalRotationZ, AnimationCurve::Linear(0, 27, 8.0f, 387));
        turn->SetCurve("", AnimatedProperty::WidgetAlpha, AnimationCurve::Constant(0, 8.0f, 0.9f));
        turn->SetCurve("", AnimatedProperty::LocalScaleX, AnimationCurve::Constant(0, 8.0f, 1));
        turn->SetCurve("", AnimatedProperty::LocalScaleY, AnimationCurve::Constant(0, 8.0f, 1));
        auto fade = std::make_shared<engine::AnimationClip>("light final");
        fade->SetCurve("", AnimatedProperty::WidgetAlpha, Smooth({{0, 0.9f}, {0.5f, 0}}));
        fade->SetCurve("", AnimatedProperty::LocalScaleX, Smooth({{0, 1}, {0.5f, 1.4f}}));
        fade->SetCurve("", AnimatedProperty::LocalScaleY, Smooth({{0, 1}, {0.5f, 1.4f}}));
        fade->AddEvent(0.5f, "OnAnimationFinished");
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddParameter("final", engine::AnimatorParameterType::Trigger);
        c->AddState("light anim", appear);
        auto& turning = c->AddState("light turn", turn);
        turning.loop = true;
        turning.frameRate = 15;  // soft rays turning an eighth of a turn a second
        c->AddState("light final", fade);
        c->AddTransition("light anim", "light turn").AfterExitTime(1.0f);
        c->AddAnyStateTransition("light final").If("final");
        return c;
    }();
    return controller;
}

LightAnimation& AddLight(engine::SceneObject& container) {
    engine::UITexture& picture = AddPicture(container, "Light", "Art/Rewards/light", {0, 20}, kLightDepth);
    engine::SceneObject& light = picture.GetSceneObject();
    light.AddComponent<engine::Animator>().SetController(LightController());
    return light.AddComponent<LightAnimation>();
}

// --- buttons and the hand

// A corner button of the room; `raise` lifts it by that many reference pixels above its corner,
// to stack two buttons in one column.
engine::SceneObject& AddRoomButton(engine::SceneObject& page, const char* name, const char* sprite,
                                   QuillfernLib::Layout::Position corner, float size = 46.0f,
                                   float raise = 0.0f) {
    engine::SceneObject& button = AddCornerButton(page, name, sprite, corner, size, kButtonDepth);
    button.AddComponent<QuillfernLib::Pages::UIButtonSimple>();
    auto* layout = button.GetComponent<QuillfernLib::Layout::UICornerLayout>();
    layout->DefaultMarginSize.y += raise;
    // A raised button's collider reaches down to the button below it, not over it.
    if (raise > 0.0f) layout->ColliderExtensionMode = QuillfernLib::Layout::BoxColliderExtension::None;
    return button;
}

// Wall and floor taken from a room picture's outer edge (where neither shelf nor rug reaches),
// stretched over one more room's width beyond it.
void AddWallExtension(engine::SceneObject& layout, const char* name, const char* picture, float x, float u0,
                      float u1) {
    engine::UITexture& wall =
        AddPicture(layout, name, picture, {x, 0}, kRoomDepth, {kRoomWidth, kRoomHeight});
    wall.SetUVRect(engine::Rect(u0, 0.0f, u1 - u0, 1.0f));
}

std::shared_ptr<const engine::AnimatorController> ResetButtonController() {
    static const auto controller = [] {
        auto pulse = std::make_shared<engine::AnimationClip>("reset pulse");
        pulse->SetCurve("", AnimatedProperty::LocalScaleX,
                        Smooth({{0, 1}, {0.3f, 1.18f}, {0.6f, 1}, {1.4f, 1}}));
        pulse->SetCurve("", AnimatedProperty::LocalScaleY,
                        Smooth({{0, 1}, {0.3f, 1.18f}, {0.6f, 1}, {1.4f, 1}}));
        pulse->SetCurve("", AnimatedProperty::LocalRotationZ,
                        Smooth({{0, 0}, {0.15f, -10}, {0.3f, 10}, {0.45f, -6}, {0.6f, 0}, {1.4f, 0}}));
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddParameter("animate", engine::AnimatorParameterType::Trigger);
        c->AddState("Still");
        c->AddState("Pulse", pulse).loop = true;
        c->AddTransition("Still", "Pulse").If("animate");
        return c;
    }();
    return controller;
}

}  // namespace

void BuildRewardsPage(engine::SceneObject& page, Application&) {
    auto& rewards = page.AddComponent<RewardsPage>();
    rewards.ManipulationReporter = engine::Handle<QuillfernLib::Input::PointerManipulationReporter>(
        page.AddComponent<QuillfernLib::Input::PointerManipulationReporter>());

    engine::SceneObject& rooms = AddObject(page, "Rooms");
    rooms.AddComponent<RoomsFit>();

    engine::SceneObject& layout = AddObject(rooms, "PageLayout");
    rewards.PageLayout = engine::Handle<engine::SceneObject>(layout);
    AddPicture(layout, "Room1", "Art/Rewards/room1", {0, 0}, kRoomDepth);
    AddPicture(layout, "Room2", "Art/Rewards/room2", {kRoomWidth, 0}, kRoomDepth);
    AddWallExtension(layout, "Room1Wall", "Art/Rewards/room1", -kRoomWidth, 0.0f, 0.015f);
    AddWallExtension(layout, "Room2Wall", "Art/Rewards/room2", 2.0f * kRoomWidth, 0.997f, 1.0f);

    engine::SceneObject& toys = AddObject(layout, "Toys");
    rewards.Room1Content = engine::Handle<engine::SceneObject>(
        AddRoomToys(toys, "Room1Toys", kRoom1Toys, 0.0f, rewards.Room1Toys));
    rewards.Room2Content = engine::Handle<engine::SceneObject>(
        AddRoomToys(toys, "Room2Toys", kRoom2Toys, kRoomWidth, rewards.Room2Toys));

    engine::SceneObject& container = AddObject(layout, "BoxContainer", {0, -40});
    rewards.BoxContainer = engine::Handle<engine::Transform>(container.GetTransform());
    rewards.Light = engine::Handle<LightAnimation>(AddLight(container));
    rewards.Box = engine::Handle<BoxAnimation>(AddGiftBox(container));
    rewards.GreenBox = Atlas("Art/Rewards/GreenBox");
    rewards.YellowBox = Atlas("Art/Rewards/YellowBox");

    // The toy leaves the box fast, passes its place a little and settles.
    rewards.MoveToTargetPositionCurve = AnimationCurve({{0, 0, 0, 2.4f}, {0.72f, 1.05f, 0, 0}, {1, 1, 0, 0}});

    using QuillfernLib::Layout::Position;
    auto button = [](engine::SceneObject& o) {
        return o.GetComponent<QuillfernLib::Pages::UIButtonSimple>();
    };
    engine::SceneObject& back =
        AddCornerButton(page, "BackButton", "back", Position::LeftTop, 46.0f, kButtonDepth);
    back.AddComponent<QuillfernLib::Pages::UIButtonGoBack>();
    rewards.GoToRoom1Button = engine::Handle<QuillfernLib::Pages::UIButtonSimple>(
        button(AddRoomButton(page, "Room1Button", "room_left", Position::LeftBottom)));
    rewards.GoToRoom2Button = engine::Handle<QuillfernLib::Pages::UIButtonSimple>(
        button(AddRoomButton(page, "Room2Button", "room_right", Position::RightBottom)));
    // Above the room-2 button, so that both can show at once.
    rewards.ButtonNextGame = engine::Handle<QuillfernLib::Pages::UIButtonSimpleBase>(
        button(AddRoomButton(page, "NextGameButton", "next_game", Position::RightBottom, 46.0f, 56.0f)));
    engine::SceneObject& reset = AddRoomButton(page, "ResetAllButton", "reset", Position::RightTop);
    reset.AddComponent<engine::Animator>().SetController(ResetButtonController());
    rewards.ResetAllButton = engine::Handle<QuillfernLib::Pages::UIButtonSimpleBase>(button(reset));
    rewards.ResetAllPopupTemplate.prefab = ResetAllPopupTemplate();

    rewards.TapHandHint = engine::Handle<QuillfernLib::HandHint::TapHandHint>(
        AddTapHand(page, "HandHint", kHandDepth, {180, 180}));
}

}  // namespace game::Scenes
