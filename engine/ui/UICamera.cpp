/*
 * Turns touches and the mouse into press, drag, click, hover and select calls on the object under
 * the pointer. The first enabled camera in a shared list handles the input, taking pointers
 * through Press, Move and Release. Hit-testing looks at each collider through the camera whose
 * mask covers its layer, then sorts the hits front to back. Handlers may destroy objects, so
 * targets are held as handles and looked up again between notifications. Hover, selection and the
 * current pointer are shared by all cameras.
 */
#include "engine/ui/UICamera.h"

#include <algorithm>
#include <climits>
#include <set>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UIHitOrder.h"
#include "engine/ui/UIPanel.h"

namespace engine {

namespace {

// Kept in the order of enabling, which matters: Current() and ForLayer() both take the first
// camera that fits.
std::vector<Handle<UICamera>>& Cameras() {
    static std::vector<Handle<UICamera>> list;
    return list;
}

// Points into state owned by whoever is delivering an event, so it is set only while a
// PointerScope lives.
const UIPointer* g_currentPointer = nullptr;
Handle<SceneObject> g_hovered;
Handle<SceneObject> g_selected;

// Marks the pointer whose event is being delivered, for handlers that ask for it.
class PointerScope {
  public:
    // Remembers the outer pointer because deliveries can nest: an OnPress handler that disables
    // the camera makes CancelAll release pointers inside the running Press.
    explicit PointerScope(const UIPointer& p) : _previous(g_currentPointer) { g_currentPointer = &p; }
    ~PointerScope() { g_currentPointer = _previous; }
    PointerScope(const PointerScope&) = delete;
    PointerScope& operator=(const PointerScope&) = delete;

