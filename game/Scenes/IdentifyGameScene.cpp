// The identify activity: its page, the train with its wagon template, the rails, the shape buttons,
// the progress bar and the hint hand.
#include "game/Scenes/IdentifyGameScene.h"

#include "QuillfernLib/HandHint/TapHandHint.h"
#include "QuillfernLib/Layout/Widgets/Scaler.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/ProgressTools/Widgets/ProgressBar.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIStretch.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/IdentifyGame/IdentifyGamePage.h"
#include "game/Pages/IdentifyGame/ShapeButton.h"
#include "game/Pages/IdentifyGame/Train.h"
#include "game/Pages/IdentifyGame/TrainWheel.h"
#include "game/Pages/IdentifyGame/Wagon.h"
#include "game/Scenes/NavigationButtons.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scenes/ProgressBarScene.h"
#include "game/Scenes/SceneKit.h"
#include "game/Scenes/TapHand.h"
#include "game/TasksManagers/ShapesGameTasksManager.h"

namespace game::Scenes {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;
using engine::Vector2;

// Depths within the page's panel, back to front. The wagon body is in front of its cargo, so the
// object stands inside the open wagon, and in front of the tops of its wheels.
constexpr int kRailsDepth = 2;
constexpr int kWheelDepth = 8;  // its motion lines one lower
constexpr int kShadowDepth = 9;
constexpr int kViewDepth = 10;
constexpr int kWagonDepth = 12;
constexpr int kLocomotiveDepth = 12;
constexpr int kLocomotiveWheelDepth = 14;
constexpr int kButtonDepth = 20;
constexpr int kHandDepth = 60;

// The design, in units of the 1920 x 1200 game area, origin in its middle. Everything rolls on the
// rails' top at y = -320.
constexpr Vector2 kWagonSize{1400.0f, 620.0f};
constexpr float kWagonWheelSize = 170.0f;
constexpr Vector2 kWagonWheels[] = {{-450.0f, -235.0f}, {450.0f, -235.0f}};
constexpr float kObjectSize = 384.0f;
constexpr Vector2 kObjectPosition{0.0f, 170.0f};
// The shape's shadow peeks out below and to the right of the object.
constexpr Vector2 kShadowPosition{26.0f, 150.0f};
// The wagon reacts over its body and its cargo.
constexpr Vector2 kWagonColliderSize{1300.0f, 580.0f};
constexpr Vector2 kWagonColliderCentre{0.0f, 70.0f};

// The locomotive leads, its cab against wagon 0's coupling; its own wheels roll over the drawn ones.
constexpr Vector2 kLocomotivePosition{-440.0f, 130.0f};
struct WheelPlace {
    Vector2 position;  // in the train
    float size;
};
constexpr WheelPlace kLocomotiveWheels[] = {{{-690.0f, -250.0f}, 130.0f},
                                            {{-550.0f, -250.0f}, 130.0f},
                                            {{-340.0f, -210.0f}, 236.0f},
                                            {{-105.0f, -210.0f}, 236.0f}};

// A 21:9 screen shows 2800 units across; the locomotive's front is 990 units ahead of the train.
constexpr float kStartX = 2450.0f;

constexpr float kRailsY = -338.0f;
constexpr Vector2 kRailsTile{512.0f, 90.0f};
constexpr int kRailsTiles = 8;

// Eight buttons of 200 units (about 107 pixels on a 1024 x 768 screen) with gaps, along the bottom.
constexpr float kButtonSize = 200.0f;
constexpr float kButtonPitch = 216.0f;
constexpr float kButtonsY = -475.0f;

// The motion lines of a 220-unit wheel: 280 x 140, trailing to the right at the height of the axle,
// below the wagon's frame.
constexpr Vector2 kSpeedlineSize{280.0f, 140.0f};
constexpr Vector2 kSpeedlineOffset{0.85f, -0.1f};  // of the wheel's size, from its centre

constexpr float kWheelTurnSeconds = 0.6f;

std::shared_ptr<const engine::AnimatorController> WheelController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto roll = std::make_shared<engine::AnimationClip>("wheel roll");
        // The train runs to the left: its wheels turn anticlockwise.
        roll->SetCurve("Picture", AnimatedProperty::LocalRotationZ,
                       AnimationCurve::Linear(0.0f, 0.0f, kWheelTurnSeconds, 360.0f));
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddParameter(TrainWheel::GoTrigger, engine::AnimatorParameterType::Trigger);
        c->AddParameter(TrainWheel::StopTrigger, engine::AnimatorParameterType::Trigger);
        c->AddState("Idle");
        c->AddState("Roll", roll).loop = true;
        c->AddTransition("Idle", "Roll").If(TrainWheel::GoTrigger);
        c->AddTransition("Roll", "Idle").If(TrainWheel::StopTrigger);
        return c;
    }();
    return controller;
}

