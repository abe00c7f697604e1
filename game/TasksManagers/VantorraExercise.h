#pragma once
// What makes a task manager run its activity as one exercise of the all-in-one product, for any
// manager it is put on: the host's own home and repeat buttons replace the page's, and a finished
// activity reports completion instead of opening the rewards room.

#include <vector>

#include "QuillfernLib/Vantorra/TasksManagerBase.h"
#include "engine/core/SceneObject.h"

namespace game {

template <class Manager>
class VantorraExercise : public Manager {
  public:
    // Ignores the page's button and asks for the host's one.
    void SetRepeatAssignmentButton(
        engine::SceneObject*, QuillfernLib::Vantorra::TasksManagerBase::RepeatAssignmentAction repeatAction,
        engine::Scene* scene, QuillfernLib::Layout::Position position) override {
        this->InitRepeatAssignmentButton(repeatAction, scene, position);
    }
    // Hides the page's buttons and asks for the host's home button.
    void SetNavigationButtons(const std::vector<engine::SceneObject*>& navigationButtons,
                              engine::Scene* scene,
                              QuillfernLib::Layout::Position homeButtonPosition) override {
        for (engine::SceneObject* button : navigationButtons) {
            if (button) button->SetActive(false);
        }
        this->InitHomeButton(scene, homeButtonPosition);
    }
    void OnGameFinish() override { this->CompleteExercise(); }
};

}  // namespace game
