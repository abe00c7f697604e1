#pragma once
// The memory activity as one exercise of the all-in-one product: its pairs are the first shapes of
// Shapes, each with an object of that shape.

#include "game/TasksManagers/SingleGridMemoryTasksManager.h"

namespace game {

class ShapesMemoryTasksManager : public SingleGridMemoryTasksManager {
  public:
    std::vector<std::string> Shapes;

  protected:
    const std::vector<std::string>& PairNames() const override { return Shapes; }
};

}  // namespace game
