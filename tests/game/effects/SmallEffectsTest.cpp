// The small effect components: the self-removing blast, the chance spawner, the fading
// light, the hidden renderer, and the range's box emitter and clearing pad, pressed through
// the real touch routing; and the explosion templates cleaning up after themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/effects/EffectTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/effects/BoomBox.h"
#include "game/effects/BoxEmitter.h"
#include "game/effects/ClearScene.h"
#include "game/effects/DisableRenderer.h"
#include "game/effects/GenerateParticles.h"
#include "game/effects/LightDecay.h"
#include "game/effects/explosionForce.h"
#include "tests/game/effects/EffectsRange.h"

namespace {

// Answers the named message "Damage", as damageable things do.
class DamageCounter : public engine::Component {
public:
    // A running sum rather than a flag, so a test that expects exactly 150 also shows that the
    // blast struck once and not twice.
    float taken = 0.0f;
    void OnCreate() override { On("Damage", &DamageCounter::Damage); }
    void Damage(float amount) { taken += amount; }
};

class SmallEffectsTest : public effects_test::EffectsRange {
protected:
    // The callback runs before Build returns, since `made` is dereferenced right after it. The
    // settings run in the same callback that adds the component, so a test can fill in fields and
    // add sibling components before it next steps the world.
    template <class T>
    T& Make(const char* name, glm::vec3 at, const std::function<void(T&)>& settings = {}) {
        T* made = nullptr;
        t.Build([&](engine::World& w) {
            engine::SceneObject& o = w.CreateObject(name);
            o.transform.SetPosition(at);
            made = &o.AddComponent<T>();
            if (settings) settings(*made);
        });
        return *made;
    }

