#pragma once
// A damped spring between a point of this object and a point of a connected body (or a fixed point
// of the world), pulling them towards `Distance` apart.
//
// This object's side is its Rigidbody2D if it has an enabled one, else a fixed point: `Anchor` is in
// this object's local space either way. The other side is `ConnectedAnchor` in the local space of
// `ConnectedBody`'s object, or a world point when there is no connected body.
//
// `Frequency` (Hz) and `DampingRatio` (0 none, 1 critical) set the spring relative to the masses it
// joins, so the frequency does not depend on them; a frequency of 0 or less makes it stiff (the
// points are held at `Distance`). A disabled joint exerts nothing.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/physics2d/Physics2D.h"

namespace engine {

class Rigidbody2D;

class SpringJoint2D : public Component {
  public:
    Vector2 Anchor{0.0f};
    Handle<Rigidbody2D> ConnectedBody;
    Vector2 ConnectedAnchor{0.0f};
    float Distance = 0.0f;
    float Frequency = 1.0f;
    float DampingRatio = 0.0f;
    // When set, the first step takes the current distance of the two points as `Distance`.
    bool AutoConfigureDistance = false;

    // The enabled Rigidbody2D of this object, if any.
    Rigidbody2D* AttachedBody() const;
    Vector2 WorldAnchor() const;
    Vector2 ConnectedWorldAnchor() const;
    // How far apart the two points are now.
    float CurrentDistance() const;

    const FieldTable& Fields() const override;

    ~SpringJoint2D() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

  private:
    friend class Physics2D;
    detail::PhysicsWorld* _world = nullptr;
};

}  // namespace engine
