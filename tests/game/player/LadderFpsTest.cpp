// The ladder's geometry through real trigger events: a player's capsule put where a case
// wants it, physics stepped, the ladder's state read off its PlayerMovement.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/lightweight/PlayerMovement.h"
#include "game/player/LadderFps.h"
#include "tests/support/SceneFixture.h"

using game::LadderFps;

namespace {

class LadderFpsTest : public testing_support::SceneFixture {
protected:
    LadderFpsTest() { app::Host::AddSystems(t.GetWorld(), {}); }

    // A ladder object at `at` turned `yaw`, its markers at `bottom` and `top` (local), its
    // trigger a big box around them.
    LadderFps& Ladder(const char* name, glm::vec3 at, float yaw, glm::vec3 bottom, glm::vec3 top) {
        LadderFps* made = nullptr;
        t.Build([&](engine::World& w) {
            engine::SceneObject& o = Place(w, name, at);
            o.transform.SetEulerAngles({0.0f, yaw, 0.0f});
            auto& trigger = o.AddComponent<engine::BoxCollider>();
            trigger.isTrigger = true;
            trigger.center = {0.0f, 4.0f, 1.0f};
            trigger.size = {4.0f, 10.0f, 4.0f};
            made = &o.AddComponent<LadderFps>();
            made->ladderBottom = &Place(w, "Bottom", bottom, &o);
            made->ladderTop = &Place(w, "Top", top, &o);
        });
        return *made;
    }
    // A climber's body whose movement stays still, so each case reads the ladder alone.
    framework::PlayerMovement& Climber(const char* tag, glm::vec3 feet) {
        framework::PlayerMovement* made = nullptr;
        t.Build([&](engine::World& w) {
            engine::SceneObject& o = Place(w, "Climber", feet, nullptr, 11);
            o.SetTag(tag);
            auto& body = o.AddComponent<engine::CharacterController>();
            body.height = 1.8f;
            body.center = {0.0f, 0.9f, 0.0f};
            made = &o.AddComponent<framework::PlayerMovement>();
            made->SetEnabled(false);
        });
        return *made;
    }
    void MoveTo(framework::PlayerMovement& who, glm::vec3 feet) {
        who.GetTransform().SetPosition(feet);
        t.Step(3);  // a physics step at least
    }
    static void ExpectNear(glm::vec3 got, glm::vec3 want) {
        EXPECT_LT(glm::distance(got, want), 1e-3f)
            << "got (" << got.x << ", " << got.y << ", " << got.z << ")";
    }
};

TEST_F(LadderFpsTest, HoldsThePlayerAtItsOwnHeightOnTheLadderLineAndPastItsEnds) {
    // The slanted ladder from (0, 0, 0) to (0, 4, 2).
    Ladder("Ladder", {0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 4.0f, 2.0f});
    framework::PlayerMovement& player = Climber("Player", {0.0f, 1.0f, 0.5f});
    struct Case {
        float height;
        glm::vec3 hold;
    };
    for (const Case c : {Case{1.0f, {0.0f, 1.0f, 0.5f}}, Case{3.0f, {0.0f, 3.0f, 1.5f}},
                         Case{5.0f, {0.0f, 5.0f, 2.5f}}, Case{0.0f, {0.0f, 0.0f, 0.0f}}}) {
        SCOPED_TRACE(c.height);
        MoveTo(player, {0.3f, c.height, 1.0f});
        EXPECT_TRUE(player.climbing);
        ExpectNear(player.ladderPosition, c.hold);
        ExpectNear(player.climbDirection, glm::normalize(glm::vec3(0.0f, 4.0f, 2.0f)));
        ExpectNear(player.ladderForward, {0.0f, 0.0f, -1.0f});
    }
}

TEST_F(LadderFpsTest, AnUprightLadderHoldsAtTheBottomMarkersPlaceAndARotatedOneTurnsItsFacing) {
    // Turned to face +X: its markers, 0.45 m out in front, lie at x 2.45.
    LadderFps& ladder =
        Ladder("Ladder", {2.0f, 0.0f, 0.0f}, 90.0f, {0.0f, 0.0f, 0.45f}, {0.0f, 4.0f, 0.45f});
    framework::PlayerMovement& player = Climber("Player", {2.6f, 2.0f, 0.0f});
    MoveTo(player, {2.6f, 2.0f, 0.2f});
    ASSERT_TRUE(player.climbing);
    ExpectNear(player.ladderPosition, {2.45f, 2.0f, 0.0f});
    ExpectNear(player.climbDirection, {0.0f, 1.0f, 0.0f});
    ExpectNear(player.ladderForward, {-1.0f, 0.0f, 0.0f});
    const glm::quat turned = ladder.GetTransform().Rotation();
    EXPECT_GT(std::abs(glm::dot(player.ladderRotation, turned)), 0.9999f);
    EXPECT_GT(std::abs(glm::dot(ladder.myrotation, turned)), 0.9999f);
}

TEST_F(LadderFpsTest, LeavingTheTriggerStopsTheClimbAndOnlyThePlayerCounts) {
    Ladder("Ladder", {0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 4.0f, 0.0f});
    framework::PlayerMovement& player = Climber("Player", {0.0f, 1.0f, 0.5f});
    framework::PlayerMovement& other = Climber("Untagged", {0.5f, 1.0f, 1.5f});
    t.Step(3);
    EXPECT_TRUE(player.climbing);
    EXPECT_FALSE(other.climbing) << "an NPC or a grenade in the trigger is none of its business";
    MoveTo(other, {20.0f, 0.0f, 20.0f});
    EXPECT_TRUE(player.climbing) << "nor is another collider leaving it";
    MoveTo(player, {20.0f, 0.0f, 0.0f});
    EXPECT_FALSE(player.climbing);
}

TEST_F(LadderFpsTest, LeavingOneOfTwoOverlappingLaddersLeavesTheOtherHoldingTheClimb) {
    Ladder("Left", {-1.5f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 4.0f, 0.0f});
    Ladder("Right", {1.5f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 4.0f, 0.0f});
    framework::PlayerMovement& player = Climber("Player", {-2.5f, 1.0f, 0.5f});
    t.Step(3);
    ASSERT_TRUE(player.climbing);
    ExpectNear(player.ladderPosition, {-1.5f, 1.0f, 0.0f});
    // Out of the left one's trigger, still in the right one's: the left one's exit clears
    // the climb and, in the same step, the right one's stay sets it with its own line.
    MoveTo(player, {1.2f, 1.0f, 0.5f});
    EXPECT_TRUE(player.climbing);
    ExpectNear(player.ladderPosition, {1.5f, 1.0f, 0.0f});
}

}  // namespace
