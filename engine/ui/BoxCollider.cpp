/*
 * Keeps the list of enabled colliders and does the geometry that tells whether a point lies over
 * one. OnEnable and OnDisable maintain the shared list, and Active() filters it into raw pointers
 * meant for immediate use. Point tests go through LocalHit, which projects along world z onto the
 * collider's plane; ContainsPoint compares the resulting offsets with the size, and HitPoint takes
 * the depth.
 */
#include "engine/ui/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

std::vector<Handle<BoxCollider>>& Registry() {
    static std::vector<Handle<BoxCollider>> list;
    return list;
}

std::uint64_t NextCreationIndex() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

BoxCollider::BoxCollider() : _creationIndex(NextCreationIndex()) {
    _enabledField.owner = this;
}

BoxCollider::~BoxCollider() = default;

void BoxCollider::OnEnable() {
    Registry().emplace_back(this);
}

void BoxCollider::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const Handle<BoxCollider>& h) { return !h || h.Get() == this; }),
               list.end());
}

std::vector<BoxCollider*> BoxCollider::Active() {
    std::vector<BoxCollider*> out;
    auto& list = Registry();
    // Drops handles whose collider is gone, because the loop below dereferences each one
    // unchecked.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<BoxCollider>& h) { return !h; }),
               list.end());
    out.reserve(list.size());
    for (const auto& h : list) {
        if (h->IsActiveAndEnabled()) out.push_back(h.Get());
    }
    return out;
}

BoxCollider::Bounds BoxCollider::WorldBounds() const {
    const Matrix4 m = GetTransform().LocalToWorldMatrix();
    const Vector3 h = _size * 0.5f;
    Bounds b;
    bool first = true;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 gives +x, -y, +z. Under rotation a different corner
        // can be the extreme, so all eight are transformed.
        const Vector3 corner =
            _center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        const Vector3 w = Vector3(m * Vector4(corner, 1.0f));
        if (first) {
            // Seeds the box from a real corner; growing it from the zero defaults would always
            // take in the world origin.
            b.min = b.max = w;
            first = false;
        } else {
            b.min = glm::min(b.min, w);
            b.max = glm::max(b.max, w);
        }
    }
    return b;
}

bool BoxCollider::LocalHit(const Vector3& worldPoint, Vector3& local) const {
    // Solve point.xy = origin.xy + a * u.xy + b * v.xy, with u and v the world images of the local x and
    // y axes. Works with a flattened z scale (the scenes use local scale (x, y, 0)), where the matrix
    // has no inverse.
    const Matrix4 m = GetTransform().LocalToWorldMatrix();
    const Vector3 origin = Vector3(m * Vector4(_center, 1.0f));
    // With w = 0 the translation drops out, leaving rotation and scale.
    const Vector3 u = Vector3(m * Vector4(1.0f, 0.0f, 0.0f, 0.0f));
    const Vector3 v = Vector3(m * Vector4(0.0f, 1.0f, 0.0f, 0.0f));
    // The limit below scales with the lengths, so small colliders still pass: axes of length 0.01
    // at right angles give 0.0001 against 1e-9. At zero scale both sides are 0, and <= stops the
    // division by zero.
    const float det = u.x * v.y - u.y * v.x;
    // Seen edge-on (its plane nearly parallel to the view), or scaled to nothing.
    if (std::abs(det) <= 1e-5f * glm::length(u) * glm::length(v)) return false;
    const float px = worldPoint.x - origin.x;
    const float py = worldPoint.y - origin.y;
    // Cramer's rule. With u = (2, 0), v = (0, 2) and p = (1, 0.5), det is 4, a is 0.5 and b is
    // 0.25.
    const float a = (px * v.y - py * v.x) / det;
    const float b = (u.x * py - u.y * px) / det;
    local = Vector3(a, b, origin.z + a * u.z + b * v.z);  // offsets from the centre, and the world z
    return true;
}

bool BoxCollider::ContainsPoint(const Vector3& worldPoint) const {
    Vector3 local;
    if (!LocalHit(worldPoint, local)) return false;
    // The offsets are in local units, since u and v carry the scale. A negative size covers the
    // same area as a positive one.
    return std::abs(local.x) <= std::abs(_size.x) * 0.5f && std::abs(local.y) <= std::abs(_size.y) * 0.5f;
}

Vector3 BoxCollider::HitPoint(const Vector3& worldPoint) const {
    Vector3 local;
    if (!LocalHit(worldPoint, local)) return worldPoint;
    return Vector3(worldPoint.x, worldPoint.y, local.z);
}

const FieldTable& BoxCollider::Fields() const {
    static const FieldTable table = FieldTable::Of<BoxCollider>(&Component::Fields())
                                        .Add("Size", &BoxCollider::_size)
                                        .Add("Center", &BoxCollider::_center)
                                        .Add("Enabled", &BoxCollider::_enabledField);
    return table;
}

}  // namespace engine
