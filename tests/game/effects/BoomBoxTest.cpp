// The box explosion: each part on its flag, where each thing appears, how many fragments,
// their scale, turn and push, and the object's own removal.
#include "game/effects/BoomBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "framework/services/CameraShake.h"
#include "tests/game/effects/EffectsRange.h"

using game::BoomBox;

namespace {

class BoomBoxTest : public effects_test::EffectsRange {
protected:
    // Both templates are registered by name before a test body runs, so the settings can refer to
    // them as plain strings. The mass of 2 kg differs from the default scale of 1, which lets the
    // scale test tell an untouched piece from a rescaled one.
    BoomBoxTest() {
        // A piece with a 2 kg body, and an effect that is only an empty object.
        t->templates.Register(
            "Test/Piece",
            [](engine::World& w, engine::SceneObject* parent) -> engine::SceneObject& {
                engine::SceneObject& o = testing_support::SceneFixture::Block(
                                             w, "Piece", glm::vec3(0.0f), glm::vec3(0.3f), parent)
                                             .Object();
                o.AddComponent<engine::RigidBody>().mass = 2.0f;
                return o;
            });
        t->templates.Register(
            "Test/Effect",
            [](engine::World& w, engine::SceneObject* parent) -> engine::SceneObject& {
                return w.CreateObject("Effect", parent);
            });
    }

    // The settings run inside the build, after the component is added and before the step, so the
    // flags are in place when the world first steps with it. The world owns the object: the
    // returned reference is good only until that object is destroyed.
    BoomBox& Boom(glm::vec3 at, const std::function<void(BoomBox&)>& settings = {}) {
        BoomBox* made = nullptr;
        t.Build([&](engine::World& w) {
            engine::SceneObject& o = w.CreateObject("Boom");
            o.transform.SetPosition(at);
            made = &o.AddComponent<BoomBox>();
            if (settings) settings(*made);
        });
        t.Step();
        return *made;
    }

