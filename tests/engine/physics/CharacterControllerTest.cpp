/*
 * Drives a CharacterController through small scenes and checks where it ends up and what it
 * reports. Each test builds its level with the fixture's shape builders, places a player and calls
 * Walk, which makes one Move and one physics step per frame. The downward speed lives in the
 * fixture and carries over from one Walk to the next, so a fall can span two calls, and a test
 * that rebuilds its scene has to reset it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/CharacterController.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

constexpr float kGravity = 9.81f;

class ControllerTest : public physics_test::PhysicsFixture {
protected:
    // A 2 m tall, 0.5 m radius player whose feet are at `feet`.
    CharacterController& Player(glm::vec3 feet) {
        CharacterController* cc = nullptr;
        t.Build([&](World& w) {
            // The object's origin is the middle of the 2 m capsule, so feet at y = 0 put it at y =
            // 1. Feet() takes off the same 1 m, and the two must change together.
            SceneObject& o = Place(w, "Player", feet + glm::vec3(0, 1.0f, 0), nullptr, 11);
            o.SetTag("Player");
            cc = &o.AddComponent<CharacterController>();
        });
        return *cc;
    }

    // Walks at `velocity` (horizontal, m/s) under gravity for `seconds`, one Move per
    // frame the way a movement component would. Returns the flags of every move.
    std::vector<CollisionFlags> Walk(CharacterController& cc, glm::vec3 velocity, float seconds) {
        std::vector<CollisionFlags> flags;
        // The slack of 1e-4 keeps rounding from adding a frame: 1.0 s at 0.02 s is frames 0 to 49,
        // and a call with kStep makes exactly one move.
        for (int frame = 0; frame * kStep < seconds - 1e-4f; ++frame) {
            // On the ground the fall speed is held at 1 m/s, so each move still presses 2 cm down
            // and touches the floor. In the air it grows by about 0.196 m/s per frame.
            fallSpeed = cc.IsGrounded() ? 1.0f : fallSpeed + kGravity * kStep;
            // Move takes a displacement, not a velocity: 2 m/s becomes 0.04 m per frame.
            flags.push_back(cc.Move((velocity - glm::vec3(0, fallSpeed, 0)) * kStep));
            t.Step();
        }
        return flags;
    }
    static glm::vec3 Feet(const CharacterController& cc) {
        return cc.GetTransform().Position() - glm::vec3(0, 1.0f, 0);
    }

    // Downward speed in m/s, positive while falling, kept between Walk calls.
    float fallSpeed = 0.0f;
};

}  // namespace

TEST_F(ControllerTest, WalksAcrossFlatGroundAndStaysGrounded) {
    Ground();
    CharacterController& cc = Player(glm::vec3(0.0f));
    auto flags = Walk(cc, glm::vec3(2, 0, 1), 1.0f);
    EXPECT_TRUE(cc.IsGrounded());
    EXPECT_TRUE(Any(flags.back(), CollisionFlags::Below));
    EXPECT_FALSE(Any(flags.back(), CollisionFlags::Sides));
    EXPECT_NEAR(Feet(cc).x, 2.0f, 0.01f);
    EXPECT_NEAR(Feet(cc).z, 1.0f, 0.01f);
    EXPECT_NEAR(Feet(cc).y, 0.0f, 0.05f);
    EXPECT_NEAR(cc.Velocity().x, 2.0f, 0.01f);
}

TEST_F(ControllerTest, StopsAtAWallAndSlidesAlongIt) {
    Ground();
    Box("Wall", glm::vec3(3, 2, 0), glm::vec3(1, 4, 20));  // near face at x = 2.5
    CharacterController& cc = Player(glm::vec3(0.0f));
    // Unblocked, this would cover 6 m, so the player is still pressing against the wall on the
    // last move and its flags show the contact.
    auto flags = Walk(cc, glm::vec3(3, 0, 0), 2.0f);
    EXPECT_TRUE(Any(flags.back(), CollisionFlags::Sides));
    EXPECT_NEAR(Feet(cc).x, 2.0f, 0.03f);  // one radius short of the face
    EXPECT_NEAR(Feet(cc).z, 0.0f, 1e-3f);

    float z = Feet(cc).z;
    Walk(cc, glm::vec3(3, 0, 3), 1.0f);  // into the wall at 45 degrees
    EXPECT_NEAR(Feet(cc).x, 2.0f, 0.03f);
    EXPECT_NEAR(Feet(cc).z - z, 3.0f, 0.05f) << "keeps the part along the wall";
}

TEST_F(ControllerTest, ClimbsAStepButNotALedgeTallerThanTheStepOffset) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    // The step's near face is at x = 3. A blocked player stops one radius short, near 2.5, while
    // one that climbs has 6 m of walking to get past 4.
    for (const Case& c : {Case{0.25f, true}, Case{0.45f, false}}) {
        ClearScene();
        // The speed left by the previous case would otherwise carry into this one.
        fallSpeed = 0.0f;
        Ground();
        Box("Step", glm::vec3(5, c.stepHeight / 2, 0), glm::vec3(4, c.stepHeight, 10));
        CharacterController& cc = Player(glm::vec3(0.0f));
        Walk(cc, glm::vec3(2, 0, 0), 3.0f);
        if (c.climbs) {
            EXPECT_GT(Feet(cc).x, 4.0f) << c.stepHeight;
            EXPECT_NEAR(Feet(cc).y, c.stepHeight, 0.05f) << c.stepHeight;
            EXPECT_TRUE(cc.IsGrounded());
        } else {
            EXPECT_LT(Feet(cc).x, 2.7f) << c.stepHeight;
            EXPECT_NEAR(Feet(cc).y, 0.0f, 0.05f) << c.stepHeight;
        }
    }
}

TEST_F(ControllerTest, FallsUntilItLandsThenIsGrounded) {
    Ground();
    CharacterController& cc = Player(glm::vec3(0, 5, 0));
    // Fifteen moves add up to a drop of about 0.47 m, which leaves the feet near 4.53.
    auto flags = Walk(cc, glm::vec3(0.0f), 0.3f);
    EXPECT_FALSE(cc.IsGrounded());
    EXPECT_EQ(flags.back(), CollisionFlags::None);
    EXPECT_LT(Feet(cc).y, 4.7f);
    // The fall goes on from the speed already reached, and landing takes roughly another 0.7 s.
    Walk(cc, glm::vec3(0.0f), 1.5f);
    EXPECT_TRUE(cc.IsGrounded());
    EXPECT_NEAR(Feet(cc).y, 0.0f, 0.05f);
}

TEST_F(ControllerTest, WalksUpAGentleSlopeButNotASteepOne) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case& c : {Case{30.0f, true}, Case{60.0f, false}}) {
        ClearScene();
        fallSpeed = 0.0f;
        Ground();
        BoxCollider& ramp = Box("Ramp", glm::vec3(3, 0, 0), glm::vec3(10, 0.2f, 10));
        ramp.GetTransform().SetEulerAngles(glm::vec3(0, 0, c.degrees));  // rises toward +x
        // The ramp was turned after its collider was enabled, so the new pose is synced before the
        // first Move instead of waiting for a step.
        physics.SyncTransforms();
        CharacterController& cc = Player(glm::vec3(0.0f));
        auto flags = Walk(cc, glm::vec3(2, 0, 0), 3.0f);
        if (c.climbs) {
            EXPECT_GT(Feet(cc).y, 1.0f) << c.degrees;
            EXPECT_TRUE(cc.IsGrounded()) << c.degrees;
        } else {
            EXPECT_LT(Feet(cc).y, 0.3f) << c.degrees;
            EXPECT_TRUE(Any(flags.back(), CollisionFlags::Sides)) << c.degrees;
        }
    }
}

TEST_F(ControllerTest, PushesNoBodyAndNothingPushesIt) {
    Ground();
    CharacterController& cc = Player(glm::vec3(0.0f));
    RigidBody& crate = Body(Box("Crate", glm::vec3(3, 0.5f, 0)), 1.0f);
    Walk(cc, glm::vec3(0.0f), 0.5f);  // settle
    Walk(cc, glm::vec3(2, 0, 0), 2.0f);
    EXPECT_NEAR(crate.GetTransform().Position().x, 3.0f, 0.01f) << "walking into it pushes nothing";
    // The crate's near face is at x = 2.5, and the player stops one radius before it although it
    // had 4 m to walk.
    EXPECT_NEAR(Feet(cc).x, 2.0f, 0.05f);

    // A body thrown at it bounces off; the player stays put.
    glm::vec3 before = Feet(cc);
    // Level with the player's middle and 2.2 m from its surface, so at 10 m/s it hits after about
    // 0.22 s.
    RigidBody& ball = Body(Sphere("Ball", glm::vec3(before.x - 3, 1.0f, 0), 0.3f), 5.0f);
    ball.useGravity = false;
    ball.SetVelocity(glm::vec3(10, 0, 0));
    Walk(cc, glm::vec3(0.0f), 1.0f);
    EXPECT_LT(ball.Velocity().x, 0.0f) << "bounced";
    EXPECT_NEAR(glm::length(Feet(cc) - before), 0.0f, 0.01f);

    // An NPC that ignores the player walks through it without shoving it, and the
    // player walks through the NPC.
    RigidBody& npc =
        Body(Box("Npc", glm::vec3(before.x - 2, 1.0f, 0), glm::vec3(0.6f, 2, 0.6f)), 1.0f, true);
    physics.IgnoreCollision(cc, *npc.Colliders().front());
    // Twenty moves of 0.2 m take the NPC from 2 m on one side of the player to 2 m on the other.
    // Each Walk of kStep gives the player one move between them.
    for (int i = 0; i < 20; ++i) {
        npc.GetTransform().Translate(glm::vec3(0.2f, 0, 0));
        Walk(cc, glm::vec3(0.0f), kStep);
    }
    EXPECT_NEAR(glm::length(Feet(cc) - before), 0.0f, 0.01f);
    Walk(cc, glm::vec3(-3, 0, 0), 1.0f);
    EXPECT_NEAR(Feet(cc).x, before.x - 3.0f, 0.05f);
}

TEST_F(ControllerTest, TriggersSeeTheControllerAsAMovingCollider) {
    struct Log : Component {
        std::vector<std::string> lines;
        void OnTriggerEnter(Collider& other) override {
            lines.push_back("enter " + other.Object().Tag());
        }
        void OnTriggerExit(Collider& other) override {
            lines.push_back("exit " + other.Object().Tag());
        }
    };
    Ground();
    BoxCollider& ladder = Box("Ladder", glm::vec3(3, 1, 0), glm::vec3(1, 2, 1));
    ladder.isTrigger = true;
    Log& log = ladder.Object().AddComponent<Log>();
    CharacterController& cc = Player(glm::vec3(0.0f));
    // The ladder fills x = 2.5 to 3.5. After 3 m the player stands in its middle, and the next 3 m
    // carry it out again, so each walk adds exactly one line.
    Walk(cc, glm::vec3(3, 0, 0), 1.0f);
    EXPECT_EQ(log.lines, std::vector<std::string>{"enter Player"});
    EXPECT_GT(Feet(cc).x, 2.9f) << "triggers do not block";
    Walk(cc, glm::vec3(3, 0, 0), 1.0f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"enter Player", "exit Player"}));
}