void AddRails(engine::SceneObject& area) {
    engine::SceneObject& rails = AddObject(area, "Rails", {0.0f, kRailsY});
    for (int i = 0; i < kRailsTiles; ++i) {
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(kRailsTiles - 1)) * kRailsTile.x;
        AddPicture(rails, "Rails" + std::to_string(i), "Art/IdentifyGame/rails", {x, 0.0f}, kRailsDepth,
                   kRailsTile);
    }
}

engine::UITexture& AddEmptyPicture(engine::SceneObject& parent, const std::string& name, Vector2 position,
                                   Vector2 size, int depth) {
    auto& widget = AddObject(parent, name, position).AddComponent<engine::UITexture>();
    widget.SetDepth(depth);
    widget.SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    return widget;
}

void AddShapeButtons(engine::SceneObject& area, IdentifyGamePage& page) {
    engine::SceneObject& row = AddObject(area, "ShapeButtons", {0.0f, kButtonsY});
    const std::vector<std::string> shapes = IdentifyShapeButtonNames();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(shapes.size() - 1)) * kButtonPitch;
        engine::UISprite& sprite = AddSprite(row, shapes[i], "Art/IdentifyGame/ShapeButtons", shapes[i],
                                             {x, 0.0f}, kButtonDepth, {kButtonSize, kButtonSize});
        engine::SceneObject& object = sprite.GetSceneObject();
        AddCollider(object);
        auto& shapeButton = object.AddComponent<ShapeButton>();
        shapeButton.ShapeName = shapes[i];
        shapeButton.ButtonSimple = engine::Handle<QuillfernLib::Pages::UIButtonSimple>(
            object.AddComponent<QuillfernLib::Pages::UIButtonSimple>());
        page.ShapeButtons.emplace_back(shapeButton);
    }
}

}  // namespace

std::vector<std::string> IdentifyShapeButtonNames() {
    return {"circle", "square", "triangle", "rectangle", "oval", "semicircle", "star", "heart"};
}

engine::SceneObject& AddTrainWheel(engine::SceneObject& parent, const std::string& name, Vector2 position,
                                   float size, int depth) {
    engine::SceneObject& wheel = AddObject(parent, name, position);
    const float k = size / 220.0f;
    auto& lines = AddPicture(wheel, "Speedline", "Art/IdentifyGame/speedline",
                             {kSpeedlineOffset.x * size, kSpeedlineOffset.y * size}, depth - 1,
                             {kSpeedlineSize.x * k, kSpeedlineSize.y * k});
    lines.SetAlpha(0.0f);
    AddPicture(wheel, "Picture", "Art/IdentifyGame/wheel", {0.0f, 0.0f}, depth, {size, size});
    auto& animator = wheel.AddComponent<engine::Animator>();
    animator.SetController(WheelController());
    auto& trainWheel = wheel.AddComponent<TrainWheel>();
    trainWheel.Animator = engine::Handle<engine::Animator>(animator);
    trainWheel.Speedline = engine::Handle<engine::UIWidget>(lines);
    return wheel;
}

