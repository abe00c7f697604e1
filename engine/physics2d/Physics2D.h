#pragma once
// The 2D physics world of a scene: its enabled Rigidbody2Ds and SpringJoint2Ds (each joins the world
// of the scene that is current when it is enabled).
//
// The world advances once per fixed step (Time::fixedDeltaTime, 0.02 s by default), when the first
// of its bodies or joints gets that step's FixedUpdate; components that run their FixedUpdate before
// it in the same step see the positions of the previous step.
//
// One step: dynamic bodies take gravity, forces and drag into their velocity; springs change the
// velocities of the bodies they join (damping implicit, so any damping ratio is stable); then every
// body moves by its velocity (semi-implicit Euler). Stiff springs are split into as many sub-steps
// as keep them stable and true to their frequency. Bodies do not rotate and do not collide.

#include "engine/math/Math.h"

namespace engine {

class Rigidbody2D;
class SpringJoint2D;

namespace detail {
struct PhysicsWorld;
}

class Physics2D {
  public:
    // World units per second squared; (0, -9.81) until set.
    static Vector2 Gravity();
    static void SetGravity(const Vector2& gravity);

    // Advances the current scene's world by `seconds` now (the fixed step does this by itself).
    static void Simulate(float seconds);

  private:
    friend class Rigidbody2D;
    friend class SpringJoint2D;
    static void Add(Rigidbody2D& body);
    static void Remove(Rigidbody2D& body);
    static void Add(SpringJoint2D& joint);
    static void Remove(SpringJoint2D& joint);
    // Steps the world unless it has already stepped in this fixed step.
    static void StepOncePerFixedStep(detail::PhysicsWorld* world);
    static void Simulate(detail::PhysicsWorld& world, float seconds);
};

}  // namespace engine
