/*
 * Simulates and draws a particle emitter. Each Update passes the frame time to Simulate, which
 * ages and moves the living particles, turns the emission rate into births through Spawn, and ends
 * a cycle that does not loop. AppendWorldQuads then turns the living particles into textured quads
 * without changing them. Particles are stored either in the emitter's space or in world space, and
 * Spawn, SimulationGravity and the drawing code must agree on which. Random choices come from one
 * seeded generator, so the order of Pick calls is part of the result.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

constexpr std::uint32_t kDefaultSeed = 20240611u;
constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

// An empty curve evaluates to 0, which would make particles invisible; here it means no change
// over the lifetime.
float CurveOr1(const AnimationCurve& curve, float t) {
    return curve.Length() == 0 ? 1.0f : curve.Evaluate(t);
}

}  // namespace

ParticleSystem::ParticleSystem() : _random(kDefaultSeed) {}

const FieldTable& ParticleSystem::Fields() const {
    static const auto table = FieldTable::Of<ParticleSystem>()
                                  .Add("IsPlaying", &ParticleSystem::_isPlaying)
                                  .Add("EmissionEnabled", &ParticleSystem::EmissionEnabled)
                                  .Add("RateOverTime", &ParticleSystem::RateOverTime)
                                  .Add("ParticleCount", &ParticleSystem::_particleCount)
                                  .Add("SimulationSpace", &ParticleSystem::SimulationSpace)
                                  .Add("Looping", &ParticleSystem::Looping)
                                  .Add("Duration", &ParticleSystem::Duration)
                                  .Add("StartColor", &ParticleSystem::StartColor);
    return table;
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    // A seed of 0 selects the default one.
    _random.seed(seed == 0 ? kDefaultSeed : seed);
}

float ParticleSystem::Pick(const ParticleRange& range) {
    // A range with equal ends draws no random number, so making a property constant shifts the
    // values that later picks receive.
    if (range.min == range.max) return range.min;
    const float u = std::uniform_real_distribution<float>(0.0f, 1.0f)(_random);
    return range.min + (range.max - range.min) * u;
}

// --- control

void ParticleSystem::Play() {
    // Does nothing during a running cycle, but starts a new one if the last is over and its
    // particles are still fading out.
    if (_isPlaying && !_cycleOver) return;
    _isPlaying = true;
    _cycleOver = false;
    _cycleTime = 0.0f;
    _emitDebt = 0.0;
}

// Without clearing, the living particles stay and Simulate goes on moving them until they die.
void ParticleSystem::Stop(ParticleStopBehavior behavior) {
    _isPlaying = false;
    _cycleOver = false;
    _emitDebt = 0.0;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() {
    _particles.clear();
    _particleCount = 0;
}

// Works whether or not the system is playing, and stops adding at MaxParticles.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn(0.0f);
    _particleCount = ParticleCount();
}

// --- simulation

Vector3 ParticleSystem::SimulationGravity() const {
    if (SimulationSpace == ParticleSimulationSpace::Local) return Gravity;
    const Transform& t = GetTransform();
    // Subtracting the transformed origin removes the emitter's position and leaves only its
    // rotation and scale, as a direction needs.
    return t.TransformPoint(Gravity) - t.TransformPoint(Vector3{0.0f});
}

void ParticleSystem::Move(Particle& p, float seconds, const Vector3& gravity) const {
    // Exact for constant acceleration, so that the frame length does not change the path.
    p.position += p.velocity * seconds + 0.5f * gravity * seconds * seconds;
    p.velocity += gravity * seconds;
    p.rotation += p.rotationSpeed * seconds;
    p.age += seconds;
}

void ParticleSystem::Spawn(float age) {
    // Returning before any pick means a refused birth uses up no random numbers.
    if (static_cast<int>(_particles.size()) >= std::max(0, MaxParticles)) return;
    Particle p;
    p.lifetime = std::max(0.0f, Pick(StartLifetime));
    // The square root spreads births evenly over the disc: a pick of 0.25 gives half the radius,
    // and that inner half holds a quarter of the area.
    const float radius = ShapeRadius > 0.0f ? ShapeRadius * std::sqrt(Pick({0.0f, 1.0f})) : 0.0f;
    const float where = Pick({0.0f, 360.0f}) * kDegrees;
    // The spread is centred on the direction, so direction 90 with spread 30 gives headings from
    // 75 to 105 degrees.
    const float heading = (EmitDirection + (Pick({0.0f, 1.0f}) - 0.5f) * EmitSpread) * kDegrees;
    const float speed = Pick(StartSpeed);
    const Vector3 localPosition{radius * std::cos(where), radius * std::sin(where), 0.0f};
    const Vector3 localVelocity{speed * std::cos(heading), speed * std::sin(heading), 0.0f};
    p.size = Pick(StartSize);
    p.rotation = Pick(StartRotation);
    p.rotationSpeed = Pick(RotationSpeed);
    // One mix for all channels keeps the colour on the straight line between the two start
    // colours.
    const float mix = StartColor == StartColorOther ? 0.0f : Pick({0.0f, 1.0f});
    p.color = StartColor + (StartColorOther - StartColor) * mix;
    if (SimulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(localPosition);
        p.velocity = t.TransformPoint(localPosition + localVelocity) - p.position;
        // World particles are drawn without the emitter's matrix, so its scale has to go into the
        // size here.
        p.size *= std::abs(t.LossyScale().x);
    } else {
        p.position = localPosition;
        p.velocity = localVelocity;
    }
    // Born `age` seconds ago: already dead, or brought up to now.
    if (age >= p.lifetime && p.lifetime > 0.0f) return;
    if (age > 0.0f) Move(p, age, SimulationGravity());
    _particles.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) return;
    // Living particles are moved before the births, because Spawn already brings a newborn up to
    // the end of the step; the other order would move it twice.
    const Vector3 gravity = SimulationGravity();
    std::erase_if(_particles, [&](Particle& p) {
        if (p.age + seconds >= p.lifetime) return true;
        Move(p, seconds, gravity);
        return false;
    });

    if (_isPlaying && !_cycleOver) {
        // Emission may end within the step. With Duration 1, cycle time 0.9 and a step of 0.3, the
        // window is 0.1 and its end lies 0.2 in the past.
        const float window = Looping ? seconds : std::clamp(Duration - _cycleTime, 0.0f, seconds);
        if (EmissionEnabled && RateOverTime > 0.0f && window > 0.0f) {
            // Fractions of a birth carry over between steps. At rate 10 and a step of 0.25 the
            // debt is 2.5: two births, aged 0.15 and 0.05, and 0.5 is kept.
            _emitDebt += static_cast<double>(RateOverTime) * window;
            const int births = static_cast<int>(std::floor(_emitDebt));
            _emitDebt -= births;
            // The i-th birth of n happened (debt + n - 1 - i) / rate before the end of the window.
            const double afterWindow = seconds - window;
            for (int i = 0; i < births; ++i) {
                const double age = afterWindow + (_emitDebt + (births - 1 - i)) / RateOverTime;
                Spawn(static_cast<float>(age));
            }
        }
        _cycleTime += seconds;
        if (!Looping && _cycleTime >= Duration) {
            _cycleOver = true;
            _cycleTime = Duration;
        } else if (Looping && Duration > 0.0f) {
            _cycleTime = std::fmod(_cycleTime, Duration);
        }
    }
    // A finished cycle counts as playing until its last particle is gone.
    if (_isPlaying && _cycleOver && _particles.empty()) _isPlaying = false;
    _particleCount = ParticleCount();
}

void ParticleSystem::Awake() {
    if (PlayOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

// --- drawing

float ParticleSystem::CurrentSize(const Particle& p) const {
    // A particle without a lifetime is treated as newborn, which avoids a division by zero.
    const float life = p.lifetime > 0.0f ? p.age / p.lifetime : 0.0f;
    return p.size * CurveOr1(SizeOverLifetime, life);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    const float life = p.lifetime > 0.0f ? p.age / p.lifetime : 0.0f;
    Color c = p.color;
    c.a *= CurveOr1(AlphaOverLifetime, life);
    return c;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return SimulationSpace == ParticleSimulationSpace::Local ? GetTransform().TransformPoint(p.position)
                                                             : p.position;
}

// Adds to `out` without clearing it. A sprite with a texture takes precedence over
// ParticleTexture, and its rectangle is turned into texture coordinates: pixels 32 to 64 of a
// picture 128 wide become 0.25 to 0.5.
void ParticleSystem::AppendWorldQuads(std::vector<WorldQuad>& out) {
    if (_particles.empty()) return;
    std::shared_ptr<const Texture> texture = ParticleTexture;
    std::array<Vector2, 4> uv{Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};
    float aspect = 1.0f;  // width over height of the picture
    if (ParticleSprite && ParticleSprite->GetTexture()) {
        texture = ParticleSprite->GetTexture();
        const Rect& r = ParticleSprite->GetRect();
        const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
        if (w > 0.0f && h > 0.0f) {
            uv = {Vector2(r.xMin() / w, r.yMin() / h), Vector2(r.xMin() / w, r.yMax() / h),
                  Vector2(r.xMax() / w, r.yMax() / h), Vector2(r.xMax() / w, r.yMin() / h)};
        }
        if (r.height > 0.0f) aspect = r.width / r.height;
    } else if (texture && texture->Height() > 0) {
        aspect = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
    }
    const bool local = SimulationSpace == ParticleSimulationSpace::Local;
    const Matrix4 toWorld = local ? GetTransform().LocalToWorldMatrix() : Matrix4(1.0f);
    for (const Particle& p : _particles) {
        const float size = CurrentSize(p);
        const Color color = CurrentColor(p);
        if (size <= 0.0f || color.a <= 0.0f) continue;
        // The size is the height and the width follows the picture, so a 64 by 32 picture is twice
        // as wide as its size.
        const float hx = 0.5f * size * aspect, hy = 0.5f * size;
        const float c = std::cos(p.rotation * kDegrees), s = std::sin(p.rotation * kDegrees);
        // The corners run in the same order as `uv`, from bottom left through top left; changing
        // one order alone would distort the picture.
        const Vector2 corners[4] = {{-hx, -hy}, {-hx, hy}, {hx, hy}, {hx, -hy}};
        WorldQuad q;
        q.texture = texture;
        q.uv = uv;
        q.color = color;
        for (int i = 0; i < 4; ++i) {
            const Vector3 at = p.position + Vector3{corners[i].x * c - corners[i].y * s,
                                                    corners[i].x * s + corners[i].y * c, 0.0f};
            q.corners[static_cast<std::size_t>(i)] = Vector3(toWorld * Vector4(at, 1.0f));
        }
        out.push_back(std::move(q));
    }
}

}  // namespace engine