    // A touch down and up at the middle of the screen, a frame apart.
    void Tap(glm::vec2 at = {640.0f, 360.0f}) {
        // Down and up carry the same touch id, 5, and each gets its own step, so the press and the
        // release are seen in different frames. A tap therefore costs two frames of game time.
        input->InjectTouchDown(5, at);
        t.Step();
        input->InjectTouchUp(5);
        t.Step();
    }
};

// The blast keeps the clip it played last at index 0 and picks among the others. Each round hands
// over a fresh {A, B, C}, so A counts as the last one played and must not be heard, while twelve
// rounds have to bring up both B and C.
TEST_F(SmallEffectsTest, ABlastNeverPlaysTheSoundItPlayedLastAndKeepsThatOneFirst) {
    const auto a = engine::AudioClip::Create("A", 1, 8000, std::vector<float>(80, 0.0f));
    const auto b = engine::AudioClip::Create("B", 1, 8000, std::vector<float>(80, 0.0f));
    const auto c = engine::AudioClip::Create("C", 1, 8000, std::vector<float>(80, 0.0f));
    std::set<std::string> played;
    for (int i = 0; i < 12; ++i) {
        auto& blast =
            Make<game::explosionForce>("Blast", {0.0f, 50.0f, 0.0f}, [&](game::explosionForce& e) {
                // The audio source goes on the blast's own object, where the blast finds it as
                // `myaudio`; the clip and the pitch are read from there after one step.
                e.Object().AddComponent<engine::AudioSource>();
                e.explodeSounds = {a, b, c};
                e.myrotation = {0.0f, 90.0f, 0.0f};
            });
        t.Step();
        const engine::AudioClipPtr clip = blast.myaudio->clip;
        played.insert(clip->Name());
        EXPECT_EQ(blast.explodeSounds[0], clip);
        // A went to where the played one was; the third stayed.
        const std::vector<engine::AudioClipPtr> after =
            clip == c ? std::vector{c, b, a} : std::vector{b, a, c};
        // The played clip and the first one change places. Playing C turns {A, B, C} into {C, B,
        // A}; playing B gives {B, A, C}.
        EXPECT_EQ(blast.explodeSounds, after);
        EXPECT_GE(blast.myaudio->pitch, 0.9f);
        EXPECT_LE(blast.myaudio->pitch, 1.0f);
        EXPECT_NEAR(blast.GetTransform().EulerAngles().y, 90.0f, 0.01f);
    }
    EXPECT_EQ(played, (std::set<std::string>{"B", "C"}));
}

// The crate is centred 4.9 from the blast and the other box 5.6, both at its height, so the reach
// has to end between them. The wall at x = 2 stands on the line to the crate and must shield it
// from neither the damage nor the push.
TEST_F(SmallEffectsTest, ABlastDamagesAndPushesEverythingInItsRadiusCoverOrNotThenGoes) {
    engine::SceneObject& crate = Box("Crate", {4.9f, 0.5f, 0.0f}, glm::vec3(0.2f), 0, 2.0f);
    engine::SceneObject& outside = Box("Outside", {5.6f, 0.5f, 0.0f}, glm::vec3(0.2f), 0, 2.0f);
    Box("Wall", {2.0f, 1.0f, 0.0f}, {0.3f, 2.0f, 3.0f});
    DamageCounter* behind = nullptr;
    DamageCounter* away = nullptr;
    t.Build([&](engine::World&) {
        behind = &crate.AddComponent<DamageCounter>();
        away = &outside.AddComponent<DamageCounter>();
    });
    t.Step(3);
    auto& blast = Make<game::explosionForce>("Blast", {0.0f, 0.5f, 0.0f});
    // The blast removes its own object, so the reference from Make is no good afterwards. The
    // handle turns false when the object is gone and can still be asked.
    engine::Handle<engine::SceneObject> handle(&blast.Object());
    t.Step(3);
    EXPECT_EQ(behind->taken, 150.0f);
    EXPECT_EQ(away->taken, 0.0f);
    // The blast is at x = 0 and the crate at positive x, so a positive velocity means it was
    // pushed away.
    EXPECT_GT(crate.GetComponent<engine::RigidBody>()->Velocity().x, 0.01f);
    // Three steps of a sixtieth and 4.8 s make 4.85 s, with the blast still there; 0.3 s more
    // makes 5.15 s, and it must have gone. Its life is thus about five seconds.
    t.Advance(4.8);
    EXPECT_TRUE(handle);
    t.Advance(0.3);
    EXPECT_FALSE(handle);
    // This blast was given no clips, which must only be logged and not keep it from doing its
    // damage.
    EXPECT_TRUE(t.Captured().Contains("no sounds"));
}

TEST_F(SmallEffectsTest, TheChanceSpawnerSpawnsByItsChanceAndWarnsOfChancesThatNeverSpawn) {
    // The template hangs its object under the parent it is given, so the children of a spawner
    // count what it spawned.
    t->templates.Register("Test/Particles",
                          [](engine::World& w, engine::SceneObject* p) -> engine::SceneObject& {
                              return w.CreateObject("Particles", p);
                          });
    struct Case {
        int chance;
        double low, high;  // share spawned
        const char* warning;
    };
    // A chance of 1 spawns nothing and gives no warning. For 50, the bounds allow 80 to 118 spawns
    // out of 200 spawners.
    for (const Case& c :
         {Case{100, 1.0, 1.0, nullptr}, Case{1, 0.0, 0.0, nullptr}, Case{50, 0.40, 0.59, nullptr},
          Case{-5, 0.0, 0.0, "ParticleChance is an invalid number"},
          Case{0, 0.0, 0.0, "ParticleChance is zero"}}) {
        SCOPED_TRACE(c.chance);
        t.Captured().Clear();
        std::vector<game::GenerateParticles*> spawners;
        for (int i = 0; i < 200; ++i) {
            spawners.push_back(&Make<game::GenerateParticles>("Spawner", {0, 0, 0},
                                                              [&](game::GenerateParticles& g) {
                                                                  g.particles = "Test/Particles";
                                                                  g.particleChance = c.chance;
                                                              }));
        }
        t.Step();
        int spawned = 0;
        for (game::GenerateParticles* g : spawners) {
            spawned += static_cast<int>(g->Object().Children().size());
            // A negative chance is replaced by 1, which never spawns either, so -5 ends up warned
            // about and without effect. Zero stays zero.
            EXPECT_EQ(g->particleChance, c.chance < 0 ? 1 : c.chance);
            t->Destroy(&g->Object());
        }
        EXPECT_GE(spawned / 200.0, c.low);
        EXPECT_LE(spawned / 200.0, c.high);
        // Both warnings contain "ParticleChance", so this count finds either. Exactly 200 means
        // one warning for each spawner, and the check below tells which of the two it was.
        EXPECT_EQ(t.Captured().Count("ParticleChance", spdlog::level::warn), c.warning ? 200 : 0);
        if (c.warning) {
            EXPECT_EQ(t.Captured().Count(c.warning, spdlog::level::warn), 200);
        }
        t.Step();
    }
}

// Each frame takes the share dt / lightTime of what is left, here (1/60) / 0.5 = 1/30, so 8
// becomes about 7.73 after the first frame. The light falls along a curve and never reaches zero
// by itself, which is why it is removed below 0.05.
TEST_F(SmallEffectsTest, AFadingLightLosesAShareEachFrameHoldsWhilePausedAndGoesBelowATwentieth) {
    auto& light = Make<engine::Light>("Flash", {0, 2, 0}, [](engine::Light& l) {
        l.SetType(engine::Light::Type::Point);
        l.SetIntensity(8.0f);
        l.Object().AddComponent<game::LightDecay>().lightTime = 0.5f;
    });
    engine::Handle<engine::SceneObject> handle(&light.Object());
    t.Step();  // its first frame
    EXPECT_NEAR(light.Intensity(), 8.0f * (1.0f - 1.0f / 30.0f), 0.02f);
    EXPECT_NEAR(light.Object().GetComponent<game::LightDecay>()->lightDecay, 8.0f / 30.0f, 0.02f);
    // With no game time passing the share is zero, so the intensity must match exactly and the
    // paused second counts nothing towards the fade.
    t.SetTimeScale(0.0f);
    const float held = light.Intensity();
    t.Advance(1.0);
    EXPECT_EQ(light.Intensity(), held);
    t.SetTimeScale(1.0f);
    // One frame and 2.3 s are 139 frames: 8 * (29/30)^139 is about 0.07, still above 0.05. Another
    // 18 frames bring it to about 0.04, and the object goes.
    t.Advance(2.3);  // about 2.5 s of fading in all
    EXPECT_TRUE(handle);
    t.Advance(0.3);
    EXPECT_FALSE(handle);
}

TEST_F(SmallEffectsTest, AHiddenRendererStaysHidden) {
    auto& marker = Make<game::DisableRenderer>("Marker", {0, 0, 0}, [](game::DisableRenderer& d) {
        d.Object().AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), nullptr);
    });
    t.Step();
    EXPECT_FALSE(marker.Object().GetComponent<engine::MeshRenderer>()->IsEnabled());
}

