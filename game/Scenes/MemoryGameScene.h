#pragma once
// The memory activity's scene values, shared by its page builder and by the tests that build pieces
// of it on their own.

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "game/TasksManagers/MemoryGameTask.h"

namespace engine {
class Prefab;
}

namespace game::Scenes {

// The card every grid is made of: its Background (300 x 380, the size of a grid cell) drawn at 94 %
// so that neighbouring cards keep a gap, and a large picture on the face.
std::shared_ptr<engine::Prefab> MemoryCardTemplate();

// The grids of one visit, small to larger: 2 x 2, 3 x 2, 4 x 2.
std::vector<MemoryGameTask> MemoryGameTasks();

// Where the grid goes on a screen of that height, in fractions of the screen: the room below the
// progress bar's stars (which hang starHeight pixels below the bar's line at the top) and above a
// small bottom margin, the grid centred in it.
struct MemoryGridArea {
    engine::Vector2 ContainerLeftTopOffset;
    engine::Vector2 ContainerSize;
};
MemoryGridArea MemoryGridAreaFor(int screenHeight, int starHeight);

}  // namespace game::Scenes
