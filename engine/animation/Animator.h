#pragma once
// Plays an AnimatorController on its object: one current state at a time, parameters that
// transitions test, clip tracks applied to the object and its children, clip events sent as messages.
//
// Each frame (Update, with Time::deltaTime) the animator
//   1. takes the first transition that holds (any-state transitions first, then those of the
//      current state, each group in the order added), consuming the triggers it tests;
//   2. advances the state by the frame time times Speed times the state's speed; whenever the state
//      reaches the exit time of one of its transitions on the way, transitions are checked again
//      and the rest of the frame's time goes to the new state;
//   3. sends every clip event that the state passed (SceneObject::SendMessage on this object);
//   4. poses the targets of the current state's clip.
//
// Events fire once per pass through their time, also when one frame jumps over several of them or
// over whole loops of a looping clip; an event at time 0 fires on the state's first frame. Events
// after the clip's length never fire. An event handler may change the state (the rest of the old
// state's events are then dropped) or disable the animator (it stops at once).
//
// A disabled animator does not advance. Unless KeepStateOnDisable is set, an animator that is
// disabled and enabled again starts over: parameters back to their defaults and the default state
// (unless Play was called meanwhile, then that state).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Event.h"
#include "engine/core/FrameRateSource.h"
#include "engine/math/Math.h"

namespace engine {

struct AnimatorParameterValue {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float value = 0.0f;  // bools and triggers: 0 or 1
};

// The parameters of one animator, as the test driver reads them ({"play": false, "speed": 2}).
struct AnimatorParameterValues {
    std::vector<AnimatorParameterValue> items;
};
std::string FieldToJson(const AnimatorParameterValues& values);

class Animator : public FrameRateSource {
  public:
    // Multiplies the time of every state.
    float Speed = 1.0f;
    bool KeepStateOnDisable = false;

    // Fires with the state's name each time a state is entered (by Play, a transition, or the start).
    Event<Animator, const std::string&> StateEntered;

    // Resets every parameter and enters the controller's default state.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    // --- Parameters. Names that the controller does not have are logged and ignored.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    const AnimatorParameterValues& Parameters() const { return _values; }

    // --- States
    // Enters the state at once (its events at or after `normalizedTime` fire from the next frame on),
    // restarting it if it is the current one. An unknown name is logged and changes nothing.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    const std::string& CurrentStateName() const { return _currentStateName; }
    bool IsInState(std::string_view name) const { return _stateIndex >= 0 && _currentStateName == name; }
    // Passes of the current state's clip played so far: 0.5 half way through the first pass, 1 at its
    // end; keeps growing past the end of a clip that does not loop. A state without a clip (or with a
    // clip of length 0) reads 1: it has always finished.
    float NormalizedTime() const { return _normalizedTime; }
    // Seconds into the current pass of the state (state speed applied).
    float StateTime() const { return _time; }

    // One frame of `seconds`; Update calls it with Time::deltaTime(). Does nothing while disabled.
    void Advance(float seconds);

    const FieldTable& Fields() const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // The current state's frame rate, unless something else carries the object along (its parent
    // moved since the last frame): then the rate of the animator above that moves it, or every
    // frame when there is none.
    int FrameRateNeeded() const override;

  private:
    const AnimatorState* CurrentState() const;
    float CurrentLength() const;
    void Enter(int stateIndex, float normalizedTime = 0.0f);
    bool CheckTransitions();
    bool ConditionsHold(const AnimatorTransition& t) const;
    // Sends the events of the current state passed between _time and `until` (same pass base).
    // Returns false when a handler changed the state or stopped the animator.
    bool FireEvents(float from, float until, bool includeFrom);
    void FoldLoops();
    void UpdateNormalizedTime();
    void SamplePose();
    AnimatorParameterValue* FindValue(std::string_view name, AnimatorParameterType type,
                                      const char* operation);
    const AnimatorParameterValue* FindValue(std::string_view name) const;
    void ResetParameters();
    bool StillRunning(bool wasLive) const;

    std::shared_ptr<const AnimatorController> _controller;
    AnimatorParameterValues _values;
    int _stateIndex = -1;
    std::string _currentStateName;
    float _time = 0.0f;  // seconds into the current pass
    long _loops = 0;     // whole passes completed (looping states)
    float _normalizedTime = 0.0f;
    bool _startPending = false;  // events at the state's start time have yet to fire
    unsigned _generation = 0;    // counts state entries, to notice changes made by event handlers
    bool _rebindOnEnable = false;
    Matrix4 _parentWorld{1.0f};
    bool _parentSeen = false;
    bool _carriedAlong = false;
    bool _playedWhileDisabled = false;
    std::vector<std::string> _reported;  // missing targets and receivers already logged
};

}  // namespace engine
