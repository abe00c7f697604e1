#pragma once
// One wheel of the train: its animator rolls the wheel on the trigger "go" and stands it still on
// "stop"; the motion lines beside it (Speedline) fade in and out with each ride.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class UIWidget;
}  // namespace engine

namespace game {

class TrainWheel : public engine::Component {
  public:
    static constexpr const char* GoTrigger = "go";
    static constexpr const char* StopTrigger = "stop";

    // The wheel's animator; the one on the wheel's own object when the scene leaves it empty.
    engine::Handle<engine::Animator> Animator;
    // The motion lines: any widget whose alpha the rides set.
    engine::Handle<engine::UIWidget> Speedline;

    // Sets "go" (and drops a "stop" still pending, which would halt the wheel at once).
    void Go();
    // Sets "stop" (and drops a pending "go").
    void Stop();
    void SetSpeedlineAlpha(float alpha);

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override;
};

}  // namespace game
