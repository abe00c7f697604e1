#pragma once
// The robot's face, driven through its animator: the loader light (bool "loader"), a nod towards the
// lever (trigger "lever"), delight (trigger "delight"), and lip-sync (trigger "lipsing") that a timer
// ends after the speech's duration (trigger "stop").

#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}
namespace QuillfernLib::Timer {
class DispatcherTimer;
}

namespace game {

class RobotHead : public engine::Component {
  public:
    // The head's animator; taken from the head's own object when the scene leaves it empty.
    engine::Handle<engine::Animator> Animator;

    void LoaderAnimation(bool isPlay);
    void LeverAnimation();
    void DelightAnimation();
    // Moves the lips for `duration`; a new call replaces the running one.
    void LipsingAnimation(std::chrono::milliseconds duration);
    void Stop();

  protected:
    void Awake() override;

  private:
    engine::Handle<QuillfernLib::Timer::DispatcherTimer> _dispatcherTimer;
};

}  // namespace game
