/*
 * Runs a state machine over animation clips: it moves time forward, takes transitions, sends clip
 * events and poses the object. Update calls Advance, which splits a frame at the exit times it
 * reaches and, for each piece, sends the events, moves the time and checks the transitions, then
 * samples the pose once at the end. Position is held as `_time` within the current pass plus
 * `_loops` whole passes, and `_normalizedTime` is derived from both, so it must be refreshed after
 * either changes. Event handlers and StateEntered listeners can switch the state, disable the
 * animator or destroy it, so Advance checks for that after running them.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Bounds the work of one frame: transitions taken on exit times, and passes of a looping clip
// whose events are sent (a tiny looping clip and a long frame must not stall the game).
constexpr int kMaxTransitionsPerFrame = 16;
constexpr long kMaxPassesPerFrame = 10000;
// Exit times are compared with this slack, so that a state stopped exactly at its exit time
// (by the crossing search) counts as having reached it.
constexpr float kExitTimeSlack = 1e-5f;

const char* TypeLabel(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Float:
            return "float";
    }
    return "parameter";
}

}  // namespace

// Each value is stored as a number whatever its type, so the type decides how it is written:
// triggers and bools as true or false, ints rounded to a whole number. An empty list gives {}.
std::string FieldToJson(const AnimatorParameterValues& values) {
    std::string out = "{";
    bool first = true;
    for (const auto& v : values.items) {
        if (!first) out += ",";
        first = false;
        out += JsonQuote(v.name) + ":";
        switch (v.type) {
            case AnimatorParameterType::Trigger:
            case AnimatorParameterType::Bool:
                out += v.value != 0.0f ? "true" : "false";
                break;
            case AnimatorParameterType::Int:
                out += std::to_string(std::lround(v.value));
                break;
            case AnimatorParameterType::Float:
                out += JsonNumber(v.value);
                break;
        }
    }
    return out + "}";
}

const FieldTable& Animator::Fields() const {
    // Built on the first call and then shared by every animator; it holds member pointers, not
    // values.
    static const auto table = FieldTable::Of<Animator>()
                                  .Add("CurrentState", &Animator::_currentStateName)
                                  .Add("NormalizedTime", &Animator::_normalizedTime)
                                  .Add("Parameters", &Animator::_values)
                                  .Add("Speed", &Animator::Speed)
                                  .Add("KeepStateOnDisable", &Animator::KeepStateOnDisable);
    return table;
}

// --- set-up

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // The controller is replaced first because ResetParameters reads its parameter list. The state
    // index refers to the old controller's states and is dropped before anything can look it up in
    // the new one. Clearing `_reported` lets warnings appear again for the new controller.
    _controller = std::move(controller);
    _reported.clear();
    ResetParameters();
    _stateIndex = -1;
    _currentStateName.clear();
    _time = 0.0f;
    _loops = 0;
    _normalizedTime = 0.0f;
    if (_controller) {
        if (const AnimatorState* d = _controller->DefaultState()) Enter(_controller->FindStateIndex(d->name));
    }
}

void Animator::ResetParameters() {
    // Values set so far and pending triggers are lost; each parameter starts again at its default.
    _values.items.clear();
    if (!_controller) return;
    for (const auto& p : _controller->Parameters()) _values.items.push_back({p.name, p.type, p.defaultValue});
}

// --- parameters

const AnimatorParameterValue* Animator::FindValue(std::string_view name) const {
    // The quiet lookup: getters and condition checks use it and treat null as unset, without a
    // warning.
    for (const auto& v : _values.items) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

// The lookup for setters, which warns about a wrong name or type. The first parameter with the
// name decides, so a type mismatch ends the search.
AnimatorParameterValue* Animator::FindValue(std::string_view name, AnimatorParameterType type,
                                            const char* operation) {
    for (auto& v : _values.items) {
        if (v.name != name) continue;
        if (v.type == type) return &v;
        Log::Warning(std::string("Animator.") + operation + ": parameter \"" + std::string(name) + "\" of " +
                     Name() + " is a " + TypeLabel(v.type) + ", not a " + TypeLabel(type) + ".");
        return nullptr;
    }
    Log::Warning(std::string("Animator.") + operation + ": " + Name() + " has no parameter \"" +
                 std::string(name) + "\".");
    return nullptr;
}

void Animator::SetTrigger(std::string_view name) {
    // The trigger stays set until a transition that names it is taken or ResetTrigger clears it,
    // so setting it twice before that counts once.
    if (auto* v = FindValue(name, AnimatorParameterType::Trigger, "SetTrigger")) v->value = 1.0f;
}

void Animator::ResetTrigger(std::string_view name) {
    if (auto* v = FindValue(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->value = 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const auto* v = FindValue(name);
    return v && v->type == AnimatorParameterType::Trigger && v->value != 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (auto* v = FindValue(name, AnimatorParameterType::Bool, "SetBool")) v->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(std::string_view name) const {
    const auto* v = FindValue(name);
    return v && v->type == AnimatorParameterType::Bool && v->value != 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    // Kept as a float like the other types; whole numbers up to 16777216 in magnitude come through
    // unchanged.
    if (auto* v = FindValue(name, AnimatorParameterType::Int, "SetInteger"))
        v->value = static_cast<float>(value);
}

int Animator::GetInteger(std::string_view name) const {
    const auto* v = FindValue(name);
    return v && v->type == AnimatorParameterType::Int ? static_cast<int>(std::lround(v->value)) : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* v = FindValue(name, AnimatorParameterType::Float, "SetFloat")) v->value = value;
}

float Animator::GetFloat(std::string_view name) const {
    const auto* v = FindValue(name);
    return v && v->type == AnimatorParameterType::Float ? v->value : 0.0f;
}

// --- states

const AnimatorState* Animator::CurrentState() const {
    // Null without a controller and also before any state has been entered.
    if (!_controller || _stateIndex < 0) return nullptr;
    return &_controller->States()[static_cast<std::size_t>(_stateIndex)];
}

// Zero covers three cases: no state, a state without a clip, and a clip of zero length. Callers
// test it before dividing.
float Animator::CurrentLength() const {
    const AnimatorState* s = CurrentState();
    return s && s->clip ? s->clip->Length() : 0.0f;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int index = _controller ? _controller->FindStateIndex(stateName) : -1;
    if (index < 0) {
        Log::Warning("Animator.Play: " + Name() + " has no state \"" + std::string(stateName) + "\".");
        return;
    }
    // Remembered so that OnEnable does not replace the requested state with the default one.
    if (!IsActiveAndEnabled()) _playedWhileDisabled = true;
    Enter(index, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f);
}

// The index must be valid in the current controller, as the state is dereferenced at once. With a
// length of 2 and a normalized time of 1.25, a looping state gets one loop and a time of 0.5,
// while a non-looping one gets a time of 2.5, which SamplePose limits to the clip's end.
void Animator::Enter(int stateIndex, float normalizedTime) {
    _stateIndex = stateIndex;
    const AnimatorState& state = *CurrentState();
    const float length = CurrentLength();
    _loops = 0;
    _time = normalizedTime * length;
    if (state.loop && length > 0.0f) {
        _loops = static_cast<long>(std::floor(normalizedTime));
        _time = (normalizedTime - static_cast<float>(_loops)) * length;
    }
    // Makes the next FireEvents include events exactly at the start time, which it otherwise
    // leaves out.
    _startPending = true;
    // Counts entries rather than states, so FireEvents also notices a handler that re-enters the
    // same state.
    ++_generation;
    _currentStateName = state.name;
    UpdateNormalizedTime();
    // Listeners run last, when index, time and name already describe the new state.
    StateEntered.Invoke(_currentStateName);
}

void Animator::UpdateNormalizedTime() {
    if (_stateIndex < 0) {
        _normalizedTime = 0.0f;
        return;
    }
    const float length = CurrentLength();
    // A state without length counts as played once, so exit times up to 1 are met at once. A
    // non-looping state goes past 1: time 3 of length 2 gives 1.5.
    _normalizedTime = length > 0.0f ? static_cast<float>(_loops) + _time / length : 1.0f;
}

void Animator::FoldLoops() {
    const AnimatorState* state = CurrentState();
    const float length = CurrentLength();
    if (!state || !state->loop || length <= 0.0f || _time < length) return;
    // Moves whole passes from the time into the loop count. With a length of 2 and a time of 5,
    // two passes are added and a time of 1 is left; a time of exactly 2 becomes one pass and 0.
    const long passes = static_cast<long>(std::floor(_time / length));
    _loops += passes;
    // Rounding in the division and product can leave the rest slightly below zero or at the full
    // length; both are brought back into [0, length).
    _time = std::max(0.0f, _time - static_cast<float>(passes) * length);
    if (_time >= length) _time = 0.0f;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // Every condition must hold, so a transition without conditions passes. An unknown parameter
    // fails the transition, even for IfNot.
    for (const auto& c : t.conditions) {
        const AnimatorParameterValue* v = FindValue(c.parameter);
        if (!v) return false;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = v->value != 0.0f;
                break;
            case ConditionMode::IfNot:
                ok = v->value == 0.0f;
                break;
            case ConditionMode::Greater:
                ok = v->value > c.threshold;
                break;
            case ConditionMode::Less:
                ok = v->value < c.threshold;
                break;
            case ConditionMode::Equals:
                ok = v->value == c.threshold;
                break;
            case ConditionMode::NotEqual:
                ok = v->value != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::CheckTransitions() {
    if (!_controller || _stateIndex < 0) return false;
    // The first pass looks at transitions with an empty `from`, which apply in any state, and the
    // second at those of the current state. Within a pass the controller's order decides, and the
    // first transition that qualifies is taken.
    for (int pass = 0; pass < 2; ++pass) {
        const bool anyState = pass == 0;
        for (const auto& t : _controller->Transitions()) {
            if (t.from.empty() != anyState) continue;
            if (!anyState && t.from != _currentStateName) continue;
            // Without this, an any-state transition whose condition stays true would restart its
            // own target on each check.
            if (anyState && t.to == _currentStateName && !t.canTransitionToSelf) continue;
            // The normalized time includes completed loops, so an exit time of 0.75 is met at 0.75
            // and stays met in later passes. With the slack, 0.749995 already counts.
            if (t.hasExitTime && _normalizedTime + kExitTimeSlack < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            const int target = _controller->FindStateIndex(t.to);
            if (target < 0) {
                const std::string key = "state:" + t.to;
                if (std::find(_reported.begin(), _reported.end(), key) == _reported.end()) {
                    _reported.push_back(key);
                    Log::Warning("Animator: " + Name() + " has a transition to the unknown state \"" + t.to +
                                 "\".");
                }
                // The search goes on, so a transition further down can still be taken; the
                // triggers of this one stay set.
                continue;
            }
            // Only the triggers named by the taken transition are used up. This comes before
            // Enter, so a trigger that a listener sets again there is kept.
            for (const auto& c : t.conditions) {
                for (auto& v : _values.items) {
                    if (v.name == c.parameter && v.type == AnimatorParameterType::Trigger) v.value = 0.0f;
                }
            }
            Enter(target);
            return true;
        }
    }
    return false;
}

bool Animator::StillRunning(bool wasLive) const {
    // Being active is demanded only if the animator was active at the start, so Advance also works
    // on an inactive object as long as the animator is enabled.
    return Enabled() && (!wasLive || IsActiveAndEnabled());
}

// Sends the events after `from` up to and including `until`, plus those at `from` itself if asked.
// Times count from the start of the current pass and may exceed the length: with length 2, an
// event at 0.5 and the range 1.5 to 5, it is sent at 2.5 and 4.5. False means the caller must not
// carry on with this state.
bool Animator::FireEvents(float from, float until, bool includeFrom) {
    const AnimatorState* state = CurrentState();
    if (!state || !state->clip) return true;
    // Held here so that the events outlive a handler that replaces the controller or destroys us.
    const std::shared_ptr<const AnimationClip> clip = state->clip;
    const auto& events = clip->Events();
    if (events.empty()) return true;
    const float length = clip->Length();
    const bool looping = state->loop && length > 0.0f;
    const long lastPass =
        looping ? std::min(static_cast<long>(std::floor(until / length)), kMaxPassesPerFrame) : 0;
    const unsigned generation = _generation;
    const bool wasLive = IsActiveAndEnabled();
    const Handle<Animator> self(this);
    for (long pass = 0; pass <= lastPass; ++pass) {
        const float base = static_cast<float>(pass) * length;
        for (const auto& e : events) {
            // Events are sorted, so the rest lie beyond the length too. This matters when an
            // explicit length cuts the clip short.
            if (e.time > length) break;
            const float at = base + e.time;
            // One call's end is the next call's start, so leaving out `from` keeps an event on
            // that border from being sent twice.
            if (at < from || (at == from && !includeFrom)) continue;
            if (at > until) break;
            const bool handled = GetSceneObject().SendMessage(e.functionName);
            // The handler may have destroyed this animator, so the handle is tested before any
            // member is touched.
            if (!self) return false;
            if (!handled) {
                const std::string key = "event:" + e.functionName;
                if (std::find(_reported.begin(), _reported.end(), key) == _reported.end()) {
                    _reported.push_back(key);
                    Log::Warning("Animator: nothing on " + Name() + " handles the event \"" + e.functionName +
                                 "\" of clip \"" + clip->Name() + "\".");
                }
            }
            if (_generation != generation || !StillRunning(wasLive)) return false;
        }
    }
    return true;
}

void Animator::SamplePose() {
    const AnimatorState* state = CurrentState();
    if (!state || !state->clip) return;
    const float length = state->clip->Length();
    // A non-looping state's time keeps growing after the end, and the limit holds it in its last
    // pose.
    const float at = state->loop ? _time : std::min(_time, length);
    std::vector<std::string> missing;
    state->clip->Sample(GetSceneObject(), at, &missing);
    for (const auto& path : missing) {
        // The prefix keeps targets apart from the state and event entries in the same list. The
        // clip name is part of the key, so another clip with the same missing path gets its own
        // warning.
        const std::string key = "target:" + state->clip->Name() + "/" + path;
        if (std::find(_reported.begin(), _reported.end(), key) != _reported.end()) continue;
        _reported.push_back(key);
        Log::Warning("Animator: clip \"" + state->clip->Name() + "\" of " + Name() +
                     " finds nothing to animate at \"" + path + "\".");
    }
}

void Animator::Advance(float seconds) {
    if (!_controller || !Enabled()) return;
    if (_stateIndex < 0) {
        const AnimatorState* d = _controller->DefaultState();
        if (!d) return;
        Enter(_controller->FindStateIndex(d->name));
    }
    const Handle<Animator> self(this);
    const bool wasLive = IsActiveAndEnabled();
    // Negative or non-finite time and negative speed become 0, so time does not run backwards.
    // Such a call still checks transitions and samples the pose.
    float remaining = (std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f) * std::max(0.0f, Speed);

    // Checked before time moves, so parameters changed since the last call take effect without
    // playing more of the old state.
    CheckTransitions();
    if (!self || !StillRunning(wasLive)) return;
    // Each round plays up to the nearest exit time or the frame's end. At time 1.4 of a clip of
    // length 2, with rate 1, 0.3 seconds left and an exit time of 0.75, it stops at 1.5 and leaves
    // 0.2 seconds for the state entered there.
    for (int hop = 0; hop <= kMaxTransitionsPerFrame; ++hop) {
        const AnimatorState& state = *CurrentState();
        const float length = CurrentLength();
        const float rate = std::max(0.0f, state.speed);
        const float from = _time;
        const float until = from + remaining * rate;
        // The first exit time of this state's transitions that the frame reaches, if any.
        // An exit time a rounding slack beyond the frame counts as reached in it, so that the events up to
        // it fire before the slack check in CheckTransitions leaves the state.
        float exitAt = std::numeric_limits<float>::infinity();
        const float slack = kExitTimeSlack * length;
        // The last round ignores exit times and plays straight to the end of the frame, which ends
        // the loop.
        if (length > 0.0f && hop < kMaxTransitionsPerFrame) {
            for (const auto& t : _controller->Transitions()) {
                if (!t.hasExitTime || (!t.from.empty() && t.from != _currentStateName)) continue;
                // Exit times count whole loops, so those already done are taken off: exit time
                // 2.25 after two loops of length 2 lies at 0.5. One already passed is not after
                // `from` and is left to CheckTransitions.
                const float at = (t.exitTime - static_cast<float>(_loops)) * length;
                if (at > from && at <= until + slack) exitAt = std::min(exitAt, at);
            }
        }
        const float stop = std::isfinite(exitAt) ? exitAt : until;
        if (!FireEvents(from, stop, _startPending)) {
            if (!self || !StillRunning(wasLive)) return;
            break;  // a handler entered another state: pose that one
        }
        // Reached only when the events went through. After a break the flag set by Enter remains,
        // so the new state's start events are sent by the next Advance.
        _startPending = false;
        _time = stop;
        if (!std::isfinite(exitAt)) break;
        // An exit time reached only through the slack lies past `until`, so the difference can
        // come out negative and is held at 0.
        remaining = rate > 0.0f ? std::max(0.0f, remaining - (exitAt - from) / rate) : 0.0f;
        FoldLoops();
        UpdateNormalizedTime();
        // If no transition is taken, the next round goes on in the same state; the exit time just
        // reached is no longer after `from`, so it does not stop the loop again.
        CheckTransitions();
        if (!self || !StillRunning(wasLive)) return;
    }
    // Folding waits until the events are sent, because FireEvents needs the time running on past
    // the length to see each pass.
    FoldLoops();
    UpdateNormalizedTime();
    SamplePose();
}

// --- lifecycle

void Animator::Update() {
    Advance(Time::deltaTime());
    const SceneObject* parent = GetSceneObject().Parent();
    const Matrix4 world = parent ? parent->GetTransform().LocalToWorldMatrix() : Matrix4(1.0f);
    // True when the parent's world matrix changed since the last Update; this object's own local
    // movement does not count. `_parentSeen` keeps the first Update from comparing with a matrix
    // that was not yet recorded.
    _carriedAlong = _parentSeen && world != _parentWorld;
    _parentWorld = world;
    _parentSeen = true;
}

int Animator::FrameRateNeeded() const {
    const AnimatorState* state = CurrentState();
    // 0 sets no rate of its own, and the caller of a carried animator reads it as every frame.
    if (!state || state->frameRate <= 0 || !IsActiveAndEnabled()) return 0;
    if (!_carriedAlong) return state->frameRate;
    // Carried along: as often as an animator above needs, when one moves it (a toy rocking in its
    // box); every frame when nothing above says so.
    const SceneObject* parent = GetSceneObject().Parent();
    // The search starts at the parent, so that this animator does not find itself.
    const FrameRateSource* above = parent ? parent->GetComponentInParent<FrameRateSource>() : nullptr;
    const int carrier = above ? above->FrameRateNeeded() : 0;
    // The faster of the two rates wins: a carrier at 30 with an own rate of 12 gives 30.
    return carrier > 0 ? std::max(carrier, state->frameRate) : 0;
}

void Animator::OnEnable() {
    if (_rebindOnEnable) {
        _rebindOnEnable = false;
        ResetParameters();
        // The parameters are reset in either case, but a state chosen by Play while disabled is
        // kept instead of the default.
        if (!_playedWhileDisabled && _controller) {
            if (const AnimatorState* d = _controller->DefaultState())
                Enter(_controller->FindStateIndex(d->name));
        }
    }
    // Cleared even without a rebind, so that the request counts for one disabled period only.
    _playedWhileDisabled = false;
}

void Animator::OnDisable() {
    // Only marks the reset; OnEnable carries it out, so state and parameters can still be read
    // while disabled.
    if (!KeepStateOnDisable) _rebindOnEnable = true;
}

}  // namespace engine
