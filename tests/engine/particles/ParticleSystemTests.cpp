/*
 * Checks a ParticleSystem by stepping a Runner through frames of fixed length and looking at the
 * particles, their count and the quads drawn for them. A system is set up on a detached object and
 * then added to the scene, where it starts playing by itself if PlayOnAwake is set, so that
 * setting has to be made beforehand. Particles come either from the rate while the system plays,
 * or directly from Emit, which does not start it. Expected values follow from rate, lifetime and
 * the laws of motion, with tolerances for births that fall between frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UIDrawCollector.h"

using namespace engine;

namespace {

// A scene with one system below a parent. The scene owns both objects; holder and system merely
// point at them and are valid as long as the runner lives.
struct Sparkles {
    Runner runner;
    SceneObject* holder = nullptr;  // the parent the system follows
    ParticleSystem* system = nullptr;

    // A plain function pointer, so the lambdas passed in cannot capture anything.
    explicit Sparkles(void (*configure)(ParticleSystem&) = nullptr) {
        auto parent = SceneObject::CreateDetached("View");
        auto child = SceneObject::CreateDetached("Sparkles");
        system = &child->AddComponent<ParticleSystem>();
        // Runs before the object enters the scene, because that is when the system may start to
        // play.
        if (configure) configure(*system);
        // The move hands over ownership of the object without moving the object itself, so the
        // system pointer stays good.
        parent->AddChild(std::move(child));
        holder = &runner.GetScene().AddRoot(std::move(parent));
    }
    void Run(float seconds, float dt) {
        // Rounded to the nearest frame: a quotient such as 0.28 / 0.01 can fall just below 28, and
        // cutting it off would lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) runner.Step(dt);
    }
};

// One particle straight along +x, no randomness.
void OneStraightParticle(ParticleSystem& s) {
    // Without this the system would also emit at its rate, and the tests count on having just what
    // Emit gives them.
    s.PlayOnAwake = false;
    s.StartLifetime = 10.0f;
    s.StartSpeed = 2.0f;
    s.EmitDirection = 0.0f;
    s.EmitSpread = 0.0f;
}

}  // namespace

TEST(ParticleSystem, EmitsAtItsRateAndParticlesDieAfterTheirLifetime) {
    struct Case {
        float rate;
        float lifetime;
        float frame;
    };
    // The last case has a lifetime shorter than its frame, so particles are born and die within
    // one step. The count must still come to 60 * 0.05 = 3.
    const Case cases[] = {
        {20.0f, 0.5f, 1.0f / 60}, {100.0f, 0.1f, 0.1f}, {5.0f, 2.0f, 0.05f}, {60.0f, 0.05f, 0.1f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "rate " << k.rate << " life " << k.lifetime << " frame " << k.frame);
        Runner runner;
        // Steps longer than the maximum are cut. The frames here last up to 0.1 s and must reach
        // the system whole.
        Time::SetMaximumDeltaTime(1.0f);
        auto o = SceneObject::CreateDetached("Sparkles");
        auto& s = o->AddComponent<ParticleSystem>();
        s.RateOverTime = k.rate;
        s.StartLifetime = k.lifetime;
        runner.GetScene().AddRoot(std::move(o));
        ASSERT_TRUE(s.IsPlaying()) << "plays on awake";

        // Before the first particle could die, every birth is still there.
        const float early = std::min(0.5f * k.lifetime, 0.5f);
        const int earlyFrames = static_cast<int>(std::floor(early / k.frame));
        if (earlyFrames > 0) {
            for (int i = 0; i < earlyFrames; ++i) runner.Step(k.frame);
            EXPECT_NEAR(s.ParticleCount(), k.rate * earlyFrames * k.frame, 1.0f);
        }
        // Once the first have died, as many are alive as the rate times the lifetime, however long
        // the frames.
        const int warmUp = static_cast<int>(std::ceil(k.lifetime / k.frame)) + 1 - earlyFrames;
        for (int i = 0; i < warmUp; ++i) runner.Step(k.frame);
        const int frames = static_cast<int>(std::lround(3.0f / k.frame));
        for (int i = 0; i < frames; ++i) {
            runner.Step(k.frame);
            // For example 20 per second living 0.5 s makes 10 alive. The count may be one off,
            // since births and deaths do not line up with the frames.
            ASSERT_NEAR(s.ParticleCount(), k.rate * k.lifetime, 1.0f) << "frame " << i;
            // A particle that has reached its lifetime must be removed in the same step, not in
            // the one after.
            for (const Particle& p : s.Particles()) ASSERT_LT(p.age, p.lifetime);
        }
    }
}

TEST(ParticleSystem, ParticleLivesExactlyItsLifetime) {
    Sparkles rig([](ParticleSystem& s) {
        OneStraightParticle(s);
        s.StartLifetime = 0.3f;
    });
    rig.system->Emit(1);
    // 28 steps bring the age to 0.28, just short of the lifetime of 0.3. The three steps further
    // down carry it to 0.31, past the end.
    rig.Run(0.28f, 0.01f);
    EXPECT_EQ(rig.system->ParticleCount(), 1);
    EXPECT_NEAR(rig.system->Particles()[0].age, 0.28f, 1e-4f);
    rig.Run(0.03f, 0.01f);
    EXPECT_EQ(rig.system->ParticleCount(), 0);
    EXPECT_FALSE(rig.system->IsPlaying()) << "Emit does not start the system";
}

TEST(ParticleSystem, StopEndsEmissionAndLetsParticlesLiveOut) {
    Sparkles rig([](ParticleSystem& s) {
        s.RateOverTime = 50.0f;
        s.StartLifetime = 0.4f;
    });
    rig.Run(1.0f, 0.02f);
    // About 50 * 0.4 = 20 are alive by now; 15 leaves some margin.
    ASSERT_GT(rig.system->ParticleCount(), 15);
    rig.system->Stop();
    EXPECT_FALSE(rig.system->IsPlaying());
    // Alive means that particles are left, even though the system no longer plays.
    EXPECT_TRUE(rig.system->IsAlive());
    const int before = rig.system->ParticleCount();
    // Half a lifetime: the older particles are gone and the younger ones remain. The 0.22 s that
    // follow make it 0.42 s in all, more than the 0.4 s the last one can live.
    rig.Run(0.2f, 0.02f);
    EXPECT_LT(rig.system->ParticleCount(), before);
    EXPECT_GT(rig.system->ParticleCount(), 0);
    rig.Run(0.22f, 0.02f);
    EXPECT_EQ(rig.system->ParticleCount(), 0);
    EXPECT_FALSE(rig.system->IsAlive());

    rig.system->Play();
    rig.Run(0.2f, 0.02f);
    EXPECT_GT(rig.system->ParticleCount(), 0);
    // Clears at once; no step is needed before the count is 0.
    rig.system->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(rig.system->ParticleCount(), 0);
}

TEST(ParticleSystem, EmissionOffKeepsPlayingWithoutNewParticles) {
    Sparkles rig([](ParticleSystem& s) {
        s.RateOverTime = 30.0f;
        s.StartLifetime = 0.2f;
    });
    rig.Run(0.5f, 0.02f);
    rig.system->EmissionEnabled = false;
    // Longer than the lifetime of 0.2 s, so what was alive before has died out.
    rig.Run(0.3f, 0.02f);
    EXPECT_EQ(rig.system->ParticleCount(), 0);
    EXPECT_TRUE(rig.system->IsPlaying());
    rig.system->EmissionEnabled = true;
    rig.Run(0.1f, 0.02f);
    // 30 per second for 0.1 s makes 3. Births missed while emission was off are not made up for.
    EXPECT_NEAR(rig.system->ParticleCount(), 3, 1);
}

TEST(ParticleSystem, SystemThatDoesNotLoopStopsAfterItsDurationAndLastParticle) {
    Sparkles rig([](ParticleSystem& s) {
        s.Looping = false;
        s.Duration = 0.5f;
        s.RateOverTime = 20.0f;
        s.StartLifetime = 0.3f;
    });
    // Just past the duration of 0.5 s: nothing new is born, but the last particles live on, and so
    // long the system still counts as playing.
    rig.Run(0.52f, 0.01f);
    EXPECT_TRUE(rig.system->IsPlaying());
    EXPECT_FALSE(rig.system->IsEmitting());
    EXPECT_GT(rig.system->ParticleCount(), 0);
    // Longer than one lifetime, so the last particle dies and the system stops by itself.
    rig.Run(0.31f, 0.01f);
    EXPECT_EQ(rig.system->ParticleCount(), 0);
    EXPECT_FALSE(rig.system->IsPlaying());
}

TEST(ParticleSystem, ParticlesFollowSpeedAndGravityExactlyWhateverTheFrames) {
    for (float frame : {0.01f, 0.1f}) {
        SCOPED_TRACE(frame);
        Sparkles rig([](ParticleSystem& s) {
            OneStraightParticle(s);
            s.Gravity = {0.0f, -4.0f, 0.0f};
        });
        Time::SetMaximumDeltaTime(1.0f);
        rig.system->Emit(1);
        // After 1 s, x = 2 * 1 = 2 and y = -4 * 1 / 2 = -2. Adding up velocity and position step
        // by step with frames of 0.1 s would give -2.2 or -1.8, far outside the tolerance, so the
        // motion has to be exact within a step.
        rig.Run(1.0f, frame);
        const Particle& p = rig.system->Particles().at(0);
        EXPECT_NEAR(p.position.x, 2.0f, 1e-4f);
        EXPECT_NEAR(p.position.y, -2.0f, 1e-4f);
        EXPECT_NEAR(p.velocity.y, -4.0f, 1e-4f);
    }
}

TEST(ParticleSystem, LocalParticlesFollowTheParentAndWorldParticlesStayBehind) {
    for (auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        SCOPED_TRACE(static_cast<int>(space));
        Sparkles rig(OneStraightParticle);
        rig.system->SimulationSpace = space;
        rig.holder->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
        // With no speed of its own, the particle can change place only through its parent.
        rig.system->StartSpeed = 0.0f;
        rig.system->StartSize = 10.0f;
        rig.system->Emit(1);
        // Moved after the birth, which is what tells the two spaces apart: a local particle goes
        // along to (5, 1), a world particle stays at the origin where it was born.
        rig.holder->GetTransform().SetLocalPosition({5.0f, 1.0f, 0.0f});
        rig.Run(0.1f, 0.02f);
        const Particle& p = rig.system->Particles().at(0);
        const Vector3 world = rig.system->WorldPosition(p);
        if (space == ParticleSimulationSpace::Local) {
            EXPECT_NEAR(world.x, 5.0f, 1e-5f);
            EXPECT_NEAR(world.y, 1.0f, 1e-5f);
        } else {
            EXPECT_NEAR(world.x, 0.0f, 1e-5f);
            EXPECT_NEAR(world.y, 0.0f, 1e-5f);
        }
        // Either way it shows 10 local units at the parent's scale of 2.
        std::vector<WorldQuad> quads;
        rig.system->AppendWorldQuads(quads);
        ASSERT_EQ(quads.size(), 1u);
        // Corners 0 and 2 lie diagonally opposite, so their difference is the full width and
        // height: 10 * 2 = 20.
        EXPECT_NEAR(quads[0].corners[2].x - quads[0].corners[0].x, 20.0f, 1e-4f);
        EXPECT_NEAR(quads[0].corners[2].y - quads[0].corners[0].y, 20.0f, 1e-4f);
    }
}

TEST(ParticleSystem, QuadsCarrySpriteColourSizeAndRotation) {
    Sparkles rig(OneStraightParticle);
    auto texture = Texture2D::Create(64, 32, Color32{255, 255, 255, 255});
    rig.system->ParticleSprite =
        Sprite::Create(texture, Rect(16, 0, 16, 32), {0.5f, 0.5f}, 100.0f, Vector4(0.0f), "star");
    rig.system->StartSpeed = 0.0f;
    rig.system->StartSize = 4.0f;
    rig.system->StartRotation = 90.0f;
    rig.system->StartColor = {1.0f, 0.5f, 0.0f, 1.0f};
    // Both start colours are equal, so the expected green of 0.5 does not depend on how they are
    // combined.
    rig.system->StartColorOther = rig.system->StartColor;
    rig.system->StartLifetime = 1.0f;
    rig.system->AlphaOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    rig.system->SizeOverLifetime = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f);
    rig.system->Emit(1);
    // Half of the lifetime of 1 s: the alpha curve gives 0.5 and the size curve 0.75.
    rig.Run(0.5f, 0.05f);

    std::vector<WorldQuad> quads;
    rig.system->AppendWorldQuads(quads);
    ASSERT_EQ(quads.size(), 1u);
    const WorldQuad& q = quads[0];
    EXPECT_EQ(q.texture, std::static_pointer_cast<const Texture>(texture));
    // The sprite covers pixels 16 to 32 of a texture 64 wide, so u runs from 16 / 64 = 0.25 to 32
    // / 64 = 0.5. It fills the whole height, so v reaches 1.
    EXPECT_NEAR(q.uv[0].x, 0.25f, 1e-6f);
    EXPECT_NEAR(q.uv[2].x, 0.5f, 1e-6f);
    EXPECT_NEAR(q.uv[2].y, 1.0f, 1e-6f);
    EXPECT_NEAR(q.color.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(q.color.g, 0.5f);
    // Size 4 * 0.75 = 3 high, 1.5 wide (the sprite is half as wide as high), turned a quarter: the
    // bottom-left corner of the picture lies at (+1.5, -0.75).
    EXPECT_NEAR(q.corners[0].x, 1.5f, 1e-4f);
    EXPECT_NEAR(q.corners[0].y, -0.75f, 1e-4f);
    // A quarter turn takes (x, y) to (-y, x). The bottom-left corner (-0.75, -1.5) went to (1.5,
    // -0.75), and this opposite corner (0.75, 1.5) goes to (-1.5, 0.75).
    EXPECT_NEAR(q.corners[2].x, -1.5f, 1e-4f);
    EXPECT_NEAR(q.corners[2].y, 0.75f, 1e-4f);
}

TEST(ParticleSystem, ParticlesAppearInTheFramesDrawList) {
    Sparkles rig([](ParticleSystem& s) {
        s.RateOverTime = 40.0f;
        s.StartLifetime = 10.0f;
        s.StartSpeed = 0.1f;
        s.StartSize = 0.05f;
    });
    rig.Run(0.5f, 0.02f);
    const int alive = rig.system->ParticleCount();
    // About 40 * 0.5 = 20 are expected, and with a lifetime of 10 s none has died. The check keeps
    // the comparison below from passing on an empty list.
    ASSERT_GT(alive, 10);
    const DrawList list = UIDrawCollector::Collect();
    EXPECT_EQ(static_cast<int>(list.quads.size()), alive);
    // Switching off the parent is enough to hide the system below it.
    rig.holder->SetActive(false);
    EXPECT_TRUE(UIDrawCollector::Collect().quads.empty()) << "an inactive system draws nothing";
}

TEST(ParticleSystem, SameSeedGivesTheSameParticles) {
    auto spread = [](ParticleSystem& s) {
        s.StartSpeed = {1.0f, 3.0f};
        s.StartSize = {0.5f, 1.5f};
        s.StartLifetime = {0.5f, 1.0f};
        s.ShapeRadius = 2.0f;
        s.RateOverTime = 30.0f;
    };
    std::vector<Vector3> first, second;
    // Two separate systems with the same settings and the default seed. Their positions must agree
    // exactly and in the same order, not just within a tolerance.
    for (auto* out : {&first, &second}) {
        Sparkles rig(spread);
        rig.Run(0.4f, 0.02f);
        for (const Particle& p : rig.system->Particles()) out->push_back(p.position);
    }
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    bool differ = false;
    // Guards against a hollow pass: two lists of one repeated position would be equal too.
    for (std::size_t i = 1; i < first.size(); ++i) differ = differ || first[i] != first[0];
    EXPECT_TRUE(differ) << "the ranges are used";
}

TEST(ParticleSystem, BirthsStayInsideTheShapeAndTheDirections) {
    Sparkles rig([](ParticleSystem& s) {
        s.PlayOnAwake = false;
        s.ShapeRadius = 1.0f;
        s.StartSpeed = 1.0f;
        s.EmitDirection = 90.0f;
        s.EmitSpread = 60.0f;
        s.StartLifetime = 5.0f;
    });
    // No step follows, so the positions are those at birth. Many particles are needed because the
    // draws are random and few might miss the limits.
    rig.system->Emit(200);
    for (const Particle& p : rig.system->Particles()) {
        ASSERT_LE(glm::length(Vector2(p.position)), 1.0f + 1e-5f);
        const float angle = std::atan2(p.velocity.y, p.velocity.x) * 180.0f / 3.14159265f;
        // The spread is the whole width of the fan: 60 degrees around 90 means 30 to either side,
        // from 60 to 120.
        ASSERT_GE(angle, 60.0f - 1e-3f);
        ASSERT_LE(angle, 120.0f + 1e-3f);
    }
}

TEST(ParticleSystem, FieldsShowPlayingAndCount) {
    Sparkles rig([](ParticleSystem& s) { s.RateOverTime = 10.0f; });
    rig.Run(0.5f, 0.05f);
    // The result is an optional, so a field that could not be found would compare unequal to the
    // text. The values are JSON, hence true and 5 without quotes.
    EXPECT_EQ(FieldJsonText(*rig.system, "IsPlaying"), std::optional<std::string>("true"));
    // 10 per second for 0.5 s makes 5, with none dead yet.
    EXPECT_EQ(FieldJsonText(*rig.system, "ParticleCount"), std::optional<std::string>("5"));
    rig.system->Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(FieldJsonText(*rig.system, "IsPlaying"), std::optional<std::string>("false"));
    EXPECT_EQ(FieldJsonText(*rig.system, "ParticleCount"), std::optional<std::string>("0"));
}
