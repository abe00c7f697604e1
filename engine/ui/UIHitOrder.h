#pragma once
// The rank of a collider among those under a pointer: the draw order of what is drawn on its object.
// See UICamera.h for the rule.

#include <climits>
#include <cstdint>

namespace engine {

class BoxCollider;

struct UIHitOrder {
    float cameraDepth = 0.0f;  // of the UI camera that saw it
    int panelDepth = 0;
    std::uint64_t panelOrder = 0;   // creation order of the panel, for equal panel depths
    int widgetDepth = INT_MIN;      // INT_MIN: no widget, behind every widget of the panel
    std::uint64_t widgetOrder = 0;  // creation order of that widget, for equal depths
    float z = 0.0f;                 // world z of the hit point; nearer the camera is smaller
    std::uint64_t creation = 0;     // creation order of the collider
};

UIHitOrder UIHitOrderOf(const BoxCollider& collider, float hitZ);

// True when `a` is in front of `b`.
bool InFrontOf(const UIHitOrder& a, const UIHitOrder& b);

}  // namespace engine
