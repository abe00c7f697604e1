// The learn activity: its page, the robot, box and shape templates, both conveyors, the hint hand.
//
// Everything of the activity stands on a "Stage" 1200 units high, centred and scaled to the screen
// (LearnStageScale): the boxes' container at y = 0 (boxes ride at y = -30 on the upper conveyor),
// the shapes' container at y = -420 (pieces lie at y = 3 on the lower conveyor), the robot at x = 20,
// where boxes are transformed under its glass.
#include "game/Scenes/LearnGameScene.h"

#include <algorithm>
#include <cmath>

#include "QuillfernLib/HandHint/DragHandHint.h"
#include "QuillfernLib/Input/Widgets/PointerManipulationReporter.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIStretch.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/LearnGame/Box.h"
#include "game/Pages/LearnGame/BoxProgressCover.h"
#include "game/Pages/LearnGame/Conveyor.h"
#include "game/Pages/LearnGame/LearnGamePage.h"
#include "game/Pages/LearnGame/RobotContainer.h"
#include "game/Pages/LearnGame/RobotHead.h"
#include "game/Pages/LearnGame/RobotLever.h"
#include "game/Pages/LearnGame/Shape.h"
#include "game/Scenes/DragHand.h"
#include "game/Scenes/NavigationButtons.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scenes/SceneKit.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/ShapesTasks.h"
#include "game/TasksManagers/ShapesGameTasksManager.h"