  private:
    const UIPointer* _previous;
};

bool InMask(std::uint32_t mask, int layer) {
    // The range is tested first because shifting a 32-bit value by a negative amount or by 32 and
    // more is undefined.
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// The default view: orthographic, size 1, centred on `origin`.
Vector3 DefaultScreenToWorld(const Vector2& screen, const Vector3& origin) {
    const float h = static_cast<float>(Screen::height());
    const float w = static_cast<float>(Screen::width());
    // World units per pixel for a view 2 units tall. At height 600, y = 600 gives (600 - 300) * 2
    // / 600 = 1 above the origin. x uses the same factor, so width does not distort the view.
    const float unit = 2.0f / h;
    return origin + Vector3((screen.x - w * 0.5f) * unit, (screen.y - h * 0.5f) * unit, 0.0f);
}

Vector2 DefaultWorldToScreen(const Vector3& world, const Vector3& origin) {
    const float h = static_cast<float>(Screen::height());
    const float w = static_cast<float>(Screen::width());
    const float pixels = h * 0.5f;
    return Vector2((world.x - origin.x) * pixels + w * 0.5f, (world.y - origin.y) * pixels + h * 0.5f);
}

UICamera* CameraFor(const BoxCollider& c) {
    return UICamera::ForLayer(c.GetSceneObject().Layer());
}

bool PointerInside(const BoxCollider* c, const Vector2& screen) {
    // A collider destroyed or disabled during a press counts as left, so the next movement reports
    // a drag-out.
    if (!c || !c->IsActiveAndEnabled()) return false;
    UICamera* cam = CameraFor(*c);
    return cam && c->ContainsPoint(cam->ScreenToWorld(screen));
}

// A collider scrolled out of a clipping panel's window cannot be touched there.
bool ShownByClippingPanels(const BoxCollider& c, const Vector3& point) {
    // Goes on from the parent of the panel's object, so nested clipping panels are tested in turn
    // and one that hides the point is enough to reject it.
    for (const SceneObject* o = &c.GetSceneObject(); o;) {
        const UIPanel* panel = UIPanel::Find(*o);
        if (!panel) break;
        if (panel->ClipsDrawing() && !panel->IsVisible(point)) return false;
        o = panel->GetSceneObject().Parent();
    }
    return true;
}

}  // namespace

// --- Screen and world

Vector3 UICamera::ScreenToWorld(const Vector2& screen) const {
    if (const Camera* cam = GetComponent<Camera>()) return cam->ScreenToWorldPoint(Vector3(screen, 0.0f));
    return DefaultScreenToWorld(screen, GetTransform().Position());
}

Vector2 UICamera::WorldToScreen(const Vector3& world) const {
    if (const Camera* cam = GetComponent<Camera>()) return Vector2(cam->WorldToScreenPoint(world));
    return DefaultWorldToScreen(world, GetTransform().Position());
}

float UICamera::DrawDepth() const {
    const Camera* cam = GetComponent<Camera>();
    return cam ? cam->Depth() : 0.0f;
}

Vector3 UICamera::ScreenToWorldPoint(const Vector2& screen) {
    // With no camera enabled, the default view around the world origin still gives a usable
    // answer.
    if (UICamera* cam = Current()) return cam->ScreenToWorld(screen);
    return DefaultScreenToWorld(screen, Vector3(0.0f));
}

Vector2 UICamera::WorldToScreenPoint(const Vector3& world) {
    if (UICamera* cam = Current()) return cam->WorldToScreen(world);
    return DefaultWorldToScreen(world, Vector3(0.0f));
}

// --- Hit-testing

std::vector<UIHit> UICamera::RaycastAll(const Vector2& screen) {
    // Pairs a hit with its sort key, so the key is worked out once per collider and not in each
    // comparison.
    struct Ranked {
        UIHit hit;
        UIHitOrder order;
    };
    std::vector<Ranked> ranked;
    std::vector<BoxCollider*> colliders = BoxCollider::Active();
    for (BoxCollider* c : colliders) {
        // Looked up per collider, because the same pixel can be a different world point for
        // another layer's camera.
        UICamera* cam = CameraFor(*c);
        if (!cam) continue;
        const Vector3 world = cam->ScreenToWorld(screen);
        if (!c->ContainsPoint(world)) continue;
        const Vector3 point = c->HitPoint(world);
        if (!ShownByClippingPanels(*c, point)) continue;
        UIHitOrder order = UIHitOrderOf(*c, point.z);
        // Filled in here, where the collider's camera is known, and needed before the sort.
        order.cameraDepth = cam->DrawDepth();
        ranked.push_back({UIHit{Handle<BoxCollider>(c), point}, order});
    }
    // Stable, so hits that tie on the whole order keep the order in which Active() listed them.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return InFrontOf(a.order, b.order); });
    std::vector<UIHit> out;
    out.reserve(ranked.size());
    for (auto& r : ranked) out.push_back(std::move(r.hit));
    return out;
}

std::optional<UIHit> UICamera::Raycast(const Vector2& screen) {
    std::vector<UIHit> all = RaycastAll(screen);
    if (all.empty()) return std::nullopt;
    return all.front();
}

// --- State

const UIPointer* UICamera::CurrentPointer() {
    return g_currentPointer;
}
Handle<SceneObject> UICamera::HoveredObject() {
    return g_hovered;
}
Handle<SceneObject> UICamera::SelectedObject() {
    return g_selected;
}

void UICamera::SetSelectedObject(SceneObject* object) {
    if (g_selected.Get() == object) return;
    Handle<SceneObject> old = g_selected;
    // Stored before anyone is told, so a handler that asks for SelectedObject() already sees the
    // new one.
    g_selected = Handle<SceneObject>(object);
    if (old) Notify(old.Get(), [](IUIEventHandler& h) { h.OnSelect(false); });
    // The handle is tested as well because the OnSelect(false) handlers may have destroyed the
    // object, which the raw pointer would not show.
    if (object && g_selected) Notify(object, [](IUIEventHandler& h) { h.OnSelect(true); });
}

bool UICamera::IsPressing() {
    for (const auto& cam : Cameras()) {
        if (!cam) continue;
        for (const auto& [id, s] : cam->_pointers) {
            if (s.active) return true;
        }
    }
    return false;
}

UICamera* UICamera::Current() {
    for (const auto& cam : Cameras()) {
        if (cam && cam->IsActiveAndEnabled()) return cam.Get();
    }
    return nullptr;
}

UICamera* UICamera::ForLayer(int layer) {
    for (const auto& cam : Cameras()) {
        if (cam && cam->IsActiveAndEnabled() && InMask(cam->EventMask, layer)) return cam.Get();
    }
    return nullptr;
}

Vector3 UICamera::ScreenToWorldForLayer(const Vector2& screen, int layer) {
    if (UICamera* cam = ForLayer(layer)) return cam->ScreenToWorld(screen);
    return ScreenToWorldPoint(screen);
}

Vector2 UICamera::WorldToScreenForLayer(const Vector3& world, int layer) {
    if (UICamera* cam = ForLayer(layer)) return cam->WorldToScreen(world);
    return WorldToScreenPoint(world);
}

std::vector<Handle<Component>> UICamera::Handlers(SceneObject* object) {
    // Handles, not pointers: a handler told early may destroy a component further down the list.
    std::vector<Handle<Component>> out;
    if (!object) return out;
    for (const auto& c : object->Components()) {
        if (c && c->IsActiveAndEnabled() && dynamic_cast<IUIEventHandler*>(c.get()))
            out.emplace_back(c.get());
    }
    return out;
}

// --- Lifecycle

void UICamera::OnEnable() {
    Cameras().emplace_back(this);
}

void UICamera::OnDisable() {
    // Ends open presses with OnPress(false) and no click. It runs while the camera is still
    // listed, so its layers still resolve to it.
    CancelAll();
    auto& list = Cameras();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Handle<UICamera>& h) { return !h || h.Get() == this; }),
               list.end());
}

