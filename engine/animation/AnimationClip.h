#pragma once
// Keyframed animation of a small hierarchy: float tracks (position, scale, rotation, alpha) driven by
// AnimationCurves, stepped tracks (sprite name, active state) and named events.
//
// Every track names its target by a path relative to the animated object ("" is the object itself,
// "Hand/Finger" a grandchild). A clip is shared data: many animators may play one clip.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

class SceneObject;

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    // Local Euler angles in degrees; axes without a track keep their current angle.
    LocalRotationX,
    LocalRotationY,
    LocalRotationZ,
    // Alpha of the widget on the target (UIWidget).
    WidgetAlpha,
    // Alpha of the panel on the target (UIPanel).
    PanelAlpha,
};

struct FloatTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPositionX;
    AnimationCurve curve;
};

// A stepped key holds its value from its time until the next key.
template <class T>
struct SteppedKey {
    float time = 0.0f;
    T value{};
};

struct SpriteTrack {
    std::string path;
    std::vector<SteppedKey<std::string>> keys;
};

struct ActiveTrack {
    std::string path;
    std::vector<SteppedKey<bool>> keys;
};

// At `time` the animator sends `functionName` to its own object (SceneObject::SendMessage).
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
};

class AnimationClip : public Asset {
  public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name) { SetName(std::move(name)); }

    // --- Building. Adding a track for a path and property that already has one replaces it.
    AnimationClip& SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    AnimationClip& AddSpriteKey(std::string path, float time, std::string spriteName);
    AnimationClip& AddActiveKey(std::string path, float time, bool active);
    // Events are kept in time order; events at the same time keep the order they were added in.
    AnimationClip& AddEvent(float time, std::string functionName);
    // Overrides the length taken from the keys and events (a clip may hold still after its last key).
    AnimationClip& SetLength(float seconds);

    // The explicit length if set, else the time of the last key or event (0 for an empty clip).
    float Length() const;

    // Float tracks are kept grouped by path, so that one target's rotation is set in one go.
    const std::vector<FloatTrack>& FloatTracks() const { return _floatTracks; }
    const std::vector<SpriteTrack>& SpriteTracks() const { return _spriteTracks; }
    const std::vector<ActiveTrack>& ActiveTracks() const { return _activeTracks; }
    const std::vector<AnimationEvent>& Events() const { return _events; }

    // Value of a stepped track at `time`: the last key at or before it, the first key before all keys.
    template <class T>
    static const T* SteppedValue(const std::vector<SteppedKey<T>>& keys, float time);

    // Poses `root` and its descendants as the clip stands at `time`. Tracks whose target object (or
    // the widget or panel an alpha track needs) is missing are skipped and their paths added to
    // `missing`, if given.
    void Sample(SceneObject& root, float time, std::vector<std::string>* missing = nullptr) const;

  private:
    std::vector<FloatTrack> _floatTracks;
    std::vector<SpriteTrack> _spriteTracks;
    std::vector<ActiveTrack> _activeTracks;
    std::vector<AnimationEvent> _events;
    float _explicitLength = -1.0f;
};

template <class T>
const T* AnimationClip::SteppedValue(const std::vector<SteppedKey<T>>& keys, float time) {
    if (keys.empty()) return nullptr;
    const SteppedKey<T>* current = &keys.front();
    for (const auto& key : keys) {
        if (key.time > time) break;
        current = &key;
    }
    return &current->value;
}

}  // namespace engine
