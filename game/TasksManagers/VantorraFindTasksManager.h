#pragma once
// The find activity as one exercise of the all-in-one product: every visit asks for the one shape the
// host set, the host's own home and repeat buttons replace the page's, and a finished activity reports
// completion instead of opening the rewards room.

#include <string>
#include <vector>

#include "game/TasksManagers/FindTasksManager.h"

namespace game {

class VantorraFindTasksManager : public FindTasksManager {
  public:
    // The shape to find, set by the scene or the host.
    std::string Shape;

    void Init(const ShapesTasks&) override {}
    void MoveNextTask() override {}
    std::string GetCurrentTask() const override { return Shape; }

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
