#pragma once
// The task manager for running an activity as one exercise of the all-in-one product: the host's
// own home and repeat buttons replace the page's, and a finished activity reports completion instead
// of opening the rewards room.

#include "game/TasksManagers/ShapesGameTasksManager.h"
#include "game/TasksManagers/VantorraExercise.h"

namespace game {

class VantorraTasksManager : public VantorraExercise<ShapesGameTasksManager> {};

}  // namespace game
