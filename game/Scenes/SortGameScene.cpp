// The sort activity: its page, the Ferris wheel with its cabin template, the objects' template and
// their slots on the ground, the game area's scaler and pointer area, the progress bar and the hand
// that shows how to drag.
#include "game/Scenes/SortGameScene.h"

#include <algorithm>

#include "QuillfernLib/HandHint/DragHandHint.h"
#include "QuillfernLib/Input/Widgets/PointerManipulationReporter.h"
#include "QuillfernLib/Layout/Widgets/Scaler.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/ProgressTools/Widgets/ProgressBar.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIStretch.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/SortGame/Cabin.h"
#include "game/Pages/SortGame/FerrisWheel.h"
#include "game/Pages/SortGame/ItemAnswer.h"
#include "game/Pages/SortGame/SortGamePage.h"
#include "game/Pages/SortGame/WheelSpokes.h"
#include "game/Scenes/DragHand.h"
#include "game/Scenes/NavigationButtons.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scenes/ProgressBarScene.h"
#include "game/Scenes/SceneKit.h"
#include "game/TasksManagers/ShapesGameTasksManager.h"

namespace game::Scenes {

namespace {

using engine::AnimationCurve;
using QuillfernLib::ProgressTools::ProgressBar;

constexpr const char* kWheelAtlas = "Art/SortGame/FerrisWheel";
constexpr int kCabinCount = 15;
constexpr int kCabinLooks = 5;

// Panels of the page, above its own (the background): the game area, then the bar, the home button
// and the hand.
constexpr int kGameAreaPanelDepth = 20;
constexpr int kOverlayPanelDepth = 21;

// Depths in the game area: the stand and the wheel behind the cabins; a loaded object sits behind its
// gondola's front and the shape on it; objects on the ground in front of every cabin.
constexpr int kStandDepth = 0;
constexpr int kWheelDepth = 1;
constexpr int kLineDepth = 2;
constexpr int kBoxDepth = 4;
constexpr int kShapeDepth = 5;
constexpr int kShadowDepth = 5;
constexpr int kItemDepth = 6;
constexpr int kHandDepth = 10;

// The wheel's picture: its rim lies at 46 % of its width, and must meet the cabins' hangers.
constexpr float kWheelPictureRim = 0.46f;
// Its 15 spokes point at the cabins when it is turned by 6 degrees.
constexpr float kSpokesAngle = 6.0f;

// Cabin parts in the wheel's units: the hanger, then the gondola below it, the shape on its front.
constexpr float kLineWidth = 40.0f;
constexpr float kLineLength = 260.0f;
constexpr float kBoxWidth = 640.0f;
constexpr float kBoxHeight = 512.0f;
constexpr float kShapeSize = 220.0f;
constexpr float kShapeHeight = 150.0f;

// The stand: its apex behind the hub, its feet on the ground.
constexpr float kStandWidth = 560.0f;
constexpr float kStandHeight = 660.0f;
constexpr float kStandApex = 0.04f;

constexpr float kShadowHeight = 70.0f;
constexpr float kShadowDrop = 10.0f;

// The progress bar's row of 16 stars, at its design width, keeps clear of the home button's corner
// (a share of the screen height on each side).
constexpr float kProgressRowWidth = 1850.0f;
constexpr float kCornerShare = 0.17f;

// The drag hand over the wheel: a little smaller than the learn page's, and slower to close.
const DragHandLook kDragHand{.depth = kHandDepth,
                             .pictureSize = {190, 190},
                             .pictureOffset = {30, -10},
                             .appearedAt = 0.25f,
                             .closedAt = 0.3f,
                             .takenAt = 0.35f};

}  // namespace

std::shared_ptr<engine::Prefab> SortCabinTemplate() {
    return engine::Prefab::Make("Cabin", [](engine::SceneObject& root) {
        auto& cabin = root.AddComponent<Cabin>();
        engine::UISprite& line = AddSprite(root, "Line", kWheelAtlas, Cabin::LineSpriteName(1), {0, 12},
                                           kLineDepth, {kLineWidth, kLineLength + 12.0f});
        line.SetPivot(engine::UIWidget::Pivot::Top);
        // The gondola's origin is its bottom edge: a loaded object stands there, behind the front.
        engine::UISprite& box =
            AddSprite(root, "Box", kWheelAtlas, Cabin::BoxSpriteName(1), {0, -(kLineLength + kBoxHeight)},
                      kBoxDepth, {kBoxWidth, kBoxHeight});
        box.SetPivot(engine::UIWidget::Pivot::Bottom);
        engine::UISprite& shape = AddSprite(box.GetSceneObject(), "Shape", kWheelAtlas, "circle",
                                            {0, kShapeHeight}, kShapeDepth, {kShapeSize, kShapeSize});
        engine::BoxCollider& collider = AddCollider(box.GetSceneObject(), {kBoxWidth, kBoxHeight});
        collider.SetCenter({0.0f, kBoxHeight / 2, 0.0f});
        cabin.Line = engine::Handle<engine::UISprite>(line);
        cabin.Box = engine::Handle<engine::UISprite>(box);
        cabin.ShapeView = engine::Handle<engine::UISprite>(shape);
        cabin.ButtonSimple = engine::Handle<QuillfernLib::Pages::UIButtonSimple>(
            box.GetSceneObject().AddComponent<QuillfernLib::Pages::UIButtonSimple>());
    });
}

std::shared_ptr<engine::Prefab> SortItemAnswerTemplate() {
    return engine::Prefab::Make("ItemAnswer", [](engine::SceneObject& root) {
        auto& item = root.AddComponent<ItemAnswer>();
        const float size = static_cast<float>(kObjectSize);
        // A flattened silhouette of the shape lying on the ground under the object.
        engine::SceneObject& shadowObject = AddObject(root, "Shadow");
        auto& shadow = shadowObject.AddComponent<engine::UITexture>();
        shadow.SetDepth(kShadowDepth);
        shadow.SetDimensions(kObjectSize, static_cast<int>(kShadowHeight));
        shadow.SetAlpha(0.55f);
        shadowObject.GetTransform().SetLocalPosition({0.0f, -kShadowDrop, 0.0f});
        engine::SceneObject& itemObject = AddObject(root, "Item");
        auto& picture = itemObject.AddComponent<engine::UITexture>();
        picture.SetDepth(kItemDepth);
        picture.SetDimensions(kObjectSize, kObjectSize);
        picture.SetPivot(engine::UIWidget::Pivot::Bottom);
        engine::BoxCollider& collider = AddCollider(root, {size, size});
        collider.SetCenter({0.0f, size / 2, 0.0f});
        item.Item = engine::Handle<engine::UITexture>(picture);
        item.Shadow = engine::Handle<engine::UITexture>(shadow);
        item.ButtonSimple = engine::Handle<QuillfernLib::Pages::UIButtonSimple>(
            root.AddComponent<QuillfernLib::Pages::UIButtonSimple>());
    });
}

AnimationCurve SortMoveToStartCurve() {
    return AnimationCurve({{0.0f, 0.0f, 0.0f, 2.6f}, {0.65f, 1.04f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

void BuildSortGamePage(engine::SceneObject& page, Application&) {
    auto& sort = page.AddComponent<SortGamePage>();
    sort.ShapesGameTasksManager = std::make_shared<ShapesGameTasksManager>();
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());

    engine::UITexture& background = AddPicture(page, "Background", "Art/Backgrounds/sort", {0, 0}, 0);
    auto& cover = background.GetSceneObject().AddComponent<engine::UIStretch>();
    cover.StretchStyle = engine::UIStretch::Style::FillKeepingRatio;
    cover.InitialSize = {kSortDesignWidth, kSortDesignHeight};

    // The pointer area is the whole screen; the game inside it is scaled to fit.
    engine::SceneObject& area = AddObject(page, "GameArea");
    auto& panel = area.AddComponent<engine::UIPanel>();
    panel.SetDepth(kGameAreaPanelDepth);
    panel.SetClipping(engine::UIPanel::Clipping::SoftClip);
    panel.SetBaseClipRegion({0.0f, 0.0f, screenWidth, screenHeight});
    sort.ManipulationReporter = engine::Handle<QuillfernLib::Input::PointerManipulationReporterBase>(
        area.AddComponent<QuillfernLib::Input::PointerManipulationReporter>());

    engine::SceneObject& scaled = AddObject(area, "Scaled");
    auto& scaler = scaled.AddComponent<QuillfernLib::Layout::Scaler>();
    scaler.IsUniform = true;
    scaler.SourceSize = {kSortDesignWidth, kSortDesignHeight};
    sort.GameScaler = engine::Handle<QuillfernLib::Layout::Scaler>(scaler);

    const float rim = Cabin::WheelRadius * kWheelScale;
    engine::UITexture& stand =
        AddPicture(scaled, "WheelStand", "Art/SortGame/wheel_stand",
                   {0, kWheelCentreY + kStandApex * kStandHeight}, kStandDepth, {kStandWidth, kStandHeight});
    stand.SetPivot(engine::UIWidget::Pivot::Top);
    const float wheelSize = rim / kWheelPictureRim;
    engine::UITexture& wheelPicture = AddPicture(scaled, "WheelPicture", "Art/SortGame/wheel",
                                                 {0, kWheelCentreY}, kWheelDepth, {wheelSize, wheelSize});

    engine::SceneObject& wheelObject = AddObject(scaled, "Wheel", {0, kWheelCentreY});
    wheelObject.GetTransform().SetLocalScale({kWheelScale, kWheelScale, 1.0f});
    auto& wheel = wheelObject.AddComponent<FerrisWheel>();
    wheel.CabinTemplate = engine::ComponentTemplate<Cabin>{SortCabinTemplate()};
    wheel.CountCar = kCabinCount;
    wheel.MaxCabinType = kCabinLooks;
    sort.FerrisWheel = engine::Handle<FerrisWheel>(wheel);
    auto& spokes = wheelPicture.GetSceneObject().AddComponent<WheelSpokes>();
    spokes.FerrisWheel = engine::Handle<FerrisWheel>(wheel);
    spokes.BaseAngle = kSpokesAngle;

    // Placeholders: the page keeps their positions as the slots and replaces them by real objects.
    engine::SceneObject& answers = AddObject(scaled, "Answers");
    for (std::size_t i = 0; i < kSlotX.size(); ++i) {
        engine::SceneObject& slot = AddObject(answers, "Slot" + std::to_string(i), {kSlotX[i], kSlotY});
        sort.ItemAnswers.emplace_back(slot.AddComponent<ItemAnswer>());
    }
    sort.ItemAnswerTemplate = engine::ComponentTemplate<ItemAnswer>{SortItemAnswerTemplate()};
    sort.MoveToStartCurve = SortMoveToStartCurve();

    engine::SceneObject& overlay = AddObject(page, "Overlay");
    overlay.AddComponent<engine::UIPanel>().SetDepth(kOverlayPanelDepth);
    // One star per cabin and one to start with: on narrow screens the row is drawn smaller.
    engine::SceneObject& progressArea = AddObject(overlay, "Progress");
    const float rowScale =
        std::min(1.0f, std::max(screenWidth - 2.0f * kCornerShare * screenHeight, 0.0f) / kProgressRowWidth);
    progressArea.GetTransform().SetLocalScale({rowScale, rowScale, 1.0f});
    ProgressBar& bar = AddProgressBar(progressArea, kCabinCount);
    sort.ProgressBar = engine::Handle<ProgressBar>(bar);
    sort.HomeButton = engine::Handle<engine::SceneObject>(AddHomeButton(overlay));
    sort.DragHandHint =
        engine::Handle<QuillfernLib::HandHint::DragHandHint>(AddDragHand(overlay, "Hint", kDragHand));
}

}  // namespace game::Scenes
