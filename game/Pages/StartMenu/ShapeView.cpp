/*
 * Moves one hanging shape by changing its string length and its angle. Both animations run on a
 * single storyboard component that is replaced for each new one, and their ticks write through
 * SetHeight or straight to the rotation. ShowDownAnimation has to come before StartBackAnimation,
 * because it draws the resting length to which the swing back returns.
 */
#include "game/Pages/StartMenu/ShapeView.h"

#include <memory>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/EasingFunction/ElasticEase.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISprite.h"

namespace game {

using QuillfernLib::Animations::DoubleAnimation;
using QuillfernLib::Animations::EasingMode;
using QuillfernLib::Animations::ElasticEase;
using QuillfernLib::Animations::Storyboard;

void ShapeView::Init() {
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

void ShapeView::SetHeight(int height) {
    if (auto* view = View.Get()) view->SetHeight(height);
    // The picture's place is read back from the view, not taken from the argument. With no view
    // the height is 0 and the picture sits at its parent's origin.
    if (auto* hanger = Hanger.Get())
        hanger->GetTransform().SetLocalPosition({0.0f, -static_cast<float>(Height()), 0.0f});
}

int ShapeView::Height() const {
    const auto* view = View.Get();
    return view ? view->Height() : 0;
}

void ShapeView::StopAnimation() {
    if (auto* board = _storyboard.Get()) engine::Destroy(board);
    _storyboard.Reset();
}

Storyboard& ShapeView::NewStoryboard() {
    // The old board goes first, so that two animations never pull at the same height or angle.
    StopAnimation();
    auto& board = GetSceneObject().AddComponent<Storyboard>();
    _storyboard = engine::Handle<Storyboard>(board);
    return board;
}

void ShapeView::ShowDownAnimation() {
    // The draw is cut to a whole number, so 437.8 gives 437, and is kept for later swings back.
    _defaultHeight = static_cast<int>(engine::Random::Range(MaxHeightRange.x, MaxHeightRange.y));
    Storyboard& board = NewStoryboard();
    auto& drop = board.Add<DoubleAnimation>();
    drop.From = static_cast<float>(MinHeight);
    drop.To = static_cast<float>(_defaultHeight);
    drop.Duration = std::chrono::milliseconds(2500);
    drop.BeginTime = -std::chrono::milliseconds(engine::Random::Range(500, 900));
    drop.SetEasingFunction(std::make_shared<ElasticEase>(EasingMode::EaseOut));
    // The ticks hold a handle instead of a bare pointer, so one that comes after the shape is gone
    // does nothing.
    engine::Handle<ShapeView> self(this);
    drop.Tick
        .Subscribe([self](float v) {
            if (auto* s = self.Get()) s->SetHeight(static_cast<int>(v));
        })
        .Forever();
    board.Begin();
}

void ShapeView::StartBackAnimation() {
    Storyboard& board = NewStoryboard();
    float angle = GetTransform().LocalEulerAngles().z;
    // Angles above 180 become negative so that the swing takes the short way: 350 turns into -10
    // and moves 10 degrees to 0, not 350.
    if (angle > 180.0f) angle -= 360.0f;
    engine::Handle<ShapeView> self(this);

    auto& swing = board.Add<DoubleAnimation>();
    swing.From = angle;
    swing.To = 0.0f;
    swing.Duration = std::chrono::milliseconds(2000);
    swing.SetEasingFunction(std::make_shared<ElasticEase>(EasingMode::EaseOut));
    swing.Tick
        .Subscribe([self](float v) {
            if (auto* s = self.Get()) s->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, v});
        })
        .Forever();

    auto& length = board.Add<DoubleAnimation>();
    length.From = static_cast<float>(Height());
    length.To = static_cast<float>(_defaultHeight);
    length.Duration = std::chrono::milliseconds(2000);
    length.SetEasingFunction(std::make_shared<ElasticEase>(EasingMode::EaseOut));
    length.Tick
        .Subscribe([self](float v) {
            if (auto* s = self.Get()) s->SetHeight(static_cast<int>(v));
        })
        .Forever();
    board.Begin();
}

const engine::FieldTable& ShapeView::Fields() const {
    static const auto table = engine::FieldTable::Of<ShapeView>()
                                  .Add("MinHeight", &ShapeView::MinHeight)
                                  .Add("MaxHeightRange", &ShapeView::MaxHeightRange)
                                  .Add("_defaultHeight", &ShapeView::_defaultHeight);
    return table;
}

}  // namespace game
