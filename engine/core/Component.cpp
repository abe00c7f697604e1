/*
 * Moves a component between live and not live. SetEnabled leads to Activate or Deactivate, which
 * keep _live, the scene's registration and the OnEnable/OnDisable pair in step. Coroutines go to
 * the current scene, and StartCoroutine refuses a component that is not live.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}
const std::string& Component::Name() const {
    return _owner->Name();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (enabled) {
        // Under an inactive object only the flag changes; Activate tests it later.
        if (_owner && _owner->ActiveInHierarchy()) Activate();
    } else {
        Deactivate();
    }
}

void Component::Activate() {
    if (_destroyed) return;
    if (!_awoken) {
        // Set before the call, so an Awake that toggles its own enabled state cannot run Awake
        // again.
        _awoken = true;
        Awake();
    }
    // Awake may have disabled this component or deactivated its object.
    if (_enabled && !_live && !_destroyed && _owner->ActiveInHierarchy()) {
        // Already live during OnEnable, so disabling itself there still runs OnDisable.
        _live = true;
        if (Scene* s = Scene::Current(); s && this != _owner->_transform) s->Register(*this);
        OnEnable();
    }
}

void Component::Deactivate() {
    if (!_live) return;
    // Cleared first: a nested Deactivate returns at once, and OnDisable cannot start new
    // coroutines.
    _live = false;
    if (Scene* s = Scene::Current()) {
        if (_slot >= 0) s->Unregister(*this);
        s->StopAll(*this);
    }
    OnDisable();
}

void Component::RunStart() {
    if (_started) return;
    _started = true;
    Start();
}

CoroutineId Component::StartCoroutine(Coroutine routine) {
    Scene* s = Scene::Current();
    if (!_live || !s) {
        Log::Error("Coroutine couldn't be started because the component " + TypeName() + " on '" +
                   (_owner ? _owner->Name() : std::string("?")) + "' is not active.");
        return 0;
    }
    return s->Start(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineId id) {
    // Id 0, which a refused StartCoroutine returns, is ignored.
    if (Scene* s = Scene::Current(); s && id) s->Stop(id);
}

void Component::StopAllCoroutines() {
    if (Scene* s = Scene::Current()) s->StopAll(*this);
}

std::string Component::TypeName() const {
    return ShortTypeName(typeid(*this));
}

const FieldTable& Component::Fields() const {
    static const FieldTable empty = FieldTable::Of<Component>();
    return empty;
}

bool Component::HandleMessage(std::string_view) {
    return false;
}

}  // namespace engine
