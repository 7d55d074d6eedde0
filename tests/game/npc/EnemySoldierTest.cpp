/*
 * Enters missions through a GameSession, kills soldiers and checks what each death leaves behind:
 * the enemy count, the objective line in the captured text, the rifle on the floor and the
 * soldier's map marker. The last test shoots at the player instead and reads the pain overlays.
 * Tests go through EnterMission first, then take soldiers from Soldiers() and end them with
 * Kill(). The count and the flags are static members of Constants, shared by the game code and the
 * tests, so a test can set them by hand to put the next death at a chosen value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "content/npc/SoldierTemplates.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "framework/npc/EnemyBullet.h"
#include "framework/npc/PatrolRoute.h"
#include "framework/npc/TacticalAgent.h"
#include "framework/player/PlayerVitals.h"
#include "framework/services/MinimapMarker.h"
#include "framework/services/PainOverlay.h"
#include "game/core/Constants.h"
#include "game/npc/EnemyCharacterController.h"
#include "game/npc/Patrol_Node.h"
#include "tests/game/support/GameSession.h"

using framework::TacticalAgent;
using game::Constants;
using game_test::GameSession;

namespace {

// Notes the "OnAIDeath" message on the soldier's object.
class DeathListener : public engine::Component {
public:
    // Counts calls rather than keeping a flag, so a message sent twice for one death shows up as
    // 2.
    int heard = 0;
    void OnCreate() override { On("OnAIDeath", &DeathListener::Heard); }
    void Heard() { ++heard; }
};

// Objects with the tag but without a TacticalAgent are left out. The list is a snapshot of raw
// pointers, so fetch it again after deaths and frames instead of reusing an old one.
std::vector<TacticalAgent*> Soldiers(GameSession& game) {
    std::vector<TacticalAgent*> found;
    for (engine::SceneObject* o : game.World().FindAllWithTag("Flesh"))
        if (auto* agent = o->GetComponent<TacticalAgent>()) found.push_back(agent);
    return found;
}

// 10000 is far above a soldier's health, so one call is enough. The tests read the count and the
// dropped gun right after it with no frame between, so they rely on the death step running inside
// ApplyDamage.
void Kill(TacticalAgent& soldier) {
    soldier.ApplyDamage(10000.0f, {0.0f, 0.0f, 1.0f}, soldier.Position(), nullptr, true);
}

// Mission 1 with a player no bullet can hurt, so the test alone decides who dies.
void EnterMission(GameSession& game, int mission = 1) {
    // Stored before PlayMission so that the value is already there when the mission is entered.
    game.Store().SetInt("UnlockedLevels", 19);
    game.PlayMission(mission);
    // The player is looked up only after PlayMission has brought up the mission's world. The
    // result is used unchecked, so the mission must hold a PlayerVitals.
    game.World().FindObjectOfType<framework::PlayerVitals>()->blocking = true;
}

}  // namespace

TEST(EnemySoldiers, TheLevelsHoldTacticalSoldiersAsHardAsTheirMapWithTheGunDrop) {
    struct Case {
        int mission;
        float health;  // of the difficulty the map names
    };
    for (const Case& c : {Case{1, framework::SoldierDifficulty::Recruit().health},
                          Case{10, framework::SoldierDifficulty::Veteran().health}}) {
        SCOPED_TRACE(c.mission);
        GameSession game;
        EnterMission(game, c.mission);
        const std::vector<TacticalAgent*> soldiers = Soldiers(game);
        ASSERT_FALSE(soldiers.empty());
        // Soldiers() drops tagged objects that have no agent, so equal numbers mean that
        // everything tagged "Flesh" is a tactical soldier.
        EXPECT_EQ(static_cast<int>(soldiers.size()), game.CountTagged("Flesh"));
        for (TacticalAgent* soldier : soldiers) {
            EXPECT_FLOAT_EQ(soldier->MaxHealth(), c.health);
            auto* drop = soldier->Object().GetComponent<game::EnemyCharacterController>();
            ASSERT_NE(drop, nullptr);
            EXPECT_TRUE(drop->gunObj);
            EXPECT_FALSE(drop->gunItem.empty());
            // A route is optional and a soldier without one is passed over. One that has a route
            // needs at least one waypoint, which is asserted before Waypoint(0) is read.
            if (framework::PatrolRoute* route = soldier->patrolRoute.Get()) {
                ASSERT_GT(route->Count(), 0);
                EXPECT_NE(route->Waypoint(0)->GetComponent<game::Patrol_Node>(), nullptr);
            }
        }
    }
}

// With n soldiers the loop kills n - 1 and leaves the count at 1, where nothing may be announced
// yet. Only the step from 1 to 0 may set the flag and print the objective line.
TEST(EnemySoldiers, TheKillThatBringsTheCountFromOneToZeroMeetsTheObjective) {
    GameSession game;
    EnterMission(game);
    std::vector<TacticalAgent*> soldiers = Soldiers(game);
    ASSERT_GE(soldiers.size(), 2u);
    // Goes on the soldier the loop below spares. He is the only one still tagged after the frame,
    // so he is also the front of the new list further down.
    auto& listener = soldiers.back()->Object().AddComponent<DeathListener>();
    for (std::size_t i = 0; i + 1 < soldiers.size(); ++i) Kill(*soldiers[i]);
    game.Frames(1);
    EXPECT_EQ(Constants::enemiesLeft, 1);
    EXPECT_FALSE(Constants::allEnemiesDead);
    EXPECT_TRUE(game.T().Captured().Contains("ENEMIES LEFT  1"));
    EXPECT_FALSE(game.T().Captured().Contains("OBjective Enemies Complete"));

    TacticalAgent& last = *Soldiers(game).front();
    auto* marker = last.Object().GetComponent<framework::MinimapMarker>();
    Kill(last);
    EXPECT_EQ(listener.heard, 1);
    // Checked before another frame runs, while the routine is still waiting for the end of this
    // one.
    EXPECT_TRUE(marker->IsRoutineRunning("RemoveAtEndOfFrame"))
        << "off the map from the next frame";
    EXPECT_EQ(Constants::enemiesLeft, 0);
    EXPECT_TRUE(Constants::allEnemiesDead);
    EXPECT_TRUE(game.T().Captured().Contains("OBjective Enemies Complete"));
    game.Frames(1);
    EXPECT_EQ(game.CountTagged("Flesh"), 0);
    // The menu comes with a delay after the last death, so the test waits 3.6 s before it counts
    // exactly one.
    game.Seconds(3.6);
    EXPECT_EQ(game.CountTagged("ClearMenu"), 1);
}

// Completion hangs on reaching exactly zero: from -98 the kill still counts down to -99, but a
// value below zero completes nothing.
TEST(EnemySoldiers, ACountBelowZeroAFriendlyDeathAndAKillOutsideAMissionCompleteNothing) {
    GameSession game;
    EnterMission(game);
    Constants::enemiesLeft = -98;  // as a hostage rescue leaves it
    Kill(*Soldiers(game).front());
    EXPECT_EQ(Constants::enemiesLeft, -99);
    EXPECT_FALSE(Constants::allEnemiesDead);
    EXPECT_FALSE(game.T().Captured().Contains("OBjective Enemies Complete"));

    // A count of 1 is the sharpest setting for the cases below: a single death counted by mistake
    // would bring it to 0 and complete the objective.
    Constants::enemiesLeft = 1;
    engine::SceneObject* ally = game.World().Instantiate(content::SoldierTemplates::kFriendly);
    ASSERT_NE(ally, nullptr);
    // Gives the new ally a frame to start before it is killed.
    game.Frames(1);
    Kill(*ally->GetComponent<TacticalAgent>());
    EXPECT_EQ(Constants::enemiesLeft, 1);
    EXPECT_FALSE(Constants::allEnemiesDead);

    // Survival (2) counts its soldiers in its wave manager; the menus (0) count none.
    for (int mode : {2, 0}) {
        SCOPED_TRACE(mode);
        // Only the mode number changes; the world and its soldiers stay those of mission 1. This
        // isolates the death step's own check of the mode.
        Constants::sceneToLoad = mode;
        TacticalAgent& soldier = *Soldiers(game).front();
        auto* drop = soldier.Object().GetComponent<game::EnemyCharacterController>();
        Kill(soldier);
        EXPECT_EQ(Constants::enemiesLeft, 1);
        EXPECT_FALSE(Constants::allEnemiesDead);
        EXPECT_TRUE(drop->gunInst) << "the rest of the death step still runs";
    }
}

TEST(EnemySoldiers, TheDroppedGunLiesWhereTheGunWasAndThenFalls) {
    GameSession game;
    EnterMission(game);
    game.Seconds(1.0);  // the soldier is under way: the gun is not at its template pose
    TacticalAgent& soldier = *Soldiers(game).front();
    auto* drop = soldier.Object().GetComponent<game::EnemyCharacterController>();
    engine::SceneObject* gun = drop->gunObj.Get();
    ASSERT_NE(gun, nullptr);
    // Both values are copies taken before the kill, because the carried gun is switched off by it.
    const glm::vec3 position = gun->transform.Position();
    const glm::quat rotation = gun->transform.Rotation();

    Kill(soldier);
    EXPECT_FALSE(gun->ActiveSelf()) << "the carried gun is gone";
    ASSERT_TRUE(drop->gunInst);
    engine::SceneObject* rifle = drop->gunInst.Get();
    EXPECT_LT(glm::distance(rifle->transform.Position(), position), 1e-4f);
    // A quaternion and its negative are the same rotation, hence the absolute value. 0.9999 allows
    // about 1.6 degrees between the two poses.
    EXPECT_GT(std::abs(glm::dot(rifle->transform.Rotation(), rotation)), 0.9999f);

    // A handle tests false once its object is gone, so a rifle removed during the 3 s fails the
    // assertion below instead of leaving a stale pointer.
    engine::Handle<engine::SceneObject> lying = rifle;
    game.Seconds(3.0);
    ASSERT_TRUE(lying);
    EXPECT_LT(lying->transform.Position().y, 0.4f) << "on the floor";
    // Only x and z count here, since the fall itself changes y.
    const glm::vec2 moved{lying->transform.Position().x - position.x,
                          lying->transform.Position().z - position.z};
    EXPECT_LT(glm::length(moved), 1.5f) << "dropped, not flung";
}

TEST(EnemySoldiers, ASoldierWithoutAGunModelDropsNothingAndStillCounts) {
    GameSession game;
    EnterMission(game);
    const int before = Constants::enemiesLeft;
    TacticalAgent& soldier = *Soldiers(game).front();
    auto* drop = soldier.Object().GetComponent<game::EnemyCharacterController>();
    // Cleared before the kill, because the death step reads it to place the rifle.
    drop->gunObj = nullptr;
    auto* marker = soldier.Object().GetComponent<framework::MinimapMarker>();
    Kill(soldier);
    EXPECT_FALSE(drop->gunInst);
    // Searching by name also catches a rifle that was spawned but not recorded in gunInst.
    EXPECT_EQ(game.World().Find("Dropped Rifle"), nullptr);
    EXPECT_EQ(Constants::enemiesLeft, before - 1);
    EXPECT_TRUE(marker->IsRoutineRunning("RemoveAtEndOfFrame"))
        << "off the map from the next frame";
}

TEST(EnemySoldiers, AnEnemyBulletLightsTheScreenEdgeOfTheSideItCameFrom) {
    struct Case {
        float turn;  // degrees the shot's line is turned from the player's facing
        const char* edge;
    };
    // Straight from in front or behind reads 0 or 180, which lights nothing; a little off
    // either reads the sector.
    for (const Case& c :
         {Case{160.0f, "Pain Top"}, Case{20.0f, "Pain Bottom"}, Case{180.0f, nullptr}}) {
        SCOPED_TRACE(c.turn);
        GameSession game;
        EnterMission(game);
        // With the soldiers gone, no shot but the test's own can hurt the player or light an edge.
        // The frame after it lets the removal take effect.
        for (engine::SceneObject* o : game.World().FindAllWithTag("Flesh")) game.World().Destroy(o);
        game.Frames(1);
        auto* vitals = game.World().FindObjectOfType<framework::PlayerVitals>();
        // Undoes what EnterMission set, or the bullet would do no damage.
        vitals->blocking = false;
        engine::SceneObject& player = vitals->Object();
        const glm::vec3 chest = player.transform.Position() + glm::vec3(0.0f, 1.2f, 0.0f);
        // This is the direction of flight, not the side it comes from. At 160 degrees the bullet
        // flies almost against the player's facing, so it comes from the front and lights the top;
        // at 20 it flies almost along it, so it comes from behind.
        const glm::vec3 direction =
            glm::angleAxis(glm::radians(c.turn), glm::vec3(0, 1, 0)) * player.transform.Forward();
        framework::EnemyBullet::Settings settings;
        // Starting 4 m back along its own line makes the bullet pass through the chest at every
        // angle.
        framework::EnemyBullet::Spawn(game.World(), chest - direction * 4.0f, direction, settings,
                                      nullptr);
        game.Frames(3);
        EXPECT_LT(vitals->hitPoints, 100.0f) << "the bullet hit";
        EXPECT_FALSE(Constants::frontDamage || Constants::backDamage || Constants::leftDamage ||
                     Constants::rightDamage)
            << "the damage step took the flag";
        for (const char* edge : {"Pain Top", "Pain Bottom", "Pain Left", "Pain Right"}) {
            engine::SceneObject* o = game.World().Find(edge);
            ASSERT_NE(o, nullptr);
            // The null check comes first because a std::string must not be compared with a null
            // pointer; for the 180 degree case it makes all four edges expect 0 fades.
            const bool lit = c.edge && std::string(edge) == c.edge;
            EXPECT_EQ(o->GetComponent<framework::PainOverlay>()->FadeCount(), lit ? 1 : 0) << edge;
        }
    }
}