TEST_F(SmallEffectsTest, TheEmitterPadDropsBoxesOnAGridAndTheClearPadTakesBoxesAndFragments) {
    // A bare camera: the range's pads are pressed in the world, under no interface.
    const glm::vec3 eye(0.0f, 1.6f, -20.0f);
    t.Build([&](engine::World& w) {
        engine::SceneObject& camera = w.CreateObject("Camera");
        camera.SetTag("MainCamera");
        camera.transform.SetPosition(eye);
        camera.AddComponent<engine::Camera>();
    });
    // The emitter pad, straight ahead.
    engine::SceneObject& pad = Box("Emitter Pad", eye + glm::vec3(0, 0, 3), glm::vec3(1.0f));
    engine::SceneObject& spot = t->CreateObject("Drop Spot");
    spot.transform.SetPosition({0.0f, 3.0f, 10.0f});
    t.Build([&](engine::World&) {
        auto& emitter = pad.AddComponent<game::BoxEmitter>();
        emitter.boxes = {content::EffectTemplates::kTestCrate,
                         content::EffectTemplates::kTestBarrel};
        emitter.emitter = &spot;
    });
    // Offsets from the drop spot, which stands at x = 0 and z = 10; hence the 10 taken off z.
    // Whole steps from -4 to 3 make eight places along each axis, and sixty drops must reach both
    // ends of both.
    std::set<int> xs, zs;
    for (int i = 0; i < 60; ++i) {
        Tap();
        const std::vector<engine::SceneObject*> boxes = t->FindAllWithTag("box");
        // Each tap must add exactly one box. The assertion also keeps back() below from being
        // called on an empty list; the last entry is read as the newest box.
        ASSERT_EQ(boxes.size(), static_cast<std::size_t>(i + 1));
        const glm::vec3 at = boxes.back()->transform.Position();
        xs.insert(static_cast<int>(std::lround(at.x)));
        zs.insert(static_cast<int>(std::lround(at.z - 10.0f)));
    }
    EXPECT_EQ(*xs.begin(), -4);
    EXPECT_EQ(*xs.rbegin(), 3);
    EXPECT_EQ(*zs.begin(), -4);
    EXPECT_EQ(*zs.rbegin(), 3);

    // Fragments of a box explosion lie about too.
    t.Build([&](engine::World& w) {
        auto& boom = w.CreateObject("Boom").AddComponent<game::BoomBox>();
        boom.shrapnel.generateShrapnel = true;
        // The upper bound is left out of the draw, so 5 and 6 always give five fragments.
        boom.shrapnel.shrapnelMin = 5;
        boom.shrapnel.shrapnelMax = 6;
        boom.shrapnel.shrapnelFragments.assign(content::EffectTemplates::kFragments.begin(),
                                               content::EffectTemplates::kFragments.end());
    });
    t.Step();
    t->FindObjectOfType<game::BoomBox>()->Explode();
    EXPECT_EQ(t->FindAllWithTag("shrapnel").size(), 5u);

    // The clear pad, moved in front of the camera in place of the emitter pad.
    t->Destroy(&pad);
    Box("Clear Pad", eye + glm::vec3(0, 0, 3), glm::vec3(1.0f));
    t.Build([&](engine::World&) { t->Find("Clear Pad")->AddComponent<game::ClearScene>(); });
    t.Step();
    Tap({20.0f, 20.0f});  // pressed beside it: nothing
    EXPECT_EQ(t->FindAllWithTag("box").size(), 60u);
    Tap();
    EXPECT_TRUE(t->FindAllWithTag("box").empty());
    EXPECT_TRUE(t->FindAllWithTag("shrapnel").empty());
}

