/*
 * Builds clips out of float, sprite, active and event tracks, and poses an object hierarchy from
 * them at a given time. The building methods keep an order that the reading side depends on: float
 * tracks of one path stand side by side, and stepped keys and events are sorted by time. Sample
 * walks the float tracks group by group, then the sprite tracks, then the active tracks, resolving
 * each path from the root it is given. It keeps no playback state, so the caller supplies the time
 * on every call. Paths that lead nowhere, or to an object without the needed component, are
 * gathered for the caller while the other tracks still apply.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"

namespace engine {

namespace {

// Gives null when Find has no match, so callers must test the result.
SceneObject* Resolve(SceneObject& root, const std::string& path) {
    return path.empty() ? &root : root.Find(path);
}

// Several tracks can share one path, so the list is searched first and a path enters it once. A
// null list means the caller does not want the report.
void NoteMissing(std::vector<std::string>* missing, const std::string& path) {
    if (missing && std::find(missing->begin(), missing->end(), path) == missing->end())
        missing->push_back(path);
}

// The reference points into the vector and holds only until the next track is added, so callers
// use it at once.
template <class Track>
Track& TrackFor(std::vector<Track>& tracks, std::string path) {
    for (auto& t : tracks) {
        if (t.path == path) return t;
    }
    tracks.push_back(Track{std::move(path), {}});
    return tracks.back();
}

template <class T>
void InsertKey(std::vector<SteppedKey<T>>& keys, float time, T value) {
    // A key at an existing time replaces it; otherwise keys stay in time order.
    auto it = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const SteppedKey<T>& k, float t) { return k.time < t; });
    // lower_bound gives the first key not earlier than `time`. With keys at 0 and 1, adding 0.5
    // inserts before the key at 1, while adding 1 overwrites that key's value.
    if (it != keys.end() && it->time == time) {
        it->value = std::move(value);
    } else {
        keys.insert(it, SteppedKey<T>{time, std::move(value)});
    }
}

// Applies the float tracks [first, last) that all target one object.
void ApplyGroup(SceneObject& target, const FloatTrack* first, const FloatTrack* last, float time,
                std::vector<std::string>* missing) {
    Transform& t = target.GetTransform();
    // Starting from the current values lets an axis without a track keep what it has, since the
    // whole vector is written back below.
    Vector3 position = t.LocalPosition();
    Vector3 scale = t.LocalScale();
    bool movePosition = false, moveScale = false;
    bool rotate = false;
    bool rotationAxis[3] = {false, false, false};
    // The zeros do not reach the transform: each axis is either set by a track or read back before
    // the angles are written.
    Vector3 euler{0.0f};
    for (const FloatTrack* track = first; track != last; ++track) {
        const float v = track->curve.Evaluate(time);
        switch (track->property) {
            case AnimatedProperty::LocalPositionX:
                position.x = v;
                movePosition = true;
                break;
            case AnimatedProperty::LocalPositionY:
                position.y = v;
                movePosition = true;
                break;
            case AnimatedProperty::LocalPositionZ:
                position.z = v;
                movePosition = true;
                break;
            case AnimatedProperty::LocalScaleX:
                scale.x = v;
                moveScale = true;
                break;
            case AnimatedProperty::LocalScaleY:
                scale.y = v;
                moveScale = true;
                break;
            case AnimatedProperty::LocalScaleZ:
                scale.z = v;
                moveScale = true;
                break;
            case AnimatedProperty::LocalRotationX:
                euler.x = v;
                rotationAxis[0] = rotate = true;
                break;
            case AnimatedProperty::LocalRotationY:
                euler.y = v;
                rotationAxis[1] = rotate = true;
                break;
            case AnimatedProperty::LocalRotationZ:
                euler.z = v;
                rotationAxis[2] = rotate = true;
                break;
            case AnimatedProperty::WidgetAlpha:
                if (auto* widget = target.GetComponent<UIWidget>()) {
                    // The setter is called only on a real change, so a steady alpha costs one
                    // comparison per sample.
                    if (widget->Alpha() != v) widget->SetAlpha(v);
                } else {
                    NoteMissing(missing, track->path);
                }
                break;
            case AnimatedProperty::PanelAlpha:
                if (auto* panel = target.GetComponent<UIPanel>()) {
                    if (panel->Alpha() != v) panel->SetAlpha(v);
                } else {
                    NoteMissing(missing, track->path);
                }
                break;
        }
    }
    // Written once after the loop, so that three axis tracks lead to one setter call instead of
    // three.
    if (movePosition) t.SetLocalPosition(position);
    if (moveScale) t.SetLocalScale(scale);
    if (rotate) {
        // Axes without a track keep their angle; reading them back is only needed when some are free.
        if (!(rotationAxis[0] && rotationAxis[1] && rotationAxis[2])) {
            const Vector3 current = t.LocalEulerAngles();
            for (int i = 0; i < 3; ++i) {
                if (!rotationAxis[i]) euler[i] = current[i];
            }
        }
        t.SetLocalEulerAngles(euler);
    }
}

}  // namespace

AnimationClip& AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve) {
    // Replacing the curve in place leaves the track's position, and so the grouping by path,
    // untouched.
    for (auto& t : _floatTracks) {
        if (t.path == path && t.property == property) {
            t.curve = std::move(curve);
            return *this;
        }
    }
    // Insert after the last track of the same path, keeping each path's tracks together.
    auto it = std::find_if(_floatTracks.rbegin(), _floatTracks.rend(),
                           [&](const FloatTrack& t) { return t.path == path; });
    // The search above compares against `path` by reference, so the string may be moved from only
    // now.
    FloatTrack track{std::move(path), property, std::move(curve)};
    if (it == _floatTracks.rend()) {
        _floatTracks.push_back(std::move(track));
    } else {
        // base() of a reverse iterator is the position just after the element found. With paths A,
        // A, B, a new track for A matches index 1 and is inserted at index 2, giving A, A, A, B.
        _floatTracks.insert(it.base(), std::move(track));
    }
    return *this;
}

AnimationClip& AnimationClip::AddSpriteKey(std::string path, float time, std::string spriteName) {
    InsertKey(TrackFor(_spriteTracks, std::move(path)).keys, time, std::move(spriteName));
    return *this;
}

AnimationClip& AnimationClip::AddActiveKey(std::string path, float time, bool active) {
    InsertKey(TrackFor(_activeTracks, std::move(path)).keys, time, active);
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
    // upper_bound lands behind events of equal time, which keeps their order of adding. Length and
    // the animator's event loop both rely on the sorting.
    auto it = std::upper_bound(_events.begin(), _events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(it, AnimationEvent{time, std::move(functionName)});
    return *this;
}

AnimationClip& AnimationClip::SetLength(float seconds) {
    // A negative or non-finite length is stored as -1, which Length reads as not set, so
    // SetLength(-1) goes back to the derived length. Zero is a valid explicit length.
    _explicitLength = std::isfinite(seconds) && seconds >= 0.0f ? seconds : -1.0f;
    return *this;
}

float AnimationClip::Length() const {
    if (_explicitLength >= 0.0f) return _explicitLength;
    // Keys and events are in time order, so looking at the last one of each track is enough. A
    // curve ending at 1.0 and an event at 1.5 give a length of 1.5.
    float end = 0.0f;
    for (const auto& t : _floatTracks) {
        if (!t.curve.Keys().empty()) end = std::max(end, t.curve.Keys().back().time);
    }
    for (const auto& t : _spriteTracks) {
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    }
    for (const auto& t : _activeTracks) {
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    }
    if (!_events.empty()) end = std::max(end, _events.back().time);
    return end;
}

void AnimationClip::Sample(SceneObject& root, float time, std::vector<std::string>* missing) const {
    for (std::size_t i = 0; i < _floatTracks.size();) {
        // Finds the end of the run of tracks that share a path. For A, A, B the first group is [0,
        // 2) and the second [2, 3), so each target is resolved once per group.
        std::size_t j = i + 1;
        while (j < _floatTracks.size() && _floatTracks[j].path == _floatTracks[i].path) ++j;
        if (SceneObject* target = Resolve(root, _floatTracks[i].path)) {
            ApplyGroup(*target, _floatTracks.data() + i, _floatTracks.data() + j, time, missing);
        } else {
            NoteMissing(missing, _floatTracks[i].path);
        }
        i = j;
    }
    for (const auto& track : _spriteTracks) {
        SceneObject* target = Resolve(root, track.path);
        UISprite* sprite = target ? target->GetComponent<UISprite>() : nullptr;
        // A missing object and an object without a sprite are reported alike, by path.
        if (!sprite) {
            NoteMissing(missing, track.path);
            continue;
        }
        // The pointer is null only for a track without keys; before the first key the first name
        // already applies.
        if (const std::string* name = SteppedValue(track.keys, time); name && sprite->SpriteName() != *name) {
            sprite->SetSpriteName(*name);
        }
    }
    for (const auto& track : _activeTracks) {
        SceneObject* target = Resolve(root, track.path);
        if (!target) {
            NoteMissing(missing, track.path);
            continue;
        }
        // `active` tests whether there is a key at all and `*active` is its value, so a key
        // holding false still takes effect.
        if (const bool* active = SteppedValue(track.keys, time); active && target->ActiveSelf() != *active) {
            target->SetActive(*active);
        }
    }
}

}  // namespace engine
