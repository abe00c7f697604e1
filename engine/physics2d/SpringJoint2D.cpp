/*
 * Supplies the end points and rest length of a spring, while the world's step computes its pull
 * and applies it to the bodies. The joint is registered with a world while enabled, and its fixed
 * update may be the one that advances that world.
 */
#include "engine/physics2d/SpringJoint2D.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

const FieldTable& SpringJoint2D::Fields() const {
    static const auto table = FieldTable::Of<SpringJoint2D>()
                                  .Add("Anchor", &SpringJoint2D::Anchor)
                                  .Add("ConnectedBody", &SpringJoint2D::ConnectedBody)
                                  .Add("ConnectedAnchor", &SpringJoint2D::ConnectedAnchor)
                                  .Add("Distance", &SpringJoint2D::Distance)
                                  .Add("Frequency", &SpringJoint2D::Frequency)
                                  .Add("DampingRatio", &SpringJoint2D::DampingRatio)
                                  .Add("AutoConfigureDistance", &SpringJoint2D::AutoConfigureDistance);
    return table;
}

SpringJoint2D::~SpringJoint2D() {
    if (_world) Physics2D::Remove(*this);
}

Rigidbody2D* SpringJoint2D::AttachedBody() const {
    Rigidbody2D* body = GetComponent<Rigidbody2D>();
    // With a disabled body this end counts as a fixed point for the step.
    return body && body->IsActiveAndEnabled() ? body : nullptr;
}

Vector2 SpringJoint2D::WorldAnchor() const {
    const Vector3 p = GetTransform().TransformPoint({Anchor.x, Anchor.y, 0.0f});
    return {p.x, p.y};
}

Vector2 SpringJoint2D::ConnectedWorldAnchor() const {
    // A connected body at (10, 0), unrotated and unscaled, turns ConnectedAnchor (2, 1) into (12,
    // 1); without a body, (2, 1) is already the world point.
    if (Rigidbody2D* body = ConnectedBody.Get()) {
        const Vector3 p = body->GetTransform().TransformPoint({ConnectedAnchor.x, ConnectedAnchor.y, 0.0f});
        return {p.x, p.y};
    }
    return ConnectedAnchor;
}

float SpringJoint2D::CurrentDistance() const {
    // Measured in x and y only. With AutoConfigureDistance set, the step copies this into Distance
    // once and clears the flag, so later movement does not change the rest length.
    return glm::length(ConnectedWorldAnchor() - WorldAnchor());
}

void SpringJoint2D::OnEnable() {
    if (!_world) Physics2D::Add(*this);
}

void SpringJoint2D::OnDisable() {
    if (_world) Physics2D::Remove(*this);
}

void SpringJoint2D::FixedUpdate() {
    Physics2D::StepOncePerFixedStep(_world);
}

}  // namespace engine