void UICamera::Update() {
    // Without this, two enabled cameras would both deliver the same press.
    if (Current() != this) return;
    if (UseTouch) ProcessTouches();
    if (UseMouse) ProcessMouse();
}

void UICamera::CancelAll() {
    for (auto& [id, s] : _pointers) {
        if (s.active) Release(s, s.pointer.position, true);
    }
}

// --- Pointers

void UICamera::ProcessTouches() {
    std::set<int> present;
    // Walks a copy, so handlers that change the input cannot upset the loop.
    for (const Touch& t : std::vector<Touch>(Input::touches())) {
        present.insert(t.fingerId);
        PointerState& s = _pointers[t.fingerId];
        if (t.phase == TouchPhase::Began) {
            // A finger that begins again while still marked down has lost its end. Cancelling
            // gives the old target its OnPress(false) before the new press starts.
            if (s.active) Release(s, s.pointer.position, true);
            s.pointer.id = t.fingerId;
            Press(s, t.position);
            continue;
        }
        if (!s.active) continue;  // went down before this camera listened
        // Comes before the release so that the last stretch of movement still counts towards the
        // click threshold.
        Move(s, t.position, false);
        if (t.phase == TouchPhase::Ended) Release(s, t.position, false);
        if (t.phase == TouchPhase::Canceled) Release(s, t.position, true);
    }
    // A touch that vanished without ending (the backend reset its input) cancels its press.
    for (auto& [id, s] : _pointers) {
        if (id != UIPointer::MouseId && s.active && !present.count(id)) Release(s, s.pointer.position, true);
    }
    // Erases in a pass of its own, after the loops that walk the map or hold references into it.
    // This also clears the empty entries that the lookup above makes for fingers never pressed
    // here.
    for (auto it = _pointers.begin(); it != _pointers.end();) {
        if (it->first != UIPointer::MouseId && !it->second.active) {
            it = _pointers.erase(it);
        } else {
            ++it;
        }
    }
}

void UICamera::ProcessMouse() {
    const Vector2 pos(Input::mousePosition());
    PointerState& s = _pointers[UIPointer::MouseId];
    if (Input::GetMouseButtonDown(MouseLeft)) {
        if (s.active) Release(s, s.pointer.position, true);
        s.pointer.id = UIPointer::MouseId;
        // Moving and lifting wait for a later frame, so a button pressed and let go within one
        // frame still gets its press now and its release on the next.
        Press(s, pos);
    } else if (s.active) {
        Move(s, pos, true);
        if (!Input::GetMouseButton(MouseLeft)) Release(s, pos, false);
    }

    // Hover stands still while the button is held and catches up in the frame of the release, when
    // `active` is already false.
    if (!UseHover || s.active || !Input::mousePresent()) return;  // no hover on a touch-only device
    Handle<SceneObject> now;
    if (auto hit = Raycast(pos)) now = Handle<SceneObject>(&hit->collider->GetSceneObject());
    if (now == g_hovered) return;
    Handle<SceneObject> old = g_hovered;
    g_hovered = now;
    UIPointer hover;
    hover.id = UIPointer::MouseId;
    hover.position = pos;
    // Declared after `hover`, so it is destroyed first and the shared pointer never outlasts the
    // local it points to.
    PointerScope scope(hover);
    if (old) Notify(old.Get(), [](IUIEventHandler& h) { h.OnHover(false); });
    if (now) Notify(now.Get(), [](IUIEventHandler& h) { h.OnHover(true); });
}

