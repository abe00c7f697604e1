#pragma once
// A small particle emitter drawn as sprites (sparkles, stars, confetti).
//
// While playing and emitting it releases RateOverTime particles a second from a circle of
// ShapeRadius around its origin, each with a lifetime, speed, direction, size, rotation and colour
// picked from the ranges below. Particles move by their velocity and Gravity and die when their
// lifetime is over; they are born at their exact moment inside a frame, so long frames emit and age
// them as many short ones would.
//
// Sizes, speeds, radius and gravity are in the system's local units (under a widget: logical pixels
// times the system's scale). With SimulationSpace::Local the particles live in the system's space and
// follow it (and its parent) as it moves; with SimulationSpace::World they are left behind in the world
// where they were born, keeping the size and direction they were given then: a trail.
//
// Drawn as a DrawSource: after all panels, or in front of the widget that a UIWidgetSort on this
// object or above names. Random picks come from the system's own generator (RandomSeed), so runs
// repeat exactly and the shared Random sequence is left alone.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/DrawSource.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class ParticleSimulationSpace { Local = 0, World = 1 };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// A value picked uniformly between min and max at each particle's birth.
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    ParticleRange() = default;
    ParticleRange(float value) : min(value), max(value) {}
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

struct Particle {
    Vector3 position{0.0f};  // in the simulation space
    Vector3 velocity{0.0f};  // per second, in the simulation space
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;      // at birth, in the simulation space
    float rotation = 0.0f;  // degrees about z
    float rotationSpeed = 0.0f;
    Color color{1.0f};  // at birth
};

class ParticleSystem : public DrawSource {
  public:
    // --- Main
    float Duration = 5.0f;  // seconds of emission per cycle
    bool Looping =
        true;  // false: emission ends after Duration, and the system stops once its last particle is gone
    bool PlayOnAwake = true;
    ParticleSimulationSpace SimulationSpace = ParticleSimulationSpace::Local;
    int MaxParticles = 1000;
    ParticleRange StartLifetime{1.0f};
    ParticleRange StartSpeed{5.0f};
    ParticleRange StartSize{1.0f};
    ParticleRange StartRotation{0.0f};  // degrees
    ParticleRange RotationSpeed{0.0f};  // degrees per second
    // Each particle's colour at birth lies between these two (the same when equal).
    Color StartColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color StartColorOther{1.0f, 1.0f, 1.0f, 1.0f};
    Vector3 Gravity{0.0f};  // acceleration, local units per second squared
    // Multipliers over a particle's life (0 at birth, 1 at death); a curve without keys leaves it as it is.
    AnimationCurve SizeOverLifetime;
    AnimationCurve AlphaOverLifetime;

    // --- Emission and shape
    bool EmissionEnabled = true;
    float RateOverTime = 10.0f;   // particles per second
    float ShapeRadius = 0.0f;     // births spread uniformly over a disc of this radius
    float EmitDirection = 90.0f;  // degrees from +x: the middle of the directions
    float EmitSpread = 360.0f;    // degrees: the width of the directions (360 all around)

    // --- Look: the sprite's part of its texture, else the whole texture, else a plain colour square.
    std::shared_ptr<Sprite> ParticleSprite;
    std::shared_ptr<const Texture> ParticleTexture;

    ParticleSystem();

    // --- Control
    // Starts emitting (a stopped system starts its cycle afresh; a playing one goes on).
    void Play();
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every particle now.
    void Clear();
    // Releases `count` particles at once, playing or not.
    void Emit(int count);
    bool IsPlaying() const { return _isPlaying; }
    // Playing and inside its emission time (looping, or before the end of Duration); emission may be off.
    bool IsEmitting() const { return _isPlaying && !_cycleOver; }
    // Playing, or particles still alive.
    bool IsAlive() const { return _isPlaying || !_particles.empty(); }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Seconds into the current emission cycle.
    float CycleTime() const { return _cycleTime; }

    // Advances by `seconds`; Update calls it with Time::deltaTime().
    void Simulate(float seconds);
    // A fresh generator: the same seed gives the same particles.
    void SetRandomSeed(std::uint32_t seed);

    // --- Drawing
    // A particle's current size and colour (life multipliers applied) and its position in the world.
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;
    Vector3 WorldPosition(const Particle& p) const;
    void AppendWorldQuads(std::vector<WorldQuad>& out) override;

    const FieldTable& Fields() const override;

  protected:
    void Awake() override;
    void Update() override;

  private:
    float Pick(const ParticleRange& range);
    void Spawn(float age);
    void Move(Particle& p, float seconds, const Vector3& gravity) const;
    Vector3 SimulationGravity() const;

    std::vector<Particle> _particles;
    std::minstd_rand _random;
    bool _isPlaying = false;
    bool _cycleOver = false;
    float _cycleTime = 0.0f;
    double _emitDebt = 0.0;  // particles owed to the rate, below one
    int _particleCount = 0;  // mirrors the list's size for readers of fields by name
};

}  // namespace engine
