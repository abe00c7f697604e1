/*
 * Moves one piece along the conveyor and under the finger. Init chooses the picture through the
 * tasks catalogue that Awake fetches, and MoveAnimate slides the piece with a storyboard. A drag
 * needs SaveConveyorPosition and SaveHookDelta before the first MoveTo, which relies on the size
 * and the offset they store; BackToConveyor restores the saved position and the normal depth.
 */
#include "game/Pages/LearnGame/Shape.h"

#include <chrono>
#include <cmath>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/LearnGame/Box.h"
#include "game/Pages/LearnGame/LearnPictures.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/ShapesTasks.h"

namespace game {

namespace {
using QuillfernLib::Animations::DoubleAnimation;
using QuillfernLib::Animations::Storyboard;
constexpr std::chrono::milliseconds kSlideTime{3000};
constexpr const char* kShapeSize = "66";
}  // namespace

void Shape::Awake() {
    if (Application* app = Application::Game()) _shapesTasks = app->ShapesTasks.get();
}

void Shape::Start() {
    if (auto* view = View.Get()) _defaultDepth = view->Depth();
    // World coordinates run from -1 to 1 over the screen height, so half the width equals the
    // aspect ratio: 1024 x 768 gives about 1.333.
    _halfScreenWidth =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
}

void Shape::Init(const std::string& shapeName, const std::string& objectName) {
    const std::string picture =
        _shapesTasks ? _shapesTasks->ShapePictureName(shapeName, objectName) : shapeName;
    SilhouetteName = ShapesTasks::SilhouetteName(picture);
    ObjectName = objectName;
    LearnPictures::Replace(View.Get(), ShapesTasks::ShapePathByName(kShapeSize, picture));
    ShapeName = shapeName;
}

void Shape::Unload() {
    LearnPictures::Unload(View.Get());
}

void Shape::MoveAnimate(float toX, std::function<void()> callback) {
    IsAnimationStart = true;
    // A slide still running is stopped first, so that two storyboards do not both set x; the new
    // one starts from wherever the piece is now.
    if (Storyboard* old = _storyboard.Get()) old->Stop();
    Storyboard& storyboard = GetSceneObject().AddComponent<Storyboard>();
    _storyboard = engine::Handle<Storyboard>(storyboard);
    auto& slide = storyboard.Add<DoubleAnimation>();
    slide.From = GetTransform().LocalPosition().x;
    slide.To = toX;
    slide.Duration = kSlideTime;
    _subscriptions += slide.Tick.Subscribe([this](float x) {
        GetTransform().SetLocalPosition({x, GetTransform().LocalPosition().y, 0.0f});
    });
    _subscriptions += storyboard.Completed.Subscribe([this, callback = std::move(callback)](Storyboard&) {
        // Cleared before the callback, so that a callback which starts another slide keeps the
        // flag that slide sets.
        IsAnimationStart = false;
        if (callback) callback();
    });
    storyboard.Begin();
}

void Shape::SaveConveyorPosition() {
    _conveyorPosition = GetTransform().LocalPosition();
    if (auto* view = View.Get()) {
        // Raised from the saved default depth, not from the current one, so taking the piece
        // repeatedly does not add up.
        view->SetDepth(_defaultDepth + DraggedDepthRaise);
        const float scale = view->GetTransform().LossyScale().x;
        _width = static_cast<float>(view->Width()) * scale;
        _height = static_cast<float>(view->Height()) * scale;
    }
}

void Shape::SaveHookDelta(const engine::Vector3& touch) {
    _hookDelta = GetTransform().Position() - touch;
}

void Shape::MoveTo(const engine::Vector3& touch) {
    engine::Vector3 target = touch + _hookDelta;
    // The origin is the picture's bottom-right corner, so x - _width is its left edge. With a half
    // width of 1.333 and a picture of 0.3 x 0.3, x stays within -1.033 to 1.333 and y within -1 to
    // 0.7.
    if (target.x - _width < -_halfScreenWidth) target.x = _width - _halfScreenWidth;
    if (target.x > _halfScreenWidth) target.x = _halfScreenWidth;
    if (target.y < -1.0f) target.y = -1.0f;
    if (target.y + _height > 1.0f) target.y = 1.0f - _height;
    target.z = 0.0f;
    GetTransform().SetPosition(target);
}

void Shape::BackToConveyor() {
    GetTransform().SetLocalPosition(_conveyorPosition);
    if (auto* view = View.Get()) view->SetDepth(_defaultDepth);
}

// A box without an item widget never counts as near.
bool Shape::Nearly(const Box& box) const {
    const engine::UITexture* item = box.ItemView.Get();
    if (!item) return false;
    const engine::Vector3 d = GetTransform().Position() - item->GetTransform().Position();
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < LoadingRadius;
}

const engine::FieldTable& Shape::Fields() const {
    static const auto table = engine::FieldTable::Of<Shape>(&Component::Fields())
                                  .Add("ShapeName", &Shape::ShapeName)
                                  .Add("ObjectName", &Shape::ObjectName)
                                  .Add("SilhouetteName", &Shape::SilhouetteName)
                                  .Add("IsAnimationStart", &Shape::IsAnimationStart)
                                  .Add("View", &Shape::View);
    return table;
}

}  // namespace game
