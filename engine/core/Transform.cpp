/*
 * Computes world position, rotation and scale from the local values that each transform stores.
 * Nothing is cached: each query walks up the parents, so a change to an ancestor shows at once and
 * costs grow with depth. The world setters go the other way, turning a world value into a local
 * one through the parent. Hierarchy calls are passed on to the SceneObject, which holds the tree.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// A point is scaled first, then rotated, then moved: with scale 2, no rotation and position 5, x =
// 1 becomes 7.
Matrix4 Transform::LocalMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1.0f), _localPosition);
    m *= glm::mat4_cast(_localRotation);
    m = glm::scale(m, _localScale);
    return m;
}

Matrix4 Transform::LocalToWorldMatrix() const {
    Matrix4 m = LocalMatrix();
    // Each ancestor multiplies from the left, since its matrix applies after those below it.
    for (const SceneObject* p = GetSceneObject().Parent(); p; p = p->Parent())
        m = p->GetTransform().LocalMatrix() * m;
    return m;
}

Matrix4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

Vector3 Transform::Position() const {
    const SceneObject* parent = GetSceneObject().Parent();
    if (!parent) return _localPosition;
    // The local position is a point in the parent's space, so the parent's matrix applies and not
    // this object's own.
    return parent->GetTransform().TransformPoint(_localPosition);
}

void Transform::SetPosition(const Vector3& world) {
    const SceneObject* parent = GetSceneObject().Parent();
    _localPosition = parent ? parent->GetTransform().InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    Quaternion q = _localRotation;
    for (const SceneObject* p = GetSceneObject().Parent(); p; p = p->Parent())
        q = p->GetTransform()._localRotation * q;
    return q;
}

void Transform::SetRotation(const Quaternion& world) {
    const SceneObject* parent = GetSceneObject().Parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    _localRotation = parent ? glm::inverse(parent->GetTransform().Rotation()) * world : world;
}

// Multiplies axis by axis and ignores rotations between levels: a parent of 2 and a child of 3
// give 6.
Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    for (const SceneObject* p = GetSceneObject().Parent(); p; p = p->Parent())
        s *= p->GetTransform()._localScale;
    return s;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocalMatrix() * Vector4(world, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    // Rotation alone applies, so position and scale do not affect a direction.
    return Rotation() * local;
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(Rotation()) * world;
}

Transform* Transform::Parent() const {
    SceneObject* p = GetSceneObject().Parent();
    return p ? &p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetSceneObject().SetParent(parent ? &parent->GetSceneObject() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const {
    return GetSceneObject().ChildCount();
}

Transform* Transform::GetChild(int index) const {
    SceneObject* c = GetSceneObject().GetChild(index);
    return c ? &c->GetTransform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return GetSceneObject().GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    GetSceneObject().SetSiblingIndex(index);
}

}  // namespace engine