    // Matches the exact name and keeps the order in which the world visits its objects. The
    // wreckage test compares positions by index and so depends on that order.
    std::vector<engine::SceneObject*> Named(const char* name) {
        std::vector<engine::SceneObject*> found;
        t->ForEachObject([&](engine::SceneObject& o) {
            if (o.Name() == name) found.push_back(&o);
        });
        return found;
    }
};

TEST_F(BoomBoxTest, WithEveryFlagOffAnExplosionChangesNothing) {
    BoomBox& boom = Boom({0.0f, 1.0f, 0.0f});
    // The crate is 1 m high with its middle at 0.5, so it starts resting on the floor, 1 m to the
    // side of the box. The ten steps let it settle before the object count and the speed are
    // compared.
    engine::SceneObject& crate = Box("Crate", {1.0f, 0.5f, 0.0f}, glm::vec3(1.0f), 0, 5.0f);
    t.Step(10);
    const std::size_t objects = t->ObjectCount();
    boom.Explode();
    t.Step(10);
    EXPECT_EQ(t->ObjectCount(), objects);
    // Removal is tied to the flags too: with all of them off the object outlives its own
    // explosion.
    EXPECT_FALSE(boom.Object().IsDestroying());
    EXPECT_NEAR(glm::length(crate.GetComponent<engine::RigidBody>()->Velocity()), 0.0f, 0.05f);
    // The shared containers exist, once.
    EXPECT_EQ(Named(BoomBox::kEffectsContainer).size(), 1u);
    EXPECT_EQ(Named(BoomBox::kShrapnelContainer).size(), 1u);
    // A second box has to find the container the first one made instead of adding another.
    Boom({5.0f, 1.0f, 0.0f});
    EXPECT_EQ(Named(BoomBox::kEffectsContainer).size(), 1u);
}

TEST_F(BoomBoxTest, FragmentsNumberFromMinToBelowMaxAndHaveWholeDegreeTurns) {
    struct Case {
        int min, max;
        std::set<int> allowed;
    };
    // The upper bound is left out, so 3 to 6 gives 3, 4 or 5 and 0 to 1 gives none. Equal bounds
    // are the exception: 4 and 4 gives exactly 4.
    for (const Case& c : {Case{3, 6, {3, 4, 5}}, Case{4, 4, {4}}, Case{0, 1, {0}}}) {
        SCOPED_TRACE(c.min);
        BoomBox& boom = Boom({0.0f, 3.0f, 0.0f}, [&](BoomBox& b) {
            b.shrapnel.generateShrapnel = true;
            b.shrapnel.shrapnelMin = c.min;
            b.shrapnel.shrapnelMax = c.max;
            b.shrapnel.shrapnelFragments = {"Test/Piece"};
        });
        std::set<int> seen;
        // Forty explosions make it very unlikely that one of three equally likely counts never
        // turns up: about 3 * (2/3)^40, under one in a million.
        for (int i = 0; i < 40; ++i) {
            // The container keeps the pieces of earlier explosions, so each count is the growth
            // since the last one.
            const std::size_t before = boom.shrapnelContainer->Children().size();
            boom.Explode();
            seen.insert(static_cast<int>(boom.shrapnelContainer->Children().size() - before));
        }
        EXPECT_EQ(seen, c.allowed);
        for (engine::SceneObject* piece : boom.shrapnelContainer->Children()) {
            const glm::vec3 e = piece->transform.EulerAngles();
            // Whole degrees survive the trip through a rotation up to float error.
            const glm::quat back = engine::Transform::FromEuler(glm::round(e));
            // A quaternion and its negative are the same rotation, hence the absolute value: a
            // result near 1 means the rounded angles give back the same turn.
            EXPECT_GT(std::abs(glm::dot(back, piece->transform.Rotation())), 0.9999f);
        }
        // Pieces left over would be looked at again in the next case, since the container is
        // shared. The loop still reads boom after its object was passed to Destroy, which relies
        // on removal waiting for the step.
        t->Destroy(&boom.Object());
        for (engine::SceneObject* piece : boom.shrapnelContainer->Children()) t->Destroy(piece);
        t.Step();
    }
}

TEST_F(BoomBoxTest, RandomScaleSetsScaleAndMassTogetherAndKeepsTheTemplateWhenItComesOutNegative) {
    // The scale is drawn around 1 by the variation either way: 0.25 gives 0.75 to 1.25, while 1.5
    // gives -0.5 to 2.5 and so reaches the negative draws.
    for (const float variation : {0.25f, 1.5f}) {
        SCOPED_TRACE(variation);
        BoomBox& boom = Boom({0.0f, 3.0f, 0.0f}, [&](BoomBox& b) {
            b.shrapnel.generateShrapnel = true;
            b.shrapnel.shrapnelMin = b.shrapnel.shrapnelMax = 30;
            b.shrapnel.randomizeScale = true;
            b.shrapnel.scaleVariation = variation;
            b.shrapnel.shrapnelFragments = {"Test/Piece"};
        });
        boom.Explode();
        int kept = 0;
        for (engine::SceneObject* piece : boom.shrapnelContainer->Children()) {
            const float s = piece->transform.LocalScale().x;
            const float mass = piece->GetComponent<engine::RigidBody>()->mass;
            if (variation < 1.0f) {
                EXPECT_GE(s, 0.75f);
                EXPECT_LE(s, 1.25f);
            }
            // Both values must match. A scale drawn as exactly 1 would come with a mass of 1, not
            // 2, and belongs in the other branch.
            if (s == 1.0f && mass == 2.0f) {
                ++kept;  // drew s <= 0: the template's own
            } else {
                // The mass is set to the scale itself, not to the template's mass times the scale:
                // a piece at 1.2 weighs 1.2 kg, not 2.4.
                EXPECT_NEAR(mass, s, 1e-5f);
                EXPECT_GT(s, 0.0f);
            }
        }
        // With 1.5, a draw of s <= 0 comes up about once in six fragments.
        if (variation > 1.0f) {
            EXPECT_GT(kept, 0);
        }
        for (engine::SceneObject* piece : boom.shrapnelContainer->Children()) t->Destroy(piece);
        t->Destroy(&boom.Object());
        t.Step();
    }
}

TEST_F(BoomBoxTest, EffectAndLightAppearAtTheOriginSmokeAndWreckageAtTheObject) {
    engine::SceneObject* origin = nullptr;
    BoomBox& boom = Boom({10.0f, 1.0f, 0.0f}, [&](BoomBox& b) {
        origin = &t->CreateObject("Origin", &b.Object());
        // As a child of the object at (10, 1, 0), the origin lies at (10, 1, 4) in the world. The
        // 4 m gap shows which of the two points each effect used.
        origin->transform.SetLocalPosition({0.0f, 0.0f, 4.0f});
        b.shrapnel.shrapnelOrigin = origin;
        b.explosionParticles = {true, "Test/Effect"};
        b.lights = {true, "Test/Effect"};
        b.smokeParticles = {true, "Test/Effect"};
        b.wreckage = {true, {"Test/Piece", "Test/Piece", "Test/Piece"}};
        b.forceDirection.useForceDirection = true;
        b.forceDirection.directionTransform = &b.Object();
        b.forceDirection.directionStrength = 100.0f;
    });
    boom.Explode();
    const std::vector<engine::SceneObject*> effects = Named("Effect");
    ASSERT_EQ(effects.size(), 3u);
    int underContainer = 0;
    for (engine::SceneObject* e : effects) {
        // The parent tells the effects apart, since all three come from the same template and
        // share a name.
        if (e->Parent() == boom.effectsContainer.Get()) {
            ++underContainer;
            EXPECT_NEAR(glm::distance(e->transform.Position(), {10.0f, 1.0f, 4.0f}), 0.0f, 1e-4f);
        } else {
            EXPECT_EQ(e->Parent(), nullptr);  // the smoke
            EXPECT_NEAR(glm::distance(e->transform.Position(), {10.0f, 1.0f, 0.0f}), 0.0f, 1e-4f);
        }
    }
    EXPECT_EQ(underContainer, 2);
    std::vector<glm::vec3> wrecks;
    // Positions are read before any step, while gravity and the push have not yet moved the
    // pieces, so they can be compared exactly.
    for (engine::SceneObject* p : Named("Piece")) wrecks.push_back(p->transform.Position());
    ASSERT_EQ(wrecks.size(), 3u);
    // The offsets from the object at (10, 1, 0) are (2.5, 2.5, 0), (-2.5, 5, 0) and (0, 9, 0), one
    // for each template in the list.
    EXPECT_EQ(wrecks[0], glm::vec3(12.5f, 3.5f, 0.0f));
    EXPECT_EQ(wrecks[1], glm::vec3(7.5f, 6.0f, 0.0f));
    EXPECT_EQ(wrecks[2], glm::vec3(10.0f, 10.0f, 0.0f));
    // No fragment yet, so no random push: the first wreck pieces get the directed one only.
    t.Step(2);
    for (engine::SceneObject* p : Named("Piece")) {
        const glm::vec3 v = p->GetComponent<engine::RigidBody>()->Velocity();
        EXPECT_NEAR(v.x, 0.0f, 1e-3f);
        // The bound comes to 0.5: a force of 100 on 2 kg for 0.02 s gives 1 m/s, and half of that
        // leaves room for gravity.
        EXPECT_GT(v.y, 100.0f / 2.0f * 0.02f * 0.5f);  // the push, less a step of gravity
    }
}

TEST_F(BoomBoxTest, AnAreaPushMovesBodiesOnAnyLayerItsOwnTooAndRemovesItAMomentLater) {
    // The crate sits 2 m from the blast on layer 9 and the other box 9 m away on layer 0, so a
    // push on the first alone shows that distance decides and the layer does not.
    engine::SceneObject& crate = Box("Crate", {2.0f, 1.0f, 0.0f}, glm::vec3(0.5f), 9, 1.0f);
    engine::SceneObject& far = Box("Far", {9.0f, 1.0f, 0.0f}, glm::vec3(0.5f), 0, 1.0f);
    BoomBox& boom = Boom({0.0f, 1.0f, 0.0f}, [&](BoomBox& b) {
        b.explosiveForce.addExplosiveForce = true;
        b.explosiveForce.explosionPower = 500.0f;
        b.explosiveForce.shakeTheCamera = true;
        b.explosiveForce.shakePower = 0.7f;
        b.Object().AddComponent<engine::BoxCollider>().size = glm::vec3(0.4f);
        b.Object().AddComponent<engine::RigidBody>().mass = 1.0f;
    });
    Spawn({0.0f, 0.0f, -20.0f});
    boom.Explode();
    engine::Handle<engine::SceneObject> own(&boom.Object());
    // Read straight after the explosion, before a step can change the amount. The result of Find
    // is used unchecked, so a CameraShake must already exist in the world.
    EXPECT_NEAR(framework::CameraShake::Find(t.GetWorld())->amount, 0.7f, 1e-5f);
    t.Step(3);
    EXPECT_GT(crate.GetComponent<engine::RigidBody>()->Velocity().x, 1.0f);
    EXPECT_NEAR(far.GetComponent<engine::RigidBody>()->Velocity().x, 0.0f, 1e-3f);
    EXPECT_GT(boom.Object().GetComponent<engine::RigidBody>()->Velocity().y, 1.0f);
    // The object must still be there after three steps, or its own body could not have shown the
    // push. The handle turns false once the object is gone, which the next 0.1 s must bring about.
    ASSERT_TRUE(own);
    t.Advance(0.1);
    EXPECT_FALSE(own);
}

TEST_F(BoomBoxTest, AMissingTemplateListIsReportedAndSkipped) {
    BoomBox& boom = Boom({0.0f, 1.0f, 0.0f}, [](BoomBox& b) {
        // One template where three are needed spawns no wreckage at all, not even the one that is
        // there. All three messages come from a single explosion, so a part that lacks its list
        // does not stop the parts after it.
        b.wreckage = {true, {"Test/Piece"}};
        b.shrapnel.generateShrapnel = true;
        b.shrapnel.shrapnelMin = b.shrapnel.shrapnelMax = 2;
        b.explosionAudio.playExplosionAudio = true;
    });
    boom.Explode();
    EXPECT_TRUE(Named("Piece").empty());
    EXPECT_TRUE(t.Captured().Contains("wreck pieces, 3 needed"));
    EXPECT_TRUE(t.Captured().Contains("no fragment templates"));
    EXPECT_TRUE(t.Captured().Contains("no explosion sound"));
}

}  // namespace
