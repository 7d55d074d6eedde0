// The particle system headless: what emitters send out, how long it lives, where it goes,
// what the pool allows, that nothing allocates once it runs and that a paused game freezes
// every particle.
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/ParticleEmitter.h"
#include "tests/support/TestWorld.h"
#include "tools/allocations/AllocationCounter.h"

using engine::ParticleEmitter;
using engine::ParticleSystem;
using testing_support::TestWorld;

namespace {

// The step the test world is built with. Ages and fades below are worked out in whole frames of
// it, so 0.5 s is 30 steps.
constexpr float kFrame = 1.0f / 60.0f;

// Holds a world with a particle system and no renderer. Tests build stopped emitters with Burst(),
// adjust their fields, then call Play() and step the world, reading results from the emitter or
// from the shared pool.
class ParticleTest : public ::testing::Test {
protected:
    explicit ParticleTest(std::size_t capacity = ParticleSystem::kDefaultCapacity)
        : system(t->AddSystem<ParticleSystem>(capacity)) {}

    // An emitter with one burst of `count` at the start of its cycle, built stopped.
    ParticleEmitter& Burst(int count, float lifetime, glm::vec3 at = glm::vec3(0.0f)) {
        // The emitter is made inside the Build callback and handed out through this pointer; the
        // world owns it, so the returned reference is good until its object is destroyed.
        ParticleEmitter* made = nullptr;
        t.Build([&](engine::World& w) {
            engine::SceneObject& o = w.CreateObject("Burst");
            o.transform.SetPosition(at);
            made = &o.AddComponent<ParticleEmitter>();
            // Starting on its own would fire the burst before a test has set rate, gravity or
            // flash.
            made->playOnEnable = false;
            made->bursts = {{0.0f, count}};
            // Set far above any burst here, so that the pool's capacity is the limit unless a test
            // lowers this one.
            made->maxParticles = 100000;
            // Equal ends of the range take the randomness out, which lets tests predict the frame
            // a particle dies in.
            made->lifetime = {lifetime, lifetime};
            made->duration = 0.1f;
        });
        return *made;
    }