namespace game::Scenes {

namespace {

using engine::AnimatedProperty;
using engine::AnimationCurve;

constexpr const char* kRobotAtlas = "Art/LearnGame/Robot";
constexpr float kStageHeight = 1200.0f;
constexpr float kStageHalfWidth = 830.0f;
constexpr float kScreenMargin = 20.0f;

// Depths in the page's panel, back to front. A dragged piece rises by Shape::DraggedDepthRaise, above
// the glass.
constexpr int kConveyorDepth = 2;
constexpr int kRobotBodyDepth = 3;
constexpr int kRobotFaceDepth = 4;
constexpr int kShadowDepth = 6;
constexpr int kBoxDepth = 7;
constexpr int kItemDepth = 8;
constexpr int kShapeDepth = 9;
constexpr int kScanLineDepth = 10;
constexpr int kSilhouetteDepth = 11;
constexpr int kGlassDepth = 14;
constexpr int kPieceDepth = 16;
constexpr int kHandDepth = 60;

// The box: its pictures share one square place over the box's upper half, so that a loaded shape
// sticks out of the open box and the finished object stands low on the belt once the box is gone.
constexpr float kBoxPictureY = 60.0f;
constexpr int kBoxPictureSize = 190;
constexpr float kBoxCoverTop = kBoxPictureY + kBoxPictureSize / 2.0f + 5.0f;

// Stage heights of the two conveyors' containers and belts.
constexpr float kBoxesY = 0.0f;
constexpr float kUpperBeltY = -186.0f;
constexpr float kShapesY = -420.0f;
constexpr float kLowerFrameY = -456.0f;

// The belt texture scrolls about as fast as the boxes ride (about 375 units/s over 512-unit tiles).
// The belt is drawn mirrored, so that its arrows point the way the boxes go (to the left); the
// texture offset then falls to move the surface left.
constexpr float kBeltSpeed = -0.7f;

// The head's face: blinking at rest, nodding at the lever, lights while boxes ride, lips while it
// speaks, a beaming face when the transformation starts.
std::shared_ptr<const engine::AnimatorController> RobotHeadController() {
    static const auto controller = [] {
        auto idle = std::make_shared<engine::AnimationClip>("head idle");
        idle->AddSpriteKey("Face", 0, "head_idle").AddSpriteKey("Face", 2.9f, "head_blink");
        idle->AddSpriteKey("Face", 3.05f, "head_idle").AddSpriteKey("Loader", 0, "loader_off");
        idle->SetCurve("Face", AnimatedProperty::LocalPositionY, AnimationCurve::Constant(0, 0.1f, 0));
        idle->SetCurve("Face", AnimatedProperty::LocalRotationZ, AnimationCurve::Constant(0, 0.1f, 0));
        idle->SetLength(3.2f);
        auto lever = std::make_shared<engine::AnimationClip>("head lever");
        lever->AddSpriteKey("Face", 0, "head_idle").AddSpriteKey("Loader", 0, "loader_off");
        lever->SetCurve("Face", AnimatedProperty::LocalRotationZ,
                        AnimationCurve({{0, 0}, {0.25f, -9}, {0.6f, 0}}));
        lever->SetCurve("Face", AnimatedProperty::LocalPositionY,
                        AnimationCurve({{0, 0}, {0.25f, -14}, {0.6f, 0}}));
        auto loading = std::make_shared<engine::AnimationClip>("head loading");
        loading->AddSpriteKey("Face", 0, "head_idle");
        loading->AddSpriteKey("Loader", 0, "loader_on").AddSpriteKey("Loader", 0.25f, "loader_off");
        loading->SetLength(0.5f);
        auto lipsing = std::make_shared<engine::AnimationClip>("head lipsing");
        lipsing->AddSpriteKey("Face", 0, "head_talk").AddSpriteKey("Face", 0.14f, "head_idle");
        lipsing->AddSpriteKey("Loader", 0, "loader_off");
        lipsing->SetCurve("Face", AnimatedProperty::LocalPositionY,
                          AnimationCurve({{0, 0}, {0.14f, 3}, {0.28f, 0}}));
        lipsing->SetLength(0.28f);
        auto delight = std::make_shared<engine::AnimationClip>("head delight");
        delight->AddSpriteKey("Face", 0, "head_happy").AddSpriteKey("Loader", 0, "loader_on");
        delight->SetCurve("Face", AnimatedProperty::LocalPositionY,
                          AnimationCurve({{0, 0}, {0.3f, 22}, {0.6f, 0}, {0.9f, 16}, {1.2f, 0}}));
        delight->SetCurve("Face", AnimatedProperty::LocalRotationZ,
                          AnimationCurve({{0, 0}, {0.3f, 5}, {0.6f, -5}, {0.9f, 4}, {1.2f, 0}}));
        delight->SetLength(1.5f);

        auto c = std::make_shared<engine::AnimatorController>();
        for (const char* trigger : {"lever", "delight", "lipsing", "stop"}) {
            c->AddParameter(trigger, engine::AnimatorParameterType::Trigger);
        }
        c->AddParameter("loader", engine::AnimatorParameterType::Bool);
        c->AddState("idle", idle).loop = true;
        c->AddState("lever", lever);
        c->AddState("loading", loading).loop = true;
        c->AddState("lipsing", lipsing).loop = true;
        c->AddState("delight", delight);
        c->AddAnyStateTransition("idle").If("stop").canTransitionToSelf = true;
        c->AddAnyStateTransition("lipsing").If("lipsing").canTransitionToSelf = true;
        c->AddAnyStateTransition("delight").If("delight").canTransitionToSelf = true;
        c->AddAnyStateTransition("lever").If("lever").canTransitionToSelf = true;
        c->AddTransition("idle", "loading").If("loader");
        c->AddTransition("loading", "idle").IfNot("loader");
        c->AddTransition("lever", "idle").AfterExitTime(1.0f);
        c->AddTransition("delight", "idle").AfterExitTime(1.0f);
        return c;
    }();
    return controller;
}

constexpr float kHandleUpY = 80.0f;
constexpr float kHandleDownY = -50.0f;

// The lever goes down in 0.3 s (LeverPress at the bottom), rests, and springs back up
// (AnimationFinished at the top).
std::shared_ptr<const engine::AnimatorController> RobotLeverController() {
    static const auto controller = [] {
        auto still = std::make_shared<engine::AnimationClip>("lever idle");
        still->SetCurve("Handle", AnimatedProperty::LocalPositionY,
                        AnimationCurve::Constant(0, 0.1f, kHandleUpY));
        auto press = std::make_shared<engine::AnimationClip>("lever press");
        press->SetCurve(
            "Handle", AnimatedProperty::LocalPositionY,
            AnimationCurve(
                {{0, kHandleUpY}, {0.3f, kHandleDownY}, {0.45f, kHandleDownY}, {0.8f, kHandleUpY}}));
        press->AddEvent(0.3f, "LeverPress");
        press->AddEvent(0.8f, "AnimationFinished");
        auto c = std::make_shared<engine::AnimatorController>();
        c->AddParameter("onPress", engine::AnimatorParameterType::Trigger);
        c->AddParameter("stop", engine::AnimatorParameterType::Trigger);
        c->AddState("idle", still);
        c->AddState("press", press);
        c->AddTransition("idle", "press").If("onPress");
        c->AddTransition("press", "idle").AfterExitTime(1.0f);
        c->AddAnyStateTransition("idle").If("stop").canTransitionToSelf = true;
        return c;
    }();
    return controller;
}

engine::UITexture& AddTexture(engine::SceneObject& parent, const std::string& name, engine::Vector2 position,
                              int depth, int width, int height) {
    engine::SceneObject& object = AddObject(parent, name, position);
    auto& texture = object.AddComponent<engine::UITexture>();
    texture.SetDepth(depth);
    texture.SetDimensions(width, height);
    return texture;
}

// A conveyor's frame across the whole stage width at `y`.
engine::UITexture& AddConveyorFrame(engine::SceneObject& stage, const std::string& name, float y,
                                    float width) {
    return AddPicture(stage, name, "Art/LearnGame/conveyor_frame", {0, y}, kConveyorDepth, {width, 120});
}

}  // namespace

int LearnShapeWidth(int pieces, float stageHalfWidth) {
    const float room = LearnGamePage::RowEndX + stageHalfWidth - 2.0f * kScreenMargin;
    return std::clamp(static_cast<int>(room / static_cast<float>(std::max(pieces, 1))), 40, 140);
}

float LearnStageScale(int screenWidth, int screenHeight) {
    const float height = static_cast<float>(std::max(screenHeight, 1));
    const float halfWidth = static_cast<float>(screenWidth) / 2.0f;
    const float byHeight = height / kStageHeight;
    const float byWidth = (halfWidth - kScreenMargin) / kStageHalfWidth;
    return std::max(0.1f, std::min(byHeight, byWidth));
}

std::shared_ptr<engine::Prefab> LearnRobotTemplate() {
    return engine::Prefab::Make("Robot", [](engine::SceneObject& root) {
        root.GetTransform().SetLocalPosition({LearnGamePage::BoxTransformX, 0, 0});
        auto& robot = root.AddComponent<RobotContainer>();
        robot.GlassPath = "Art/LearnGame/robot_glass";
        AddSprite(root, "Body", kRobotAtlas, "body", {0, 160}, kRobotBodyDepth, {440, 440});

        engine::SceneObject& head = AddObject(root, "Head", {0, 445});
        head.GetTransform().SetLocalScale({0.85f, 0.85f, 1.0f});
        AddSprite(head, "Face", kRobotAtlas, "head_idle", {0, 0}, kRobotFaceDepth);
        AddSprite(head, "Loader", kRobotAtlas, "loader_off", {0, -205}, kRobotFaceDepth + 1);
        auto& headAnimator = head.AddComponent<engine::Animator>();
        headAnimator.SetController(RobotHeadController());
        auto& robotHead = head.AddComponent<RobotHead>();
        robotHead.Animator = engine::Handle<engine::Animator>(headAnimator);
        robot.Head = engine::Handle<RobotHead>(robotHead);

        engine::UITexture& glass = AddTexture(root, "Glass", {0, -10}, kGlassDepth, 460, 300);
        robot.Glass = engine::Handle<engine::UITexture>(glass);

        engine::SceneObject& leverObject = AddObject(root, "Lever", {330, 110});
        AddSprite(leverObject, "Base", kRobotAtlas, "lever_base", {0, 0}, kRobotFaceDepth);
        engine::UISprite& handle = AddSprite(leverObject, "Handle", kRobotAtlas, "lever_handle",
                                             {-60, kHandleUpY}, kRobotFaceDepth + 1);
        handle.SetPivot(engine::UIWidget::Pivot::Left);
        auto& leverAnimator = leverObject.AddComponent<engine::Animator>();
        leverAnimator.SetController(RobotLeverController());
        auto& lever = leverObject.AddComponent<RobotLever>();
        lever.Animator = engine::Handle<engine::Animator>(leverAnimator);
        lever.Handle = engine::Handle<engine::UISprite>(handle);
        // Generous: a small finger swiping down anywhere over the lever pulls it.
        engine::BoxCollider& collider = AddCollider(leverObject, {260, 460});
        collider.SetCenter({0, 40, 0});
        lever.Collider = engine::Handle<engine::BoxCollider>(collider);
        engine::Handle<RobotLever> moving(lever);
        leverAnimator.StateEntered
            .Subscribe([moving](const std::string& state) {
                if (moving) moving->IsAnimated = state == "press";
            })
            .Forever();
        robot.Lever = engine::Handle<RobotLever>(lever);
    });
}

std::shared_ptr<engine::Prefab> LearnBoxTemplate() {
    return engine::Prefab::Make("Box", [](engine::SceneObject& root) {
        auto& box = root.AddComponent<Box>();
        const engine::Vector2 place{0, kBoxPictureY};
        const int size = kBoxPictureSize;
        box.Shadow = engine::Handle<engine::UITexture>(
            AddTexture(root, "Shadow", {0, kBoxPictureY - 10}, kShadowDepth, size + 10, size + 10));
        box.ItemView =
            engine::Handle<engine::UITexture>(AddTexture(root, "ItemView", place, kItemDepth, size, size));
        box.ShapeView =
            engine::Handle<engine::UITexture>(AddTexture(root, "ShapeView", place, kShapeDepth, size, size));
        box.StaticShape = engine::Handle<engine::UITexture>(
            AddTexture(root, "StaticShape", place, kShapeDepth, size, size));
        box.Silhouette = engine::Handle<engine::UITexture>(
            AddTexture(root, "Silhouette", place, kSilhouetteDepth, size, size));
        box.BoxView = engine::Handle<engine::UIWidget>(
            AddPicture(root, "BoxView", "Art/LearnGame/box", {0, 0}, kBoxDepth));

        // The cover draws nothing itself: its height tells how much of the shape is left.
        engine::SceneObject& progressObject = AddObject(root, "Progress", {0, kBoxCoverTop});
        auto& progress = progressObject.AddComponent<engine::UIWidget>();
        progress.SetPivot(engine::UIWidget::Pivot::Top);
        progress.SetDimensions(size + 20, Box::ProgressFullHeight);
        box.Progress = engine::Handle<engine::UIWidget>(progress);
        engine::UITexture& scanLine =
            AddPicture(root, "ScanLine", "Art/LearnGame/scanner", place, kScanLineDepth, {size + 30.0f, 18});
        scanLine.GetSceneObject().SetActive(false);

        // The cover keeps the object picture hanging from the bottom of the place: the loading radius
        // is measured from the bottom middle of the box's picture place.
        auto& cover = root.AddComponent<BoxProgressCover>();
        cover.Cover = box.Progress;
        cover.Covered = box.ShapeView;
        cover.Uncovered = box.ItemView;
        cover.ScanLine = engine::Handle<engine::UITexture>(scanLine);
        cover.Centre = place;
        cover.Size = static_cast<float>(size);

        engine::BoxCollider& collider = AddCollider(root, {300, 320});
        collider.SetCenter({0, 30, 0});
        box.ButtonSimple = engine::Handle<QuillfernLib::Pages::UIButtonSimple>(
            root.AddComponent<QuillfernLib::Pages::UIButtonSimple>());
    });
}

void BuildLearnShape(engine::SceneObject& root, int width) {
    auto& shape = root.AddComponent<Shape>();
    engine::UITexture& view = AddTexture(root, "View", {0, 0}, kPieceDepth, width, width);
    view.SetPivot(engine::UIWidget::Pivot::BottomRight);
    shape.View = engine::Handle<engine::UITexture>(view);
    // Pieces lie side by side, so the touch area can only grow upwards and downwards.
    engine::BoxCollider& collider =
        AddCollider(root, {static_cast<float>(width), 2.0f * static_cast<float>(width)});
    collider.SetCenter({-width / 2.0f, width / 2.0f, 0});
    shape.Collider = engine::Handle<engine::BoxCollider>(collider);
}

std::shared_ptr<engine::Prefab> LearnShapeTemplate(int width) {
    return engine::Prefab::Make("Shape",
                                [width](engine::SceneObject& root) { BuildLearnShape(root, width); });
}

void BuildLearnGamePage(engine::SceneObject& page, Application&) {
    auto& learn = page.AddComponent<LearnGamePage>();
    learn.ShapesGameTasksManager = std::make_shared<ShapesGameTasksManager>();
    learn.EachShapeCount = 3;

    engine::UITexture& background = AddPicture(page, "Background", "Art/Backgrounds/learn", {0, 0}, 0);
    auto& fill = background.GetSceneObject().AddComponent<engine::UIStretch>();
    fill.StretchStyle = engine::UIStretch::Style::FillKeepingRatio;
    fill.InitialSize = {1920.0f, 1200.0f};

    const int screenWidth = engine::Screen::width();
    const int screenHeight = engine::Screen::height();
    const float scale = LearnStageScale(screenWidth, screenHeight);
    engine::SceneObject& stage = AddObject(page, "Stage");
    stage.GetTransform().SetLocalScale({scale, scale, 1.0f});
    learn.Background = engine::Handle<engine::Transform>(stage.GetTransform());
    // Belts run across the whole screen, whatever its shape.
    const float beltWidth = static_cast<float>(screenWidth) / scale + 200.0f;

    // The upper conveyor: frame and running belt.
    AddConveyorFrame(stage, "UpperConveyor", kUpperBeltY - 20.0f, beltWidth);
    engine::UITexture& belt = AddPicture(stage, "UpperBelt", "Art/LearnGame/conveyor_belt", {0, kUpperBeltY},
                                         kConveyorDepth + 1, {beltWidth, 72});
    belt.SetUVRect({0, 0, beltWidth / 512.0f, 1});
    belt.GetTransform().SetLocalScale({-1, 1, 1});
    auto& conveyor = belt.GetSceneObject().AddComponent<Conveyor>();
    conveyor.View = engine::Handle<engine::UITexture>(belt);
    conveyor.XSpeed = kBeltSpeed;
    learn.Conveyor = engine::Handle<Conveyor>(conveyor);

    // The lower conveyor and its roller highlight.
    AddConveyorFrame(stage, "LowerConveyor", kLowerFrameY, beltWidth);
    engine::UITexture& hotspots = AddPicture(stage, "RollerHotspots", "Art/LearnGame/roller_hotspots",
                                             {0, kLowerFrameY - 20.0f}, kConveyorDepth + 1, {beltWidth, 48});
    learn.RollerHotspots = engine::Handle<engine::UIWidget>(hotspots);

    engine::SceneObject& boxes = AddObject(stage, "Boxes", {0, kBoxesY});
    learn.BoxesContainer = engine::Handle<engine::Transform>(boxes.GetTransform());
    engine::SceneObject& shapes = AddObject(stage, "Shapes", {0, kShapesY});
    learn.ShapesContainer = engine::Handle<engine::Transform>(shapes.GetTransform());

    learn.RobotContainer = engine::ComponentTemplate<RobotContainer>{LearnRobotTemplate()};
    learn.BoxTemplate = engine::ComponentTemplate<Box>{LearnBoxTemplate()};
    // Built when first inspected, once the catalogue is read: pieces as wide as the row can hold.
    const int eachShapeCount = learn.EachShapeCount;
    const float stageHalfWidth = static_cast<float>(screenWidth) / 2.0f / scale;
    learn.ShapeTemplate = engine::ComponentTemplate<Shape>{
        engine::Prefab::Make("Shape", [eachShapeCount, stageHalfWidth](engine::SceneObject& root) {
            const Application* app = Application::Game();
            const int shapes =
                app && app->ShapesTasks ? static_cast<int>(app->ShapesTasks->GetAllShapes().size()) : 1;
            BuildLearnShape(root, LearnShapeWidth(eachShapeCount * shapes, stageHalfWidth));
        })};

    learn.DragHandHint = engine::Handle<QuillfernLib::HandHint::DragHandHint>(
        AddDragHand(stage, "Hint", {.depth = kHandDepth}));

    // The drags are read over the whole screen.
    engine::SceneObject& area = AddObject(page, "PlayArea");
    auto& areaPanel = area.AddComponent<engine::UIPanel>();
    areaPanel.SetClipping(engine::UIPanel::Clipping::ConstrainButDontClip);
    areaPanel.SetBaseClipRegion({0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)});
    learn.ManipulationReporter = engine::Handle<QuillfernLib::Input::PointerManipulationReporterBase>(
        area.AddComponent<QuillfernLib::Input::PointerManipulationReporter>());

    learn.HomeButton = engine::Handle<engine::SceneObject>(AddHomeButton(page));
}

}  // namespace game::Scenes
