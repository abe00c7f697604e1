#pragma once
// A keyframed curve of one float over time, as authored in the scene data: cubic Hermite segments
// between keys, held flat at the first and last key outside their range.

#include <initializer_list>
#include <vector>

namespace engine {

// Tangents are slopes (value per unit of time). `inTangent` shapes the segment that ends at this key,
// `outTangent` the one that starts here. An infinite tangent on either side of a segment makes it a
// step: the segment holds its start value until the next key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys are kept sorted by time; a key whose time is already taken is dropped, as AddKey does.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(const std::vector<Keyframe>& keys);

    // A straight line from (t0, v0) to (t1, v1), extended flat on both sides.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with zero slope at both ends (smoothstep-shaped).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // `value` from t0 to t1 (and, held, everywhere else).
    static AnimationCurve Constant(float t0, float t1, float value);

    // No keys: 0. One key: its value everywhere. Otherwise the first key's value at or before its time,
    // the last key's value at or after its time, and the Hermite segment in between. Never throws.
    float Evaluate(float t) const;

    // Inserts the key in time order and returns its index, or -1 (and changes nothing) if a key
    // already sits at that time or the time is not finite.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    // Out-of-range indexes are ignored.
    void RemoveKey(int index);

    const std::vector<Keyframe>& Keys() const { return _keys; }
    const Keyframe& operator[](int index) const { return _keys.at(static_cast<std::size_t>(index)); }
    int Length() const { return static_cast<int>(_keys.size()); }

  private:
    std::vector<Keyframe> _keys;
};

}  // namespace engine