    // Must stay declared before `system`: members are initialised in declaration order, and
    // `system` is a reference to something created inside this world.
    TestWorld t{kFrame};
    ParticleSystem& system;
};

TEST_F(ParticleTest, ABurstEmitsItsCountAndEveryParticleDiesAfterItsLifetime) {
    struct Case {
        int count;
        float lifetime;
    };
    for (const Case c : {Case{1, 0.2f}, Case{40, 0.5f}, Case{300, 1.25f}}) {
        SCOPED_TRACE(c.count);
        ParticleEmitter& e = Burst(c.count, c.lifetime);
        e.Play();
        t.Step();
        EXPECT_EQ(e.ParticleCount(), c.count);
        EXPECT_EQ(system.ParticleCount(), static_cast<std::size_t>(c.count));
        // For a lifetime of 0.5 s, 30 frames, the first step and these 28 frames make 29, so every
        // particle is still there; the three steps after it go past the end.
        t.Advance(c.lifetime - 2 * kFrame);  // one frame's age short of the lifetime
        EXPECT_EQ(e.ParticleCount(), c.count);
        t.Step(3);
        EXPECT_EQ(e.ParticleCount(), 0);
        EXPECT_FALSE(e.IsAlive());
        // Each case removes its own emitter; the zero emitter count after the loop depends on it.
        t->Destroy(&e.Object());
        t.Step();
    }
    EXPECT_EQ(system.EmitterCount(), 0u);
}

TEST_F(ParticleTest, ARateSpreadsItsParticlesOverTheCycleAndALoopKeepsGoing) {
    ParticleEmitter& e = Burst(0, 10.0f);
    e.bursts.clear();
    e.rate = 30.0f;
    e.duration = 1.0f;
    e.Play();
    t.Advance(0.5);
    // 30 per second for half a second is 15, with one particle of slack for where the frame
    // boundary falls. The 10 s lifetime keeps deaths out of all the counts in this test.
    EXPECT_NEAR(e.ParticleCount(), 15, 1);
    t.Advance(1.0);
    EXPECT_EQ(e.ParticleCount(), 30);  // one cycle's worth, then it stopped
    EXPECT_FALSE(e.IsPlaying());

    e.looping = true;
    e.Play();
    t.Advance(2.0);
    // The 30 from the first run are still alive and two looped cycles add 60.
    EXPECT_NEAR(e.ParticleCount(), 90, 1);
    EXPECT_TRUE(e.IsPlaying());
}

TEST_F(ParticleTest, BurstsFireAtTheirTimesAfterTheStartDelay) {
    ParticleEmitter& e = Burst(5, 10.0f);
    // Burst times count from the end of the delay, so these fire at 0.25 s and 0.75 s. The checks
    // at 0.2, 0.3 and 0.8 s therefore see 0, 5 and then 12 particles.
    e.bursts = {{0.0f, 5}, {0.5f, 7}};
    e.duration = 1.0f;
    e.startDelay = 0.25f;
    e.Play();
    t.Advance(0.2);
    EXPECT_EQ(e.ParticleCount(), 0);
    t.Advance(0.1);
    EXPECT_EQ(e.ParticleCount(), 5);
    t.Advance(0.5);
    EXPECT_EQ(e.ParticleCount(), 12);
}

TEST_F(ParticleTest, GravityPullsAndDragSlows) {
    ParticleEmitter& e = Burst(1, 5.0f, {0, 10, 0});
    e.speed = {0.0f, 0.0f};
    e.gravity = 9.8f;
    e.Play();
    t.Step();
    t.Advance(1.0);
    const float fallen = 10.0f - system.Particles()[0].position.y;
    // Free fall for one second is 4.9 m. The tolerance covers stepwise integration and the extra
    // frame of the first step, which at 9.8 m/s is worth about 0.16 m.
    EXPECT_NEAR(fallen, 0.5f * 9.8f, 0.25f);
    EXPECT_NEAR(system.Particles()[0].velocity.y, -9.8f, 0.2f);

    ParticleEmitter& slow = Burst(1, 5.0f);
    slow.speed = {10.0f, 10.0f};
    slow.drag = 2.0f;
    slow.Play();
    t.Step();
    t.Advance(1.0);
    for (const ParticleSystem::Particle& p : system.Particles()) {
        // The falling particle lives 5 s and is still in the shared pool, so the loop picks out
        // those of the second emitter.
        if (system.EmitterAt(p.emitter) != &slow) continue;
        // Drag is exponential decay: after one second at 2 per second, 10 m/s has dropped to 10 *
        // e^-2, about 1.35.
        EXPECT_NEAR(glm::length(p.velocity), 10.0f * std::exp(-2.0f), 0.1f);
    }
}

TEST_F(ParticleTest, AFloorStopsFallingParticlesWhichBounceLowerEachTimeAndComeToRest) {
    ParticleEmitter& e = Burst(1, 10.0f, {0, 2, 0});
    e.speed = {0.0f, 0.0f};
    e.gravity = 9.8f;
    e.bounce = 0.4f;
    e.floorHeight = 0.5f;
    e.Play();
    t.Step();
    float lowest = 2.0f, highestAfterBounce = 0.0f;
    bool bounced = false;
    // Four seconds are plenty: the first fall of 1.5 m takes about 0.55 s, and bounces at 0.4 of
    // the speed add up to less than another second.
    for (int i = 0; i < 240; ++i) {
        t.Step();
        const ParticleSystem::Particle& p = system.Particles()[0];
        lowest = std::min(lowest, p.position.y);
        if (p.velocity.y > 0.0f) bounced = true;
        // Recorded only after the first upward movement; otherwise the starting height of 2 would
        // count as the highest bounce.
        if (bounced) highestAfterBounce = std::max(highestAfterBounce, p.position.y);
    }
    const ParticleSystem::Particle& p = system.Particles()[0];
    EXPECT_TRUE(bounced);
    EXPECT_GE(lowest, 0.5f);
    // The fall is 1.5 m, so the first rebound rises 0.24 m to about 0.74, and 0.05 is allowed for
    // stepping.
    EXPECT_LT(highestAfterBounce,
              0.5f + 1.5f * 0.4f * 0.4f + 0.05f);  // 0.4 of the speed: 0.16 of the height
    EXPECT_FLOAT_EQ(p.position.y, 0.5f);
    EXPECT_EQ(p.velocity, glm::vec3(0.0f));
}

TEST_F(ParticleTest, AFlashShinesWhenPlayedAndFadesToNothing) {
    ParticleEmitter& e = Burst(0, 1.0f, {1, 2, 3});
    e.flash.enabled = true;
    e.flash.intensity = 6.0f;
    e.flash.fadeTime = 0.5f;
    e.Play();
    t.Step();
    ASSERT_EQ(system.Lights().size(), 1u);
    EXPECT_EQ(system.Lights()[0].position, glm::vec3(1, 2, 3));
    // The fade is linear and has already run for one frame: 6 * (1 - 1/30) is 5.8.
    EXPECT_NEAR(e.FlashIntensity(), 6.0f * (1.0f - kFrame / 0.5f), 0.01f);
    t.Advance(0.25);
    EXPECT_NEAR(e.FlashIntensity(), 3.0f, 0.25f);
    t.Advance(0.3);
    EXPECT_EQ(e.FlashIntensity(), 0.0f);
    EXPECT_TRUE(system.Lights().empty());
}

TEST_F(ParticleTest, AtTimeScaleZeroNothingMovesAgesEmitsOrFades) {
    ParticleEmitter& e = Burst(20, 1.0f);
    e.rate = 50.0f;
    e.duration = 5.0f;
    e.gravity = 9.8f;
    e.flash.enabled = true;
    e.flash.fadeTime = 1.0f;
    e.Play();
    t.Advance(0.3);
    // A copy, since the pool itself goes on being used. The comparisons after the pause are exact:
    // a frozen particle must not drift even by rounding.
    const std::vector<ParticleSystem::Particle> before = system.Particles();
    const float flash = e.FlashIntensity();
    const float cycle = e.CycleTime();

    t.SetTimeScale(0.0f);
    t.Advance(2.0);
    e.Emit(0);
    ASSERT_EQ(system.Particles().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(system.Particles()[i].position, before[i].position);
        EXPECT_EQ(system.Particles()[i].age, before[i].age);
    }
    EXPECT_EQ(e.FlashIntensity(), flash);
    EXPECT_EQ(e.CycleTime(), cycle);
    EXPECT_EQ(system.Lights().size(), 1u);

    t.SetTimeScale(1.0f);
    t.Step();
    EXPECT_GT(e.CycleTime(), cycle);
    EXPECT_NE(system.Particles().size(), 0u);
}

TEST_F(ParticleTest, BurstsAllocateNothingOnceTheSystemRuns) {
    // Warm-up: the emitters exist and have burst once.
    std::vector<ParticleEmitter*> emitters;
    for (int i = 0; i < 8; ++i) emitters.push_back(&Burst(400, 0.4f, {i * 2.0f, 0, 0}));
    for (ParticleEmitter* e : emitters) {
        e->rate = 100.0f;
        e->gravity = 3.0f;
        e->flash.enabled = true;
        e->Play();
    }
    // Half a second outlasts the 0.4 s lifetime, so the first bursts have come and gone and the
    // buffers have been through a full round before counting starts.
    t.Step(30);

    dm_tools::AllocationCounter::Start();
    for (int frame = 0; frame < 120; ++frame) {
        if (frame % 20 == 0) {
            for (ParticleEmitter* e : emitters) e->Play();
        }
        emitters[frame % 8]->Emit(25);
        t.Step();
    }
    dm_tools::AllocationCounter::Stop();
    EXPECT_EQ(dm_tools::AllocationCounter::Count(), 0);
    // Guards against an empty success: zero allocations would prove nothing if the emitters had
    // not been sending out particles.
    EXPECT_GT(system.ParticleCount(), 1000u);
}

TEST_F(ParticleTest, DisablingAnEmitterTakesItsParticlesAndDestroyWhenDoneRemovesTheEffect) {
    ParticleEmitter& gone = Burst(10, 5.0f);
    gone.Play();
    t.Step();
    ASSERT_EQ(system.ParticleCount(), 10u);
    // The counts are read without a step in between: disabling has to clear the particles and
    // unregister the emitter at once.
    gone.SetEnabled(false);
    EXPECT_EQ(system.ParticleCount(), 0u);
    EXPECT_EQ(system.EmitterCount(), 0u);

    // An effect of two emitters leaves when the longer one is done.
    engine::SceneObject* effect = nullptr;
    t.Build([&](engine::World& w) {
        effect = &w.CreateObject("Effect");
        auto& fire = effect->AddComponent<ParticleEmitter>();
        fire.bursts = {{0.0f, 5}};
        fire.lifetime = {0.3f, 0.3f};
        fire.duration = 0.1f;
        fire.destroyWhenDone = true;
        auto& smoke = w.CreateObject("Smoke", effect).AddComponent<ParticleEmitter>();
        smoke.bursts = {{0.0f, 5}};
        smoke.lifetime = {1.0f, 1.0f};
        smoke.duration = 0.1f;
    });
    engine::Handle<engine::SceneObject> handle(effect);
    // At 0.6 s the fire's 0.3 s particles are gone but the child's smoke lasts 1 s, so the object
    // must stay; at 1.2 s both are done and the handle reads empty.
    t.Advance(0.6);
    EXPECT_TRUE(handle);
    t.Advance(0.6);
    EXPECT_FALSE(handle);
    EXPECT_EQ(system.ParticleCount(), 0u);
}

// The same fixture with room for 100 particles, so that two modest bursts overfill it.
class SmallPoolTest : public ParticleTest {
protected:
    SmallPoolTest() : ParticleTest(100) {}
};

TEST_F(SmallPoolTest, AFullPoolGivesWhatIsLeftAndEachEmitterKeepsToItsLimit) {
    ParticleEmitter& a = Burst(80, 5.0f);
    ParticleEmitter& b = Burst(80, 5.0f);
    a.Play();
    b.Play();
    t.Step();
    EXPECT_EQ(system.ParticleCount(), 100u);
    EXPECT_EQ(a.ParticleCount() + b.ParticleCount(), 100);
    // The two bursts ask for 160, the pool holds 100, and the 60 that found no room are counted.
    EXPECT_EQ(system.Dropped(), 60u);

    // Stopping with true also clears the living particles, so the next count starts from an empty
    // pool.
    a.Stop(true);
    b.Stop(true);
    b.maxParticles = 30;
    b.Emit(50);
    EXPECT_EQ(b.ParticleCount(), 30);
    EXPECT_EQ(system.Dropped(), 60u);  // an emitter's own limit is no drop
}

}  // namespace
