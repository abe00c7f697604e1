#pragma once
// The memory activity's scene values, shared by its page builder and by the tests that build pieces
// of it on their own.

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "game/Pages/MemoryGame/MemoryGameTask.h"

namespace engine {
class Prefab;
}

namespace game::Scenes {

// The card every grid is made of: its Background (300 x 380, the size of a grid cell) drawn at 94 %
// so that neighbouring cards keep a gap, and a large picture on the face.
std::shared_ptr<engine::Prefab> MemoryCardTemplate();

// The grids of one visit, small to larger: 2 x 2, 3 x 2, 4 x 2.
std::vector<MemoryGameTask> MemoryGameTasks();

// Where the grid goes, in fractions of the screen: centred a little below the middle, clear of the
// progress bar along the top and the home button in the top-left corner.
inline constexpr engine::Vector2 MemoryContainerLeftTopOffset{0.0f, -0.075f};
inline constexpr engine::Vector2 MemoryContainerSize{0.84f, 0.76f};

}  // namespace game::Scenes
