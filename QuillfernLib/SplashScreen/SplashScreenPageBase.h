#pragma once
// The splash screen: shown for a while at start, then faded out and removed. The application counts
// as started when the fade begins.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace QuillfernLib::SplashScreen {

class SplashScreenPageBase : public engine::Component {
  public:
    float TimeToShowSeconds = 3.5f;
    float TimeToDissolutionSeconds = 0.3f;
    // The fade value, from 1 down to 0.
    engine::Event<SplashScreenPageBase, float> AnimationTick;
    engine::Event<SplashScreenPageBase> StartHideEvent;
    engine::Event<SplashScreenPageBase> FinishHideEvent;

    // Starts the display time now (on the fixed step).
    virtual void StartHide();
    virtual void StartHide(float timeToShowSeconds);

    // The splash screen on screen now (from its activation until it is removed), or none: pages
    // below it hold back what they would show or take meanwhile.
    static SplashScreenPageBase* Shown();

    const engine::FieldTable& Fields() const override;

  protected:
    void OnEnable() override;
    virtual void OnStartHideEvent() { StartHideEvent.Invoke(); }
    virtual void OnFinishHideEvent() { FinishHideEvent.Invoke(); }
    // Removes the splash screen's object.
    virtual void FinalizeSpalsh();

  private:
    static engine::Handle<SplashScreenPageBase> _shown;
    engine::Subscriptions _hideSubscriptions;
};

}  // namespace QuillfernLib::SplashScreen
