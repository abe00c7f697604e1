#pragma once
// The touch area of a UI object: a flat rectangle in its object's local x/y plane (size and centre in
// local units; the z size is kept for layout code but ignored by hit-testing).
//
// Only enabled colliders on objects active in the hierarchy are hit. The UI camera finds them through
// BoxCollider::Active(), the colliders enabled now in the order they were enabled.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldJson.h"
#include "engine/math/Math.h"

namespace engine {

// A field-table entry that reads and writes a component's enabled flag (which lives in Component).
struct ComponentEnabledField {
    Component* owner = nullptr;
    bool Get() const { return owner && owner->Enabled(); }
    void Set(bool enabled) const {
        if (owner) owner->SetEnabled(enabled);
    }
};
inline std::string FieldToJson(const ComponentEnabledField& f) {
    return FieldToJson(f.Get());
}

class BoxCollider : public Component {
  public:
    // Axis-aligned world box around the transformed rectangle.
    struct Bounds {
        Vector3 min{0.0f};
        Vector3 max{0.0f};
        Vector3 Center() const { return (min + max) * 0.5f; }
        Vector3 Size() const { return max - min; }
    };

    BoxCollider();
    ~BoxCollider() override;

    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size) { _size = size; }
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center) { _center = center; }

    Bounds WorldBounds() const;
    // Does the line through `worldPoint` along the world z axis (the view direction of the UI camera)
    // cross the rectangle? Edges count as inside.
    bool ContainsPoint(const Vector3& worldPoint) const;
    // Where that line crosses the collider's plane (valid when ContainsPoint is true).
    Vector3 HitPoint(const Vector3& worldPoint) const;

    // Increases with every collider made: later ones draw (and hit) in front on equal depth.
    std::uint64_t CreationIndex() const { return _creationIndex; }

    // Colliders that are enabled and active in the hierarchy now.
    static std::vector<BoxCollider*> Active();

    const FieldTable& Fields() const override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool LocalHit(const Vector3& worldPoint, Vector3& local) const;

    Vector3 _size{0.0f};
    Vector3 _center{0.0f};
    ComponentEnabledField _enabledField;
    std::uint64_t _creationIndex;
};

}  // namespace engine
