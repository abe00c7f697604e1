#pragma once
// Turns touches and the mouse into UI notifications (IUIEventHandler) on the objects whose box
// colliders they hit.
//
// Only what is shown can be touched: a collider outside the window of a clipping panel above it is
// not hit there.
//
// Put it on the UI camera's object (beside its Camera; without one the logical screen maps onto an
// orthographic view of size 1 centred on this object). Each finger and the left mouse button is a
// pointer with its own press target, so two fingers can hold two buttons. Events go out from this
// component's Update; with several UI cameras the first one enabled does the work for all of them, and
// hits are taken from every camera whose EventMask contains the collider's layer.
//
// Front-most first: colliders seen by a camera of higher depth come first; among those of one camera
// a collider ranks as what is drawn on its object is drawn: by panel depth (equal depths: the panel
// made later in front), then by widget depth and widget creation order, taking the widget on the
// collider's object, else the front-most widget below it; a collider without any widget takes the
// nearest panel above it and stands behind every widget of that panel. Ties go to the collider
// nearer the camera (smaller world z), then to the collider made later.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {

class BoxCollider;
class SceneObject;

// A pointer as the handlers see it while an event is delivered (UICamera::CurrentPointer()).
struct UIPointer {
    static constexpr int MouseId = -1;
    int id = 0;              // finger id, or MouseId
    Vector2 position{0.0f};  // screen pixels now
    Vector2 delta{0.0f};     // movement this frame
    Vector2 pressPosition{0.0f};
    Handle<SceneObject> pressed;  // the press target, may be empty
    bool dragStarted = false;     // moved past the drag threshold since the press
    bool clickable = true;        // has not moved past the click threshold
    bool overPressed = false;     // inside the pressed collider now
};

struct UIHit {
    Handle<BoxCollider> collider;
    Vector3 point{0.0f};  // world point on the collider
};

class UICamera : public Component {
  public:
    // --- Settings
    bool UseTouch = true;
    bool UseMouse = true;
    bool UseHover = true;  // mouse hover notifications
    // Screen pixels from the press position before drags start, and after which a release is no click.
    float TouchDragThreshold = 10.0f;
    float MouseDragThreshold = 4.0f;
    float TouchClickThreshold = 40.0f;
    float MouseClickThreshold = 10.0f;
    // Layers whose colliders this camera hits (bit n for layer n).
    std::uint32_t EventMask = 0xFFFFFFFFu;

    // --- Screen and world through this camera
    Vector3 ScreenToWorld(const Vector2& screen) const;
    Vector2 WorldToScreen(const Vector3& world) const;
    // Through the first enabled UI camera; the default centred view when there is none.
    static Vector3 ScreenToWorldPoint(const Vector2& screen);
    static Vector2 WorldToScreenPoint(const Vector3& world);
    // The depth of this object's Camera (0 without one): colliders seen by a camera drawn later are in
    // front of those of a camera drawn earlier.
    float DrawDepth() const;

    // --- Hit-testing
    // All colliders under a screen point, front-most first, over every enabled UI camera.
    static std::vector<UIHit> RaycastAll(const Vector2& screen);
    static std::optional<UIHit> Raycast(const Vector2& screen);

    // --- State
    // The pointer whose event is being delivered; null outside a delivery.
    static const UIPointer* CurrentPointer();
    static Handle<SceneObject> HoveredObject();
    static Handle<SceneObject> SelectedObject();
    // Moves the selection (OnSelect(false) to the old object, OnSelect(true) to the new one).
    static void SetSelectedObject(SceneObject* object);
    // True while any pointer holds a press (on a collider or not).
    static bool IsPressing();
    // The first enabled UI camera, or null.
    static UICamera* Current();
    // The first enabled UI camera whose EventMask holds `layer`, or null.
    static UICamera* ForLayer(int layer);
    // Screen to world for things on `layer`: through ForLayer(layer), else as ScreenToWorldPoint.
    static Vector3 ScreenToWorldForLayer(const Vector2& screen, int layer);
    static Vector2 WorldToScreenForLayer(const Vector3& world, int layer);

    // Sends one notification to the enabled event handlers on `object`.
    template <class F>
    static void Notify(SceneObject* object, F&& send);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    struct PointerState {
        UIPointer pointer;
        Handle<BoxCollider> pressedCollider;
        bool active = false;
    };

    void ProcessTouches();
    void ProcessMouse();
    void Press(PointerState& s, const Vector2& pos);
    void Move(PointerState& s, const Vector2& pos, bool isMouse);
    void Release(PointerState& s, const Vector2& pos, bool canceled);
    void CancelAll();
    static std::vector<Handle<Component>> Handlers(SceneObject* object);

    std::map<int, PointerState> _pointers;
};

}  // namespace engine

#include "engine/ui/IUIEventHandler.h"

namespace engine {

template <class F>
void UICamera::Notify(SceneObject* object, F&& send) {
    for (const Handle<Component>& c : Handlers(object)) {
        if (!c || !c->IsActiveAndEnabled()) continue;  // an earlier handler turned it off
        if (auto* h = dynamic_cast<IUIEventHandler*>(c.Get())) send(*h);
    }
}

}  // namespace engine
