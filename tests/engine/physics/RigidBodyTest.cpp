/*
 * Steps small scenes and checks how rigid bodies fall, collide, take pushes and follow their
 * transforms. Impulses and velocity changes show in Velocity() at once, while continuous forces
 * act only during the next step, so the tests differ in whether they step before reading.
 * Transform edits reach the simulation with the next step. Where a push is measured, the body has
 * no gravity, or only the axis of the push is read.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class RigidBodyTest : public physics_test::PhysicsFixture {
protected:
    // A weightless unit sphere body (radius 0.5) at `position`.
    RigidBody& Ball(glm::vec3 position, float mass = 2.0f) {
        // With the default mass of 2 kg, an impulse of 10 gives 5 m/s.
        RigidBody& body = Body(Sphere("Ball", position, 0.5f), mass);
        body.useGravity = false;
        return body;
    }
};

}  // namespace

TEST_F(RigidBodyTest, DynamicBodyFallsAndComesToRestOnTheGround) {
    Ground();
    RigidBody& crate = Body(Box("Crate", glm::vec3(0, 3, 0)));
    t.Step();
    EXPECT_LT(crate.GetTransform().Position().y, 3.0f) << "the pose is written into the transform";
    t.Advance(3.0);
    // The crate's centre comes to rest half its height above the ground's top at y = 0.
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(crate.Velocity()), 0.0f, 0.05f);
}

TEST_F(RigidBodyTest, ChildCollidersJoinTheNearestBodyAbove) {
    Ground();
    RigidBody* body = nullptr;
    BoxCollider* leg = nullptr;
    t.Build([&](World& w) {
        SceneObject& table = Place(w, "Table", glm::vec3(0, 2, 0));
        body = &table.AddComponent<RigidBody>();
        // The table has no collider of its own, so the leg, on a child object, is all that holds
        // it up. The leg's bottom is 1 m below the table's origin, which is where the final height
        // of 1 comes from.
        leg = &Block(w, "Leg", glm::vec3(0, -0.5f, 0), glm::vec3(1.0f), &table);
    });
    EXPECT_EQ(leg->AttachedRigidBody(), body);
    EXPECT_EQ(body->Colliders(), std::vector<Collider*>{leg});
    t.Advance(2.0);
    // The leg (half a unit below the table's origin) rests on the ground.
    EXPECT_NEAR(body->GetTransform().Position().y, 1.0f, 0.03f);

    // Without its body the leg is static level geometry again, where it is now.
    body->SetEnabled(false);
    EXPECT_EQ(leg->AttachedRigidBody(), nullptr);
    EXPECT_TRUE(leg->InWorld());
    EXPECT_TRUE(leg->IsStaticGeometry());
    // Casting down at the leg shows that it can still be hit once its body is gone.
    auto hit = physics.Raycast(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, leg);
}

TEST_F(RigidBodyTest, IgnoredPairsPassThroughEachOtherButQueriesSeeBoth) {
    BoxCollider& ground = Ground();
    BoxCollider& crateShape = Box("Crate", glm::vec3(0, 1, 0));
    RigidBody& crate = Body(crateShape);
    physics.IgnoreCollision(crateShape, ground);
    // Asked with the arguments swapped, since ignoring a pair holds in both directions.
    EXPECT_TRUE(physics.IsIgnoringCollision(ground, crateShape));
    t.Advance(1.0);
    EXPECT_LT(crate.GetTransform().Position().y, -1.0f) << "fell through the ground";
    // The crate has dropped below the ground by now, so the ray from above meets the ground first.
    EXPECT_EQ(physics.Raycast(glm::vec3(0, 5, 0), glm::vec3(0, -1, 0))->collider, &ground);

    physics.IgnoreCollision(crateShape, ground, false);
    crate.GetTransform().SetPosition(glm::vec3(0, 1, 0));
    // Moving a body by its transform keeps its velocity, so the speed gained while falling has to
    // be cleared by hand.
    crate.SetVelocity(glm::vec3(0.0f));
    t.Advance(1.5);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f) << "lands again";
}

TEST_F(RigidBodyTest, LayerMatrixDecidesWhichLayersCollide) {
    Ground();
    BoxCollider& shape = Box("Crate", glm::vec3(0, 1, 0), glm::vec3(1.0f), 9);
    RigidBody& crate = Body(shape);
    physics.SetLayerCollision(9, 0, false);
    // The matrix is symmetric: set as (9, 0), it reads the same as (0, 9).
    EXPECT_FALSE(physics.LayersCollide(0, 9));
    t.Advance(1.0);
    EXPECT_LT(crate.GetTransform().Position().y, -1.0f);
}

TEST_F(RigidBodyTest, ScriptMovedBodyIsTeleportedKeepingItsVelocity) {
    RigidBody& ball = Ball(glm::vec3(0, 0, 0));
    ball.SetVelocity(glm::vec3(1, 0, 0));
    t.Step();
    ball.GetTransform().SetPosition(glm::vec3(10, 0, 0));
    t.Step();
    // The new position is taken over before the step moves the body, so one step at 1 m/s adds
    // 0.02 to the 10.
    EXPECT_NEAR(ball.GetTransform().Position().x, 10.02f, 1e-3f);
    EXPECT_NEAR(ball.Velocity().x, 1.0f, 1e-3f);
}

TEST_F(RigidBodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expectedDv;  // for a push of 10 on a 2 kg body over one 0.02 s step
    };
    // Force and Impulse are divided by the mass, the other two are not; Force and Acceleration are
    // also scaled by the step. The results are 0.1, 0.2, 5 and 10 m/s.
    for (const Case& c :
         {Case{ForceMode::Force, 10.0f / 2 * kStep}, Case{ForceMode::Acceleration, 10.0f * kStep},
          Case{ForceMode::Impulse, 10.0f / 2}, Case{ForceMode::VelocityChange, 10.0f}}) {
        RigidBody& ball = Ball(glm::vec3(0.0f));
        ball.AddForce(glm::vec3(10, 0, 0), c.mode);
        t.Step();
        EXPECT_NEAR(ball.Velocity().x, c.expectedDv, 1e-4f) << static_cast<int>(c.mode);
        t->Destroy(&ball.Object());
        // The ball is gone before the next case places one at the same point, so two never overlap
        // and push each other apart.
        t.Step();
    }
}

TEST_F(RigidBodyTest, ExplosionFallsOffLinearlyToTheNearestSurfaceAndThrowsUpward) {
    // Ball surface 2.5 from the centre: half power. Impulse 10 * 0.5 on 2 kg: 2.5 m/s.
    RigidBody& ball = Ball(glm::vec3(3, 0, 0));
    ball.AddExplosionForce(10.0f, glm::vec3(0.0f), 5.0f, 0.0f, ForceMode::Impulse);
    EXPECT_NEAR(ball.Velocity().x, 2.5f, 1e-4f);
    EXPECT_NEAR(ball.Velocity().y, 0.0f, 1e-4f);

    // The upwards modifier lowers the centre used for the direction by 3: along (3, 3, 0).
    RigidBody& lifted = Ball(glm::vec3(3, 0, 20));
    // Strength still depends on the distance from the real centre, so it stays at half power. Only
    // the direction changes, splitting 2.5 m/s into about 1.77 on each axis.
    lifted.AddExplosionForce(10.0f, glm::vec3(0, 0, 20), 5.0f, 3.0f, ForceMode::Impulse);
    glm::vec3 v = lifted.Velocity();
    EXPECT_NEAR(v.x, 2.5f / std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(v.y, 2.5f / std::sqrt(2.0f), 1e-4f);

    // A centre inside the body is full power; a surface beyond the radius gets nothing.
    RigidBody& inside = Ball(glm::vec3(0, 0, 40));
    inside.AddExplosionForce(10.0f, glm::vec3(0.2f, 0, 40), 5.0f, 0.0f, ForceMode::Impulse);
    // The centre lies 0.2 to the right of the ball's middle, so the push goes left, with the whole
    // impulse: 10 / 2 = 5 m/s.
    EXPECT_NEAR(inside.Velocity().x, -5.0f, 1e-4f);
    RigidBody& outside = Ball(glm::vec3(5.6f, 0, 60));
    // The nearest surface is at 5.6 - 0.5 = 5.1, just outside the radius of 5, and the upwards
    // modifier does not bring it into range.
    outside.AddExplosionForce(10.0f, glm::vec3(0, 0, 60), 5.0f, 3.0f, ForceMode::Impulse);
    EXPECT_EQ(outside.Velocity(), glm::vec3(0.0f));
}

TEST_F(RigidBodyTest, ExplosionAsContinuousForceActsOverOneStep) {
    RigidBody& ball = Ball(glm::vec3(3, 0, 0));
    ball.AddExplosionForce(10.0f, glm::vec3(0.0f), 5.0f);
    EXPECT_EQ(ball.Velocity(), glm::vec3(0.0f)) << "a force acts during the next step";
    t.Step();
    // Half power on 2 kg is 2.5 m/s², which over 0.02 s gives 0.05 m/s.
    EXPECT_NEAR(ball.Velocity().x, 10.0f * 0.5f / 2 * kStep, 1e-5f);
    t.Step();
    EXPECT_NEAR(ball.Velocity().x, 10.0f * 0.5f / 2 * kStep, 1e-5f) << "and only that step";
}

TEST_F(RigidBodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Ground();
    RigidBody& pusher = Body(Box("Pusher", glm::vec3(-2, 0.5f, 0)), 1.0f, true);
    RigidBody& crate = Body(Box("Crate", glm::vec3(0, 0.5f, 0)));
    t.Advance(0.5);
    // Sixty moves of 0.05 m carry the pusher 3 m, from x = -2 to 1. The gap to the crate is 1 m,
    // so it is pushed for the rest of the way.
    for (int i = 0; i < 60; ++i) {
        pusher.GetTransform().Translate(glm::vec3(0.05f, 0, 0));
        t.Step();
    }
    EXPECT_NEAR(pusher.GetTransform().Position().x, 1.0f, 1e-4f) << "nothing moves it back";
    EXPECT_GT(crate.GetTransform().Position().x, 1.5f);
    // 0.05 m per 0.02 s step is 2.5 m/s.
    EXPECT_GT(pusher.Velocity().x, 2.0f) << "its velocity comes from its moves";
}

TEST_F(RigidBodyTest, ForcesWakeASleepingBodyAndAMassSetThisFrameCounts) {
    Ground();
    RigidBody& crate = Body(Box("Crate", glm::vec3(0, 0.5f, 0)));
    t.Advance(4.0);
    // The rest of the test means something only if the body really fell asleep.
    ASSERT_TRUE(crate.IsSleeping());
    crate.mass = 4.0f;
    // No step runs between setting the mass and the push, so the impulse must use the new value: 8
    // / 4 = 2 m/s, where the old mass of 1 would give 8.
    crate.AddForce(glm::vec3(8, 0, 0), ForceMode::Impulse);
    EXPECT_FALSE(crate.IsSleeping());
    EXPECT_NEAR(crate.Velocity().x, 2.0f, 1e-4f);
}

TEST_F(RigidBodyTest, ScaleAndMassSetRightAfterSpawningApplyAtTheNextStep) {
    Ground();
    RigidBody& fragment = Body(Sphere("Fragment", glm::vec3(0, 3, 0), 0.5f));
    // What a spawner does after instantiating: a random size and a matching mass.
    fragment.GetTransform().SetLocalScale(glm::vec3(2.0f));
    fragment.mass = 2.0f;
    fragment.AddForce(glm::vec3(0, 0, 4), ForceMode::Impulse);
    EXPECT_NEAR(fragment.Velocity().z, 2.0f, 1e-4f) << "the new mass already counts";
    t.Advance(2.0);
    // A radius of 0.5 at scale 2 is 1 m, so the centre settles at y = 1 instead of 0.5.
    EXPECT_NEAR(fragment.GetTransform().Position().y, 1.0f, 0.03f) << "rests on its new radius";
}