TEST_F(SmallEffectsTest, ExplosionEffectsSmokeAndLightsRemoveThemselvesWhenPlayedOut) {
    Spawn({0.0f, 0.0f, -20.0f});
    game::BoomBox* boom = nullptr;
    t.Build([&](engine::World& w) {
        engine::SceneObject& o = w.CreateObject("Boom");
        o.transform.SetPosition({0.0f, 1.0f, 0.0f});
        boom = &o.AddComponent<game::BoomBox>();
        boom->explosionParticles = {true, content::EffectTemplates::kTargetExplosion};
        boom->lights = {true, content::EffectTemplates::kExplosionLight};
        boom->smokeParticles = {true, content::EffectTemplates::kSmoke};
    });
    t.Step();
    boom->Explode();
    t.Step(2);
    // Three effects were set up, but only two hang directly under the container. The smoke is
    // looked up by name in the world instead, and its removal is checked apart from theirs.
    EXPECT_EQ(boom->effectsContainer->Children().size(), 2u);
    EXPECT_NE(t->Find("Smoke"), nullptr);
    t.Advance(20.0);
    EXPECT_TRUE(boom->effectsContainer->Children().empty());
    EXPECT_EQ(t->Find("Smoke"), nullptr);
    EXPECT_EQ(t->Find("Burning Debris"), nullptr);
}

}  // namespace
