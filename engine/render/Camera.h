#pragma once
// An orthographic camera centred on its object: it shows `OrthographicSize` world units from the
// centre of the logical screen to its top and bottom edges (size 1: world y -1..1, x -w/h..w/h).
// Screen points are logical pixels with the origin at the bottom left; a screen point's z is the
// distance in front of the camera (world z minus camera z). Only the camera's position and its
// rotation about z count; its scale does not.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Camera : public Component {
  public:
    Camera();
    ~Camera() override;

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size);
    bool Orthographic() const { return true; }
    // Cameras with a higher depth draw later (on top).
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    // Bit i set: shows objects on layer i.
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    engine::Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(const engine::Color& c) { _background = c; }
    // The camera that Camera::main() returns, when several are enabled.
    bool IsMain() const { return _isMain; }
    void SetMain(bool isMain) { _isMain = isMain; }

    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Viewport points run 0..1 across the screen.
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;

    // Logical pixels per world unit (screen height / (2 * size)).
    float PixelsPerUnit() const;

    // The enabled camera marked main, else the first enabled camera; null when none is enabled.
    static Camera* main();
    // Enabled cameras in order of depth, then of creation.
    static std::vector<Camera*> allCameras();
    // The enabled camera of highest depth that shows `layer`; null when none does.
    static Camera* ForLayer(int layer);

    const FieldTable& Fields() const override;

  private:
    float _orthographicSize = 1.0f;
    float _depth = 0.0f;
    int _cullingMask = ~0;
    engine::Color _background{0.0f, 0.0f, 0.0f, 1.0f};
    bool _isMain = false;
    long _order;
};

}  // namespace engine
