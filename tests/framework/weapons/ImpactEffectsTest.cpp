// What the player's rounds leave where they land, through the real rig, physics and
// particle system: the puff that fits the surface hit, holes that are capped and reused,
// and the spent case that bounces to rest at the player's feet.
#include "framework/weapons/ImpactEffects.h"

#include <gtest/gtest.h>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/ParticleSystem.h"
#include "framework/damage/ImpactSurface.h"
#include "framework/weapons/ImpactMark.h"
#include "tests/framework/PlayerRange.h"

using framework::ImpactEffects;
using framework::ImpactSurface;
using Look = ImpactEffects::Look;

namespace {

class ImpactEffectsTest : public framework_test::PlayerRange {
protected:
    // The pistol in hand, dead accurate and quick, ready to fire.
    framework::WeaponHandler& Pistol() {
        framework::WeaponHandler& pistol = *set->CurrentWeaponHandler();
        pistol.spread = pistol.zoomSpread = 0.0f;
        pistol.fireRate = 30.0f;
        pistol.ammo = 500;
        t.Advance(0.6);
        return pistol;
    }
    int Particles(Look look) {
        const engine::ParticleEmitter* e = ImpactEffects::Of(t.GetWorld()).Emitter(look);
        return e ? e->ParticleCount() : 0;
    }
};

TEST_F(ImpactEffectsTest, ARoundThrowsUpWhatTheSurfaceItHitIsMadeOf) {
    struct Case {
        ImpactSurface::Kind kind;
        Look puff;
        bool grit, hole;
    };
    const Case cases[] = {
        {ImpactSurface::Kind::Metal, Look::Sparks, false, true},
        {ImpactSurface::Kind::Stone, Look::StoneDust, true, true},
        {ImpactSurface::Kind::Sand, Look::SandDust, false, true},
        {ImpactSurface::Kind::Wood, Look::Splinters, false, true},
        {ImpactSurface::Kind::Flesh, Look::Blood, false, false},
    };
    Spawn();
    framework::WeaponHandler& pistol = Pistol();
    const ImpactEffects& effects = ImpactEffects::Of(t.GetWorld());
    std::size_t holes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        engine::SceneObject& wall = Box("Wall", {0.0f, 1.5f, 6.0f}, {4.0f, 3.0f, 0.5f});
        t.Build([&](engine::World&) { ImpactSurface::Mark(wall, c.kind); });
        const int shots = pistol.shotsFired;
        Hold("Fire");
        ASSERT_EQ(pistol.shotsFired, shots + 1);
        EXPECT_GT(Particles(c.puff), 0);
        for (std::size_t l = 0; l < ImpactEffects::kLooks; ++l) {
            const auto look = static_cast<Look>(l);
            if (look == c.puff || (look == Look::Grit && c.grit)) continue;
            EXPECT_EQ(Particles(look), 0) << "look " << l;
        }
        EXPECT_EQ(Particles(Look::Grit) > 0, c.grit);
        if (c.hole) ++holes;
        EXPECT_EQ(effects.MarksShowing(), holes);
        // The wall goes; the puffs die out before the next case, the holes stay.
        t->Destroy(&wall);
        t.Advance(1.5);
    }
}

TEST_F(ImpactEffectsTest, HolesAreCappedTheOldestMakesWayAndAFightReusesThemAll) {
    Spawn();
    engine::World& world = t.GetWorld();
    ImpactEffects& effects = ImpactEffects::Of(world);
    auto volley = [&](int hits) {
        for (int i = 0; i < hits; ++i) {
            const glm::vec3 at(static_cast<float>(i % 20) * 0.2f - 2.0f,
                               1.0f + static_cast<float>(i / 20) * 0.2f, 6.0f);
            effects.Hit(world, ImpactSurface::Kind::Brick, at, {0, 0, -1});
            if (i % 8 == 0) t.Step();
        }
        t.Step();
    };
    volley(100);
    EXPECT_EQ(effects.MarksShowing(), ImpactEffects::kMaxMarks);
    const std::size_t objects = world.ObjectCount();

    // The newest hole is the last one made; the first ones made way for it.
    t.Advance(12.0);
    EXPECT_EQ(effects.MarksShowing(), 0u);
    volley(100);
    EXPECT_EQ(effects.MarksShowing(), ImpactEffects::kMaxMarks);
    EXPECT_EQ(world.ObjectCount(), objects);
    t.Advance(5.0);
    volley(10);
    EXPECT_EQ(world.ObjectCount(), objects);
}

TEST_F(ImpactEffectsTest, EachShotThrowsOutACaseThatBouncesToRestAtThePlayersFeet) {
    Spawn();
    framework::WeaponHandler& pistol = Pistol();
    engine::ParticleEmitter* cases = pistol.casings.Get();
    ASSERT_NE(cases, nullptr);
    Hold("Fire");
    Hold("Fire");
    ASSERT_EQ(cases->ParticleCount(), 2);
    t.Advance(1.2);
    const engine::ParticleSystem& system = *t->System<engine::ParticleSystem>();
    int resting = 0;
    for (const engine::ParticleSystem::Particle& p : system.Particles()) {
        if (system.EmitterAt(p.emitter) != cases) continue;
        EXPECT_NEAR(p.position.y, Feet().y + 0.01f, 1e-3f);
        EXPECT_EQ(p.velocity, glm::vec3(0.0f));
        // Thrown out to the right of the gun, and not far.
        const glm::vec3 away = p.position - Feet();
        EXPECT_GT(glm::dot(away, player->transform.Right()), 0.1f);
        EXPECT_LT(glm::length(glm::vec2(away.x, away.z)), 3.0f);
        ++resting;
    }
    EXPECT_EQ(resting, 2);
    // Then they fade out and go.
    t.Advance(2.5);
    EXPECT_EQ(cases->ParticleCount(), 0);
}

}  // namespace
