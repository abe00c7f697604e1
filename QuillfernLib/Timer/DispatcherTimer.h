#pragma once
// One-shot and repeating timer on the fixed-rate step.

#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace QuillfernLib::Timer {

class DispatcherTimer : public engine::Component {
  public:
    // Used only when Interval is not positive at Begin.
    int IntervalMilliseconds = 0;
    std::chrono::milliseconds Interval{0};
    bool IsEnabled = false;
    bool IsLooped = false;
    bool StopOnDisable = true;
    bool DestroyOnDisable = false;

    engine::Event<DispatcherTimer, DispatcherTimer&> Tick;

    void Begin();
    void Stop();
    float TimeLeft() const { return _currectTimerState; }

    const engine::FieldTable& Fields() const override;

  protected:
    virtual void OnTick();
    void FixedUpdate() override;
    void OnDisable() override;

  private:
    float IntervalSeconds() const;
    float _currectTimerState = 0.0f;
};

}  // namespace QuillfernLib::Timer
