#pragma once
// The task manager for running an activity as one exercise of the all-in-one product: the host's
// own home and repeat buttons replace the page's, and a finished activity reports completion instead
// of opening the rewards room.

#include "game/TasksManagers/ShapesGameTasksManager.h"

namespace game {

class VantorraTasksManager : public ShapesGameTasksManager {
  public:
    // Ignores the page's button and asks for the host's one.
    void SetRepeatAssignmentButton(engine::SceneObject* existingButton, RepeatAssignmentAction repeatAction,
                                   engine::Scene* scene, QuillfernLib::Layout::Position position) override;
    // Hides the page's buttons and asks for the host's home button.
    void SetNavigationButtons(const std::vector<engine::SceneObject*>& navigationButtons,
                              engine::Scene* scene,
                              QuillfernLib::Layout::Position homeButtonPosition) override;
    void OnGameFinish() override;
};

}  // namespace game
