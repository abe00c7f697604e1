#pragma once
// The shared description of a state machine: parameters, states with their clips, transitions.
// Animators play it; many animators (every toy of a room) may share one controller.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddParameter("play", AnimatorParameterType::Trigger);
//   c->AddState("Idle", idleClip).loop = true;
//   c->AddState("play", playClip);
//   c->AddTransition("Idle", "play").If("play");
//   c->AddTransition("play", "Idle").AfterExitTime(1.0f);
//
// The first state added is the default state unless SetDefaultState names another. Adding a parameter
// or state whose name is taken returns the existing one.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    // Starting value (false/0 for triggers).
    float defaultValue = 0.0f;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: the state holds still and has length 0
    float speed = 1.0f;                         // negative speeds count as 0
    bool loop = false;
    // Frames a second its changes need to look smooth (a slow idle loop); 0: every frame.
    int frameRate = 0;
};

enum class ConditionMode {
    If,        // trigger set / bool true
    IfNot,     // bool false
    Greater,   // int or float above threshold
    Less,      // int or float below threshold
    Equals,    // int equal to threshold
    NotEqual,  // int not equal to threshold
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

// A transition is taken when all its conditions hold and, if it has an exit time, once the state has
// played that many passes of its clip (1 = the end of the first pass, 0.5 = half way). Transitions
// are instant. Triggers that a taken transition tests are consumed.
struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Only for transitions from any state: may it restart the state it leads to?
    bool canTransitionToSelf = false;

    AnimatorTransition& If(std::string parameter);
    AnimatorTransition& IfNot(std::string parameter);
    AnimatorTransition& When(std::string parameter, ConditionMode mode, float threshold);
    AnimatorTransition& AfterExitTime(float normalizedTime);
};

class AnimatorController {
  public:
    AnimatorParameter& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);
    void SetDefaultState(std::string name) { _defaultState = std::move(name); }

    const std::deque<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::deque<AnimatorState>& States() const { return _states; }
    const std::deque<AnimatorTransition>& Transitions() const { return _transitions; }
    // The named default state, else the first state; null when there are no states.
    const AnimatorState* DefaultState() const;

    const AnimatorState* FindState(std::string_view name) const;
    int FindStateIndex(std::string_view name) const;
    int FindParameterIndex(std::string_view name) const;

  private:
    // Deques keep the references that the Add functions return valid while more are added.
    std::deque<AnimatorParameter> _parameters;
    std::deque<AnimatorState> _states;
    std::deque<AnimatorTransition> _transitions;
    std::string _defaultState;
};

}  // namespace engine
