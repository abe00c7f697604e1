#pragma once
// The game's progress bar: a row of stars with the game's art, the pop and the appearing sound, for
// the activities that show how far the child has come (sort, identify, memory).

#include <memory>

#include "QuillfernLib/ProgressTools/ProgressBarLayout.h"

namespace engine {
class Prefab;
class SceneObject;
}  // namespace engine
namespace QuillfernLib::ProgressTools {
class ProgressBar;
}

namespace game::Scenes {

// A star: unlit and lit sprites, the "ZoomInOutAnimation" pop and the "star_appear" twinkle.
std::shared_ptr<engine::Prefab> ProgressStarTemplate();
// A segment: the track and its fill.
std::shared_ptr<engine::Prefab> ProgressSegmentTemplate();

// An object "ProgressBar" under `page` with a bar for `itemsCount` steps hanging from the given edge.
// The page draws it when its series starts.
QuillfernLib::ProgressTools::ProgressBar& AddProgressBar(
    engine::SceneObject& page, int itemsCount,
    QuillfernLib::ProgressTools::ProgressBarLayout layout =
        QuillfernLib::ProgressTools::ProgressBarLayout::TopOfScreen);

}  // namespace game::Scenes
