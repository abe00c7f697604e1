#include "engine/physics2d/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"

namespace engine {

namespace {

// Springs stay stable and true to their frequency while omega * dt stays small: symplectic Euler
// shortens the period by about (omega * dt)^2 / 24, 0.3 % at this bound. Strong damping also
// splits the step, keeping 2 zeta omega dt at or below 1 so that the damping never rings.
constexpr float kMaxOmegaStep = 0.25f;
constexpr int kMaxSubsteps = 32;

std::vector<std::unique_ptr<detail::PhysicsWorld>>& Worlds() {
    static std::vector<std::unique_ptr<detail::PhysicsWorld>> worlds;
    return worlds;
}

Vector2& GravitySetting() {
    static Vector2 gravity{0.0f, -9.81f};
    return gravity;
}

detail::PhysicsWorld* WorldOf(const Scene* scene, bool create);

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// One side of a joint during a step.
struct Side {
    Rigidbody2D* body = nullptr;  // null: a fixed point
    float inverseMass = 0.0f;
    Vector2 offset{0.0f};  // from the body's position to the point (bodies do not rotate)
    Vector2 fixedPoint{0.0f};
};

struct JointStep {
    SpringJoint2D* joint;
    Side a, b;
};

}  // namespace

namespace detail {
struct PhysicsWorld {
    const Scene* scene = nullptr;
    std::vector<Rigidbody2D*> bodies;
    std::vector<SpringJoint2D*> joints;
    // Identifies the fixed step the world last advanced in.
    long lastFrame = -1;
    float lastTime = -1.0f;
};
}  // namespace detail

namespace {

detail::PhysicsWorld* WorldOf(const Scene* scene, bool create) {
    auto& worlds = Worlds();
    for (auto& w : worlds) {
        if (w->scene == scene) return w.get();
    }
    if (!create) return nullptr;
    worlds.push_back(std::make_unique<detail::PhysicsWorld>());
    worlds.back()->scene = scene;
    return worlds.back().get();
}

// A world with nothing left goes, so that a later scene at the same address starts afresh.
void DropIfEmpty(detail::PhysicsWorld* world) {
    if (!world->bodies.empty() || !world->joints.empty()) return;
    auto& worlds = Worlds();
    worlds.erase(
        std::remove_if(worlds.begin(), worlds.end(), [&](const auto& w) { return w.get() == world; }),
        worlds.end());
}

}  // namespace

Vector2 Physics2D::Gravity() {
    return GravitySetting();
}
void Physics2D::SetGravity(const Vector2& gravity) {
    GravitySetting() = gravity;
}

void Physics2D::Add(Rigidbody2D& body) {
    body._world = WorldOf(Scene::Current(), true);
    body._world->bodies.push_back(&body);
}

void Physics2D::Remove(Rigidbody2D& body) {
    if (!body._world) return;
    Erase(body._world->bodies, &body);
    DropIfEmpty(body._world);
    body._world = nullptr;
}

void Physics2D::Add(SpringJoint2D& joint) {
    joint._world = WorldOf(Scene::Current(), true);
    joint._world->joints.push_back(&joint);
}

void Physics2D::Remove(SpringJoint2D& joint) {
    if (!joint._world) return;
    Erase(joint._world->joints, &joint);
    DropIfEmpty(joint._world);
    joint._world = nullptr;
}

void Physics2D::StepOncePerFixedStep(detail::PhysicsWorld* world) {
    if (!world || (world->lastFrame == Time::frameCount() && world->lastTime == Time::time())) return;
    world->lastFrame = Time::frameCount();
    world->lastTime = Time::time();
    Simulate(*world, Time::fixedDeltaTime());
}

void Physics2D::Simulate(float seconds) {
    if (detail::PhysicsWorld* world = WorldOf(Scene::Current(), false)) Simulate(*world, seconds);
}

void Physics2D::Simulate(detail::PhysicsWorld& w, float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    // Copies: a joint's auto-configuration or a transform write must not disturb the lists mid-step.
    const std::vector<Rigidbody2D*> bodies = w.bodies;

    for (Rigidbody2D* body : bodies) {
        body->_stepPosition = body->Position();
        if (body->_bodyType == RigidbodyType2D::Static) {
            body->Velocity = Vector2{0.0f};
        } else if (body->_bodyType == RigidbodyType2D::Kinematic && body->_hasMoveTarget) {
            body->Velocity = (body->_moveTarget - body->_stepPosition) / seconds;
        }
    }

    std::vector<JointStep> joints;
    float maxRate = 0.0f;  // sub-steps per second that the springs need
    for (SpringJoint2D* joint : w.joints) {
        JointStep step{joint, {}, {}};
        auto side = [](Rigidbody2D* body, Vector2 point) {
            Side s;
            if (body && body->IsActiveAndEnabled()) {
                s.body = body;
                s.inverseMass = body->InverseMass();
                s.offset = point - body->Position();
            } else {
                s.fixedPoint = point;
            }
            return s;
        };
        step.a = side(joint->AttachedBody(), joint->WorldAnchor());
        step.b = side(joint->ConnectedBody.Get(), joint->ConnectedWorldAnchor());
        if (step.a.inverseMass + step.b.inverseMass <= 0.0f) continue;
        if (joint->AutoConfigureDistance) {
            joint->Distance = joint->CurrentDistance();
            joint->AutoConfigureDistance = false;
        }
        if (joint->Frequency > 0.0f) {
            const float omega = 2.0f * std::numbers::pi_v<float> * joint->Frequency;
            maxRate = std::max(
                {maxRate, omega / kMaxOmegaStep, 2.0f * std::max(0.0f, joint->DampingRatio) * omega});
        }
        joints.push_back(step);
    }

    const int substeps = std::clamp(static_cast<int>(std::ceil(maxRate * seconds)), 1, kMaxSubsteps);
    const float dt = seconds / static_cast<float>(substeps);
    const Vector2 gravity = GravitySetting();

    auto point = [](const Side& s) { return s.body ? s.body->_stepPosition + s.offset : s.fixedPoint; };
    auto velocity = [](const Side& s) { return s.body ? s.body->Velocity : Vector2{0.0f}; };

    for (int sub = 0; sub < substeps; ++sub) {
        for (Rigidbody2D* body : bodies) {
            if (body->_bodyType != RigidbodyType2D::Dynamic) continue;
            body->Velocity += dt * (gravity * body->GravityScale + body->_force * body->InverseMass());
            body->Velocity *= 1.0f / (1.0f + dt * std::max(0.0f, body->LinearDrag));
        }

        for (const JointStep& j : joints) {
            const SpringJoint2D& joint = *j.joint;
            const float inverseMassSum = j.a.inverseMass + j.b.inverseMass;
            const float effectiveMass = 1.0f / inverseMassSum;
            const Vector2 d = point(j.b) - point(j.a);
            const Vector2 relative = velocity(j.b) - velocity(j.a);
            // Impulse on b (a gets the opposite) that brings the extension c towards 0, per axis u.
            auto impulse = [&](float c, float cdot) {
                if (joint.Frequency <= 0.0f) return effectiveMass * (-c / dt - cdot);
                const float omega = 2.0f * std::numbers::pi_v<float> * joint.Frequency;
                const float zeta = std::max(0.0f, joint.DampingRatio);
                // Damping by the mean of the velocities before and after the impulse: velocities
                // live half a step off the positions here, so this is the damping at the
                // positions' time, and it never adds energy however strong.
                return effectiveMass * -dt * (omega * omega * c + 2.0f * zeta * omega * cdot) /
                       (1.0f + dt * zeta * omega);
            };
            Vector2 p{0.0f};
            if (joint.Distance <= 1e-6f) {
                // A spring of no length pulls the points together along both axes.
                p = Vector2{impulse(d.x, relative.x), impulse(d.y, relative.y)};
            } else {
                const float length = glm::length(d);
                const Vector2 u = length > 1e-9f ? d / length : Vector2{1.0f, 0.0f};
                p = u * impulse(length - joint.Distance, glm::dot(relative, u));
            }
            if (j.a.body) j.a.body->Velocity -= p * j.a.inverseMass;
            if (j.b.body) j.b.body->Velocity += p * j.b.inverseMass;
        }

        for (Rigidbody2D* body : bodies) {
            if (body->FreezePositionX) body->Velocity.x = 0.0f;
            if (body->FreezePositionY) body->Velocity.y = 0.0f;
            if (body->_bodyType == RigidbodyType2D::Static) continue;
            body->_stepPosition += dt * body->Velocity;
        }
    }

    for (Rigidbody2D* body : bodies) {
        body->_force = Vector2{0.0f};
        if (body->_bodyType == RigidbodyType2D::Static) continue;
        if (body->_hasMoveTarget) {
            body->_stepPosition = body->_moveTarget;
            body->_hasMoveTarget = false;
            if (body->_bodyType == RigidbodyType2D::Kinematic) body->Velocity = Vector2{0.0f};
        }
        body->SetPosition(body->_stepPosition);
    }
}

}  // namespace engine