std::shared_ptr<engine::Prefab> WagonTemplate() {
    return engine::Prefab::Make("Wagon", [](engine::SceneObject& root) {
        auto& wagon = root.AddComponent<Wagon>();
        // The pictures come with each Init.
        wagon.Background = engine::Handle<engine::UITexture>(
            AddEmptyPicture(root, "Background", {0, 0}, kWagonSize, kWagonDepth));
        wagon.Shadow = engine::Handle<engine::UITexture>(
            AddEmptyPicture(root, "Shadow", kShadowPosition, {kObjectSize, kObjectSize}, kShadowDepth));
        wagon.View = engine::Handle<engine::UITexture>(
            AddEmptyPicture(root, "View", kObjectPosition, {kObjectSize, kObjectSize}, kViewDepth));
        int i = 0;
        for (const Vector2 place : kWagonWheels) {
            engine::SceneObject& wheel =
                AddTrainWheel(root, "Wheel" + std::to_string(i++), place, kWagonWheelSize, kWheelDepth);
            wagon.Wheels.emplace_back(*wheel.GetComponent<TrainWheel>());
        }
        auto& collider = AddCollider(root, kWagonColliderSize);
        collider.SetCenter({kWagonColliderCentre.x, kWagonColliderCentre.y, 0.0f});
        wagon.ButtonSimple = engine::Handle<QuillfernLib::Pages::UIButtonSimple>(
            root.AddComponent<QuillfernLib::Pages::UIButtonSimple>());
    });
}

engine::Vector3 TrainStartPosition() {
    return {kStartX, 0.0f, 0.0f};
}

AnimationCurve TrainMovieCurve() {
    return AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}

Train& AddTrain(engine::SceneObject& parent) {
    engine::SceneObject& object = AddObject(parent, "Train");
    auto& train = object.AddComponent<Train>();
    train.StartPosition = TrainStartPosition();
    train.MovieCurve = TrainMovieCurve();
    train.WagonTemplate = engine::ComponentTemplate<Wagon>{WagonTemplate()};
    object.GetTransform().SetLocalPosition(train.StartPosition);

    engine::UITexture& locomotive = AddPicture(object, "Locomotive", "Art/IdentifyGame/locomotive",
                                               kLocomotivePosition, kLocomotiveDepth);
    int i = 0;
    for (const WheelPlace& place : kLocomotiveWheels) {
        engine::SceneObject& wheel =
            AddTrainWheel(locomotive.GetSceneObject(), "Wheel" + std::to_string(i++),
                          place.position - kLocomotivePosition, place.size, kLocomotiveWheelDepth);
        train.TrainWhells.emplace_back(*wheel.GetComponent<TrainWheel>());
    }
    engine::SceneObject& wagons = AddObject(object, "Wagons");
    train.WagonContainer = engine::Handle<engine::Transform>(wagons.GetTransform());
    return train;
}

void BuildIdentifyGamePage(engine::SceneObject& page, Application&) {
    auto& identify = page.AddComponent<IdentifyGamePage>();
    identify.ShapesGameTasksManager = std::make_shared<ShapesGameTasksManager>();
    identify.CountWagons = IdentifyCountWagons;

    engine::UITexture& background = AddPicture(page, "Background", "Art/Backgrounds/identify", {0, 0}, 0);
    auto& cover = background.GetSceneObject().AddComponent<engine::UIStretch>();
    cover.StretchStyle = engine::UIStretch::Style::FillKeepingRatio;
    cover.InitialSize = {1920.0f, 1200.0f};

    engine::SceneObject& area = AddObject(page, "Playfield");
    auto& scaler = area.AddComponent<QuillfernLib::Layout::Scaler>();
    scaler.IsUniform = true;
    scaler.SourceSize = {1920.0f, 1200.0f};
    AddRails(area);
    identify.Train = engine::Handle<Train>(AddTrain(area));
    AddShapeButtons(area, identify);

    // The row of nine stars scales with the game area, so that it keeps clear of the home button on
    // narrow screens.
    identify.ProgressBar =
        engine::Handle<QuillfernLib::ProgressTools::ProgressBar>(AddProgressBar(area, IdentifyCountWagons));
    identify.HomeButton = engine::Handle<engine::SceneObject>(AddHomeButton(page));
    identify.TapHandHint =
        engine::Handle<QuillfernLib::HandHint::TapHandHint>(AddTapHand(page, "Hint", kHandDepth, {200, 200}));
}

}  // namespace game::Scenes
