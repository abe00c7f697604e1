/*
 * Fills and searches the tables of a state machine. The Add functions append to deques and return
 * a reference into them, so a caller completes an entry by setting its fields or chaining the
 * condition builders. States and parameters are found by an exact, linear name search that gives
 * an index or -1, while transitions hold state names as text that is not checked when they are
 * added.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

AnimatorTransition& AnimatorTransition::If(std::string parameter) {
    conditions.push_back({std::move(parameter), ConditionMode::If, 0.0f});
    return *this;
}

AnimatorTransition& AnimatorTransition::IfNot(std::string parameter) {
    conditions.push_back({std::move(parameter), ConditionMode::IfNot, 0.0f});
    return *this;
}

AnimatorTransition& AnimatorTransition::When(std::string parameter, ConditionMode mode, float threshold) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}

// A negative time is stored as 0, so -0.5 becomes 0; a second call overwrites the first.
AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime < 0.0f ? 0.0f : normalizedTime;
    return *this;
}

// A taken name returns the entry as it stands, ignoring the type and default passed this time. A
// new bool is reduced to 0 or 1 (2.5 becomes 1).
AnimatorParameter& AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                                    float defaultValue) {
    if (const int i = FindParameterIndex(name); i >= 0) return _parameters[static_cast<std::size_t>(i)];
    if (type == AnimatorParameterType::Trigger) defaultValue = 0.0f;
    if (type == AnimatorParameterType::Bool) defaultValue = defaultValue != 0.0f ? 1.0f : 0.0f;
    _parameters.push_back({std::move(name), type, defaultValue});
    return _parameters.back();
}

AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    if (const int i = FindStateIndex(name); i >= 0) {
        auto& state = _states[static_cast<std::size_t>(i)];
        // A repeated call can supply or replace the clip, but a null clip never clears one already
        // set.
        if (clip) state.clip = std::move(clip);
        return state;
    }
    _states.push_back({std::move(name), std::move(clip)});
    return _states.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    _transitions.push_back(std::move(t));
    return _transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    // The empty `from` is what marks a transition as leaving any state.
    return AddTransition("", std::move(to));
}

const AnimatorState* AnimatorController::DefaultState() const {
    // With no default named, the search text is empty and could hit a state whose own name is
    // empty, so such a hit is discarded. An unknown name also falls back to the first state.
    if (const AnimatorState* s = FindState(_defaultState); s && !_defaultState.empty()) return s;
    return _states.empty() ? nullptr : &_states.front();
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
    const int i = FindStateIndex(name);
    return i < 0 ? nullptr : &_states[static_cast<std::size_t>(i)];
}

int AnimatorController::FindStateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace engine
