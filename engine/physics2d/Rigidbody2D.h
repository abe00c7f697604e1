#pragma once
// A body of the 2D world. Its position is its object's world position (x, y); the world reads it at
// the start of every step, so moving the object by hand moves the body, and writes it back after.
//
//   Dynamic    moved by its velocity, which gravity, forces, drag and springs change
//   Kinematic  moved only by its velocity and MovePosition; forces and springs do not act on it
//   Static     never moved by the world
//
// Becoming kinematic or static stops the body (velocity zero): a body taken by the finger must not
// drift on with the speed it had.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D : public Component {
  public:
    float Mass = 1.0f;          // values at or below 0 count as 1
    float LinearDrag = 0.0f;    // velocity falls by the factor 1 / (1 + drag * dt) every step
    float GravityScale = 1.0f;  // multiplies Physics2D::Gravity()
    Vector2 Velocity{0.0f};     // world units per second
    bool FreezePositionX = false;
    bool FreezePositionY = false;

    RigidbodyType2D BodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }
    // Kinematic (true) or dynamic (false).
    void SetKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    // World position (x, y) of the object.
    Vector2 Position() const;
    // Moves the object there at once, keeping its world z.
    void SetPosition(const Vector2& world);
    // Kinematic bodies: reach `world` at the end of the next step, moving there with the velocity that
    // takes (springs joined to the body feel it); the velocity is zero again afterwards.
    void MovePosition(const Vector2& world);
    // Dynamic bodies: a force (mass times acceleration) acting during the next step only.
    void AddForce(const Vector2& force);

    // 0 for bodies that the world does not accelerate (kinematic, static, disabled).
    float InverseMass() const;

    const FieldTable& Fields() const override;

    ~Rigidbody2D() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

  private:
    friend class Physics2D;
    friend class SpringJoint2D;

    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    Vector2 _force{0.0f};
    bool _hasMoveTarget = false;
    Vector2 _moveTarget{0.0f};
    // Position during a step, between reading and writing the transform.
    Vector2 _stepPosition{0.0f};
    detail::PhysicsWorld* _world = nullptr;
};

}  // namespace engine
