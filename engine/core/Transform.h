/*
 * Declares the component that stores an object's local placement and derives the world placement
 * from it on request. Local accessors touch the fields directly, while world accessors go through
 * the chain of parents, and Euler angles are converted to and from the stored quaternion.
 */
#pragma once
// Position, rotation and scale of a scene object, local to its parent. Every object has exactly one.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Transform final : public Component {
  public:
    // The reference is to the stored field, so it follows later changes; copy it to keep an old
    // value.
    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p) { _localPosition = p; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) { _localRotation = q; }
    // Worked out from the quaternion, so the angles may differ from those set while meaning the
    // same rotation.
    Vector3 LocalEulerAngles() const { return EulerFromQuaternion(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { _localRotation = QuaternionFromEuler(degrees); }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) { _localScale = s; }

    Vector3 Position() const;
    // Fixes the local value for the parent's present placement; if the parent moves later, this
    // object moves with it.
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return EulerFromQuaternion(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(QuaternionFromEuler(degrees)); }
    // World scale along the local axes (exact without skew, as in the 2D pages).
    Vector3 LossyScale() const;

    Matrix4 LocalToWorldMatrix() const;
    Matrix4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

    Transform* Parent() const;
    // A null parent makes the object a scene root.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    Matrix4 LocalMatrix() const;

  private:
    // The defaults are the identity, so a new object coincides with its parent.
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation = QuaternionIdentity();
    Vector3 _localScale{1.0f};
};

}  // namespace engine
