/*
 * Walks a shuffled copy of the catalogue's shapes with an index that only grows. Init must come
 * first, and each MoveNextTask then selects the next shape.
 */
#include "game/TasksManagers/FindTasksManager.h"

#include "QuillfernLib/StandardClassesExtended/ListExtendedMethods.h"
#include "game/Scripts/ShapesTasks.h"

namespace game {

void FindTasksManager::Init(const ShapesTasks& shapesTasks) {
    _allShapes = shapesTasks.GetAllShapes();
    QuillfernLib::StandardClassesExtended::ListExtendedMethods::Shuffle(_allShapes);
    _currentShapeIndex = -1;
}

void FindTasksManager::MoveNextTask() {
    ++_currentShapeIndex;
}

// The double modulo wraps both ends: with five shapes, index 5 gives 0 and -1 gives 4. The empty
// check prevents a modulo by zero.
std::string FindTasksManager::GetCurrentTask() const {
    const int count = static_cast<int>(_allShapes.size());
    if (count == 0) return {};
    // Before the first MoveNextTask the index is -1: it still names a shape of the order.
    const int index = ((_currentShapeIndex % count) + count) % count;
    return _allShapes[static_cast<std::size_t>(index)];
}

void FindTasksManager::SetRepeatAssignmentInteractable(bool interactable) {
    _repeatAssignmentInteractable = interactable;
}

}  // namespace game
