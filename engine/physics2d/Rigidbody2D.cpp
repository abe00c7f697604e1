/*
 * Ties a body to its object's transform and to a physics world: enabling registers it, disabling
 * or destroying takes it out. Forces and move targets are only stored here until the world's step
 * uses them.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {

const FieldTable& Rigidbody2D::Fields() const {
    static const auto table = FieldTable::Of<Rigidbody2D>()
                                  .Add("Velocity", &Rigidbody2D::Velocity)
                                  .Add("Mass", &Rigidbody2D::Mass)
                                  .Add("LinearDrag", &Rigidbody2D::LinearDrag)
                                  .Add("GravityScale", &Rigidbody2D::GravityScale)
                                  .Add("BodyType", &Rigidbody2D::_bodyType)
                                  .Add("FreezePositionX", &Rigidbody2D::FreezePositionX)
                                  .Add("FreezePositionY", &Rigidbody2D::FreezePositionY);
    return table;
}

Rigidbody2D::~Rigidbody2D() {
    // The world keeps a raw pointer to the body, which would dangle if it stayed listed.
    if (_world) Physics2D::Remove(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type != RigidbodyType2D::Dynamic) Velocity = Vector2{0.0f};
    // A target left pending would make the next step put a now dynamic body there.
    if (type != RigidbodyType2D::Kinematic) _hasMoveTarget = false;
    _bodyType = type;
}

Vector2 Rigidbody2D::Position() const {
    const Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(const Vector2& world) {
    Transform& t = GetTransform();
    const Vector3 p = t.Position();
    if (p.x == world.x && p.y == world.y) return;
    t.SetPosition({world.x, world.y, p.z});
}

void Rigidbody2D::MovePosition(const Vector2& world) {
    _moveTarget = world;
    _hasMoveTarget = true;
}

void Rigidbody2D::AddForce(const Vector2& force) {
    // Forces add up until the step zeroes them; one given to another body type is dropped, not
    // saved for later.
    if (_bodyType == RigidbodyType2D::Dynamic) _force += force;
}

float Rigidbody2D::InverseMass() const {
    // Zero acts as infinite mass: a spring's impulse is scaled by it and leaves the velocity
    // unchanged. Otherwise a Mass of 4 gives 0.25, and 0 or -2 gives 1.
    if (_bodyType != RigidbodyType2D::Dynamic || !IsActiveAndEnabled()) return 0.0f;
    return Mass > 0.0f ? 1.0f / Mass : 1.0f;
}

void Rigidbody2D::OnEnable() {
    if (!_world) Physics2D::Add(*this);
}

void Rigidbody2D::OnDisable() {
    if (_world) Physics2D::Remove(*this);
}

void Rigidbody2D::FixedUpdate() {
    Physics2D::StepOncePerFixedStep(_world);
}

}  // namespace engine