void UICamera::Press(PointerState& s, const Vector2& pos) {
    const int id = s.pointer.id;
    // Clears what an earlier press left behind, such as dragStarted; the id is saved first because
    // the reset would lose it.
    s = PointerState{};
    s.active = true;
    s.pointer.id = id;
    s.pointer.position = pos;
    s.pointer.pressPosition = pos;
    // The target is fixed here for the whole press. With no hit the pointer still becomes active,
    // so IsPressing() is true over empty space too.
    if (auto hit = Raycast(pos)) {
        s.pressedCollider = hit->collider;
        s.pointer.pressed = Handle<SceneObject>(&hit->collider->GetSceneObject());
        s.pointer.overPressed = true;
    }
    PointerScope scope(s.pointer);
    SceneObject* target = s.pointer.pressed.Get();
    if (target) Notify(target, [](IUIEventHandler& h) { h.OnPress(true); });
    // Reads the handle again, since OnPress may have destroyed the target. An empty handle clears
    // the selection, as a press on nothing does.
    SetSelectedObject(s.pointer.pressed.Get());
}

void UICamera::Move(PointerState& s, const Vector2& pos, bool isMouse) {
    const Vector2 delta = pos - s.pointer.position;
    s.pointer.delta = delta;
    // A pointer that rests sends nothing and leaves overPressed as it was.
    if (delta == Vector2(0.0f)) return;
    s.pointer.position = pos;

    const Vector2 total = pos - s.pointer.pressPosition;
    const float distance = glm::length(total);
    // Measured from the press position, and not set back here: moving out and returning does not
    // restore the click.
    if (distance > (isMouse ? MouseClickThreshold : TouchClickThreshold)) s.pointer.clickable = false;

    PointerScope scope(s.pointer);
    if (SceneObject* target = s.pointer.pressed.Get()) {
        if (!s.pointer.dragStarted) {
            // With a threshold of 10, steps of 6, 6 and 3 in one direction send nothing, then 12,
            // then 3, so the drags add up to the full 15.
            if (distance > (isMouse ? MouseDragThreshold : TouchDragThreshold)) {
                s.pointer.dragStarted = true;
                // The first drag carries everything since the press, so dragged things keep up.
                Notify(target, [total](IUIEventHandler& h) { h.OnDrag(total); });
            }
        } else {
            Notify(target, [delta](IUIEventHandler& h) { h.OnDrag(delta); });
        }
    }
    // Looks at the pressed collider alone, so another one lying in front does not count as leaving
    // it.
    const bool over = PointerInside(s.pressedCollider.Get(), pos);
    // Needs the old overPressed, so it comes before the assignment. Only the change from inside to
    // outside is reported, and coming back arms it again.
    const bool left = s.pointer.overPressed && !over;
    s.pointer.overPressed = over;
    if (left) {
        // Fetched again because the drag handler may have destroyed the object.
        if (SceneObject* target = s.pointer.pressed.Get())
            Notify(target, [](IUIEventHandler& h) { h.OnDragOut(); });
    }
}

void UICamera::Release(PointerState& s, const Vector2& pos, bool canceled) {
    // Cleared before any handler runs, so one that disables the camera does not make CancelAll
    // release this pointer a second time.
    s.active = false;
    s.pointer.position = pos;
    Handle<SceneObject> target = s.pointer.pressed;
    if (!target) return;
    PointerScope scope(s.pointer);
    Notify(target.Get(), [](IUIEventHandler& h) { h.OnPress(false); });
    // The target is tested again because OnPress(false) may have destroyed it.
    if (canceled || !s.pointer.clickable || !target) return;
    // Unlike overPressed, this asks for the front-most collider: if something now covers the
    // pressed one, there is no click.
    auto hit = Raycast(pos);
    if (hit && hit->collider == s.pressedCollider)
        Notify(target.Get(), [](IUIEventHandler& h) { h.OnClick(); });
}

}  // namespace engine
