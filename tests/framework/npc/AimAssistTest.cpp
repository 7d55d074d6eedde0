/*
 * Checks what aim assist does to the player's aim: it slows the look over a visible enemy, turns
 * the view part of the way with a moving one, and fires by itself when an enemy is in the
 * crosshair. The fixture spawns the real player rig, an enemy 10 m ahead and a wall that is
 * switched on to block the sight line. Tests set the assist's level or autoFire, point the view
 * with Aim(), and compare view angles or shot counts before and after.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "framework/npc/AimAssist.h"
#include "framework/player/PlayerInput.h"
#include "tests/framework/PlayerRange.h"
#include "tests/framework/npc/NpcFixture.h"

using framework::AimAssist;
using Level = framework::AimAssist::Level;

namespace {

// The player at the origin facing +Z, an enemy 10 m ahead in the crosshair, and a wall
// that can be put between them.
class AimAssistTest : public framework_test::PlayerRange {
protected:
    // Done here and not in a constructor because ASSERT_NE needs a void function to return from.
    // The roster is made before the agent, and Aim() comes last because it uses the look and
    // weapon set that Spawn() fills in.
    void SetUp() override {
        t.Build([&](engine::World& w) {
            w.CreateObject(framework::NpcRoster::kObjectName).AddComponent<framework::NpcRoster>();
        });
        enemyObject = &Box("Enemy", {0.0f, 0.9f, 10.0f}, {0.8f, 1.8f, 0.8f}, 13);
        t.Build([&](engine::World&) {
            enemy = &enemyObject->AddComponent<npc_test::TestAgent>();
            // Faction 2 is an enemy to the player; the friend case uses 1.
            enemy->factionNum = 2;
            enemy->eyeHeight = 0.5f;  // the chest, about level with the player's eye
        });
        wall = &Box("Wall", {0.0f, 1.0f, 5.0f}, {3.0f, 2.0f, 0.3f});
        wall->SetActive(false);
        Spawn();
        assist = t->FindObjectOfType<AimAssist>();
        ASSERT_NE(assist, nullptr);
        Aim(0.0f);
    }

    void Aim(float yaw) {
        look->SetYawPitch(yaw, CentrePitch());
        t.Step(3);
    }
    // The pitch that puts the enemy's aim point in the crosshair.
    float CentrePitch() {
        const glm::vec3 eye = set->CurrentWeaponHandler()->AimOrigin();
        const glm::vec3 d = enemy->AimPoint() - eye;
        // Height over level distance, so a target above gives a positive pitch: 10 m ahead and 0.5
        // m below is about -2.9 degrees.
        return glm::degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    }
    // How far one frame's drag of 0.5 look units turns the view, once it has settled.
    float DragTurn() {
        const float from = look->rotationX;
        input->SetAxis("Look X", 0.5f);
        t.Step();
        input->SetAxis("Look X", 0.0f);
        t.Step(15);
        return look->rotationX - from;
    }

    engine::SceneObject* enemyObject = nullptr;
    npc_test::TestAgent* enemy = nullptr;
    engine::SceneObject* wall = nullptr;
    AimAssist* assist = nullptr;
};

}  // namespace

TEST_F(AimAssistTest, TheLookSlowsOverAnEnemyInSightOnlyAndOffChangesNothing) {
    assist->level = Level::Off;
    // The unassisted turn is the yardstick: if it were 2 degrees, low would have to give 1.3,
    // within 0.02.
    const float free = DragTurn();
    ASSERT_GT(free, 0.5f);
    struct Case {
        const char* what;
        Level level;
        bool wall;
        int faction;
        float share;  // of the free turn
    };
    for (const Case& c :
         {Case{"off", Level::Off, false, 2, 1.0f}, Case{"low", Level::Low, false, 2, 0.65f},
          Case{"high", Level::High, false, 2, 0.45f},
          Case{"behind a wall", Level::High, true, 2, 1.0f},
          Case{"a friend", Level::High, false, 1, 1.0f}}) {
        SCOPED_TRACE(c.what);
        assist->level = c.level;
        wall->SetActive(c.wall);
        enemy->factionNum = c.faction;
        // The last drag left the view turned, so each case starts by centring it again.
        Aim(0.0f);
        EXPECT_NEAR(DragTurn(), free * c.share, free * 0.01f);
        if (c.share == 1.0f) {
            EXPECT_FLOAT_EQ(look->assistScale, 1.0f);
        }
    }
}

TEST_F(AimAssistTest, AMovingTargetIsFollowedALittleAndAStillOneNeverPullsTheView) {
    assist->level = Level::High;
    Aim(0.5f);  // just off centre, still inside the cone
    t.Step(30);
    EXPECT_NEAR(look->rotationX, 0.5f, 1e-4f) << "no pull toward the target";

    // The enemy steps sideways across the view: the view follows part of the way.
    const float before = look->rotationX;
    // 20 steps of 0.02 m move the enemy 0.4 m, about 2.3 degrees at 10 m.
    for (int i = 0; i < 20; ++i) {
        enemyObject->transform.SetPosition(enemyObject->transform.Position() +
                                           glm::vec3(0.02f, 0.0f, 0.0f));
        t.Step();
    }
    const glm::vec3 eye = set->CurrentWeaponHandler()->AimOrigin();
    const glm::vec3 d = enemy->AimPoint() - eye;
    // Measured from +Z towards +X like the yaw, so the two can be compared.
    const float bearing = glm::degrees(std::atan2(d.x, d.z));
    const float followed = look->rotationX - before;
    EXPECT_GT(followed, 0.2f * (bearing - before));
    EXPECT_LT(followed, bearing - before) << "follows, never overtakes";

    wall->SetActive(true);
    t.Step(2);
    // Read after the wall has been up for two frames, so earlier following does not count.
    const float hidden = look->rotationX;
    for (int i = 0; i < 10; ++i) {
        enemyObject->transform.SetPosition(enemyObject->transform.Position() +
                                           glm::vec3(0.02f, 0.0f, 0.0f));
        t.Step();
    }
    EXPECT_NEAR(look->rotationX, hidden, 0.05f) << "nothing through the wall";
}

TEST_F(AimAssistTest, AutoFireShootsAVisibleEnemyInTheCrosshairOnly) {
    framework::WeaponHandler& gun = *set->CurrentWeaponHandler();
    struct Case {
        const char* what;
        bool autoFire;
        bool wall;
        float yaw;
        bool fires;
    };
    // At 10 m a yaw of 4 degrees points 0.7 m to the side, past the body's half width of 0.4 m.
    for (const Case& c : {Case{"on, in sight", true, false, 0.0f, true},
                          Case{"on, behind a wall", true, true, 0.0f, false},
                          Case{"on, beside the body", true, false, 4.0f, false},
                          Case{"off", false, false, 0.0f, false}}) {
        SCOPED_TRACE(c.what);
        assist->autoFire = c.autoFire;
        wall->SetActive(c.wall);
        Aim(c.yaw);
        // Taken after Aim(), whose frames may already have fired a shot.
        const int shots = gun.shotsFired;
        t.Advance(0.6);
        EXPECT_EQ(gun.shotsFired > shots, c.fires);
        gun.bulletsLeft = 12;  // no reload between cases
    }
}
