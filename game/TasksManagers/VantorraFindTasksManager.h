#pragma once
// The find activity as one exercise of the all-in-one product: every visit asks for the one shape the
// host set, the host's own home and repeat buttons replace the page's, and a finished activity reports
// completion instead of opening the rewards room.

#include <string>

#include "game/TasksManagers/FindTasksManager.h"
#include "game/TasksManagers/VantorraExercise.h"

namespace game {

class VantorraFindTasksManager : public VantorraExercise<FindTasksManager> {
  public:
    // The shape to find, set by the scene or the host.
    std::string Shape;

    void Init(const ShapesTasks&) override {}
    void MoveNextTask() override {}
    std::string GetCurrentTask() const override { return Shape; }
};

}  // namespace game
