#pragma once
// Destruction. Deferred to the end of the frame, except that a scene object leaves its parent at once
// (so a parent reads as childless straight after its children were destroyed).

namespace engine {

class SceneObject;
class Component;

// A null argument is ignored; destroying twice is harmless.
void Destroy(SceneObject* object);
void Destroy(Component* component);
// Destroys now (editor-time tools). Must not be used on an object whose callback is running.
void DestroyImmediate(SceneObject* object);
void DestroyImmediate(Component* component);

}  // namespace engine
