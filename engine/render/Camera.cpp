/*
 * Converts points between screen, viewport and world space, and picks cameras from a process-wide
 * registry. The constructor and destructor keep that registry in step with the live objects.
 * allCameras filters and sorts it, and main and ForLayer rely on the resulting order. Conversions
 * between viewport and world go through screen pixels, so position, rotation and scale are handled
 * in one pair of methods.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {

std::vector<Camera*>& Registry() {
    // Never destroyed: objects that outlive static destruction order (prefab specimens) still leave it.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}
long nextOrder = 0;

}  // namespace

Camera::Camera() : _order(nextOrder++) {
    Registry().push_back(this);
}

Camera::~Camera() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Camera::SetOrthographicSize(float size) {
    // Zero, negative and NaN sizes are ignored and the old size stays, since PixelsPerUnit divides
    // by it.
    if (size > 0.0f) _orthographicSize = size;
}

float Camera::PixelsPerUnit() const {
    return float(Screen::height()) / (2.0f * _orthographicSize);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    // On an 800 by 600 screen with size 1, k is 1/300, so x = 700 lies (700 - 400) / 300 = 1 unit
    // right of the centre. z is not scaled.
    const float k = 1.0f / PixelsPerUnit();
    const Vector3 offset((screen.x - Screen::width() * 0.5f) * k, (screen.y - Screen::height() * 0.5f) * k,
                         screen.z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * offset;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform& t = GetTransform();
    // Undoes ScreenToWorldPoint in reverse order: the position comes off first, then the rotation.
    const Vector3 offset = glm::inverse(t.Rotation()) * (world - t.Position());
    const float k = PixelsPerUnit();
    return {offset.x * k + Screen::width() * 0.5f, offset.y * k + Screen::height() * 0.5f, offset.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    return {s.x / float(Screen::width()), s.y / float(Screen::height()), s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    return {v.x * float(Screen::width()), v.y * float(Screen::height()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(v));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& w) const {
    return ScreenToViewportPoint(WorldToScreenPoint(w));
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry()) {
        if (c->IsActiveAndEnabled()) out.push_back(c);
    }
    // Creation order breaks ties in depth, because std::sort does not keep equal elements in
    // place.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->_depth != b->_depth ? a->_depth < b->_depth : a->_order < b->_order;
    });
    return out;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : allCameras()) {
        if (c->_isMain) return c;
        if (!first) first = c;
    }
    return first;
}

Camera* Camera::ForLayer(int layer) {
    Camera* best = nullptr;
    for (Camera* c : allCameras()) {
        // The list ascends in depth, so the last match wins, and among equal depths the newest
        // camera. The range check comes first because shifting by a negative count or by 32 is
        // undefined.
        if (layer >= 0 && layer < 32 && (c->_cullingMask & (1 << layer))) best = c;
    }
    return best;
}

const FieldTable& Camera::Fields() const {
    static const auto table = FieldTable::Of<Camera>()
                                  .Add("OrthographicSize", &Camera::_orthographicSize)
                                  .Add("Depth", &Camera::_depth)
                                  .Add("CullingMask", &Camera::_cullingMask)
                                  .Add("BackgroundColor", &Camera::_background);
    return table;
}

}  // namespace engine
