/*
 * Returns an object's existing listener or adds one, so repeated calls share its events.
 */
#include "engine/ui/UIEventListener.h"

#include "engine/core/SceneObject.h"

namespace engine {

UIEventListener& UIEventListener::Get(SceneObject& object) {
    if (auto* l = object.GetComponent<UIEventListener>()) return *l;
    return object.AddComponent<UIEventListener>();
}

}  // namespace engine
