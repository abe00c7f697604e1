/*
 * Turns the start and end of a ride into animator triggers and passes the alpha of the motion
 * lines to their widget. Go() and Stop() each clear the other's trigger before setting their own,
 * so the last call wins however quickly they follow each other. Without an animator or lines the
 * calls do nothing.
 */
#include "game/Pages/IdentifyGame/TrainWheel.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIWidget.h"

namespace game {

void TrainWheel::Awake() {
    if (!Animator)
        Animator = engine::Handle<engine::Animator>(GetSceneObject().GetComponent<engine::Animator>());
}

void TrainWheel::Go() {
    if (engine::Animator* animator = Animator.Get()) {
        animator->ResetTrigger(StopTrigger);
        animator->SetTrigger(GoTrigger);
    }
}

void TrainWheel::Stop() {
    if (engine::Animator* animator = Animator.Get()) {
        animator->ResetTrigger(GoTrigger);
        animator->SetTrigger(StopTrigger);
    }
}

void TrainWheel::SetSpeedlineAlpha(float alpha) {
    if (engine::UIWidget* lines = Speedline.Get()) lines->SetAlpha(alpha);
}

const engine::FieldTable& TrainWheel::Fields() const {
    static const auto table = engine::FieldTable::Of<TrainWheel>(&Component::Fields())
                                  .Add("Animator", &TrainWheel::Animator)
                                  .Add("Speedline", &TrainWheel::Speedline);
    return table;
}

}  // namespace game
