/*
 * Follows one NPC from a hit, through its death, to the body it leaves behind. The fixture
 * registers a template, lets a spawn point build the NPC from it, looks up its components and
 * collects the hook calls: hits in order of arrival, deaths as game times. The tests apply damage
 * and check state at two moments, at once for what happens inside the call and after stepping the
 * clock for what is deferred. The component pointers are good only while the NPC lives, so
 * whatever must outlast it is held by handle or in the fixture's own records.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelBuilder.h"
#include "framework/npc/BodyPartDamage.h"
#include "framework/npc/NpcRemains.h"
#include "framework/npc/NpcSpawnPoint.h"
#include "framework/npc/NpcVitals.h"
#include "framework/services/MinimapMarker.h"
#include "tests/framework/npc/NpcFixture.h"

using framework::NpcDamage;
using framework::NpcVitals;

namespace {

// A hostage-like NPC: an agent with health, navigation, a voice, a minimap dot, an arm
// collider with a damage multiplier and a visible model.
class NpcVitalsTest : public npc_test::NpcFixture {
protected:
    // The order matters: the template has to be registered before the spawn point that names it
    // runs, the step lets that spawn point make the NPC, and only then are there components to
    // look up. The hooks go in last because the hit hook compares its argument with vitals.
    void SetUp() override {
        Level();
        t->templates.Register(
            "Test/Hostage",
            [](engine::World& w, engine::SceneObject* parent) -> engine::SceneObject& {
                engine::SceneObject& o = w.CreateObject("Hostage", parent);
                o.SetLayer(13);
                o.AddComponent<engine::NavAgent>();
                o.AddComponent<engine::RigidBody>().isKinematic = true;
                auto& voice = o.AddComponent<engine::AudioSource>();
                voice.playOnAwake = false;
                o.AddComponent<framework::MinimapMarker>();
                o.AddComponent<npc_test::TestAgent>().voice = &voice;
                // The death test runs to about 5.1 s after the killing blow, just past this delay.
                o.AddComponent<NpcVitals>().bodyRemovalDelay = 5.0f;
                engine::SceneObject& model = w.CreateObject("Model", &o);
                engine::ModelBuilder(model).Part("Body", engine::Mesh::Capsule(), nullptr,
                                                 {0.0f, 0.9f, 0.0f}, {0.5f, 0.9f, 0.5f});
                engine::SceneObject& arm = w.CreateObject("Arm", &o);
                arm.transform.SetLocalPosition({0.3f, 1.2f, 0.0f});
                arm.AddComponent<engine::BoxCollider>().size = {0.1f, 0.5f, 0.1f};
                // Halves what the arm takes, so a scaled hit can be told from an unscaled one: 20
                // on the arm costs 10 hit points.
                arm.AddComponent<framework::BodyPartDamage>().multiplier = 0.5f;
                return o;
            });
        t.Build([&](engine::World& w) {
            engine::SceneObject& o = w.CreateObject("Spawn");
            o.transform.SetPosition({2.0f, 0.0f, 2.0f});
            spawn = &o.AddComponent<framework::NpcSpawnPoint>();
            spawn->npcTemplate = "Test/Hostage";
            // Negative, so no replacement appears: one test expects SpawnedCount to stay at 1,
            // another expects to find no "Hostage" after the death.
            spawn->respawnDelay = -1.0f;
        });
        t.Step();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on without
        // an NPC.
        ASSERT_EQ(spawn->AliveCount(), 1);
        engine::SceneObject* o = t->Find("Hostage");
        ASSERT_NE(o, nullptr);
        nav = o->GetComponent<engine::NavAgent>();
        voice = o->GetComponent<engine::AudioSource>();
        marker = o->GetComponent<framework::MinimapMarker>();
        agent = o->GetComponent<npc_test::TestAgent>();
        vitals = o->GetComponent<NpcVitals>();
        part = o->FindChild("Arm")->GetComponent<framework::BodyPartDamage>();
        hooks->onNpcHit = [&](NpcVitals& v, const NpcDamage& d) {
            EXPECT_EQ(&v, vitals);
            hits.push_back(d);
        };
        // Storing the time instead of a bare count lets a test check both how often the hook ran
        // and how long after the blow.
        hooks->afterNpcDeath = [&] { deathCalls.push_back(t->clock.GameTime()); };
        t.Step();
    }

    // Direction and positions agree: the attacker is at z -5 and the NPC at z 2, so the blow
    // travels along +Z.
    NpcDamage Blow(float amount, bool byPlayer = true) {
        NpcDamage d;
        d.amount = amount;
        d.attackDirection = {0.0f, 0.0f, 1.0f};
        d.attackerPosition = {2.0f, 1.0f, -5.0f};
        d.byPlayer = byPlayer;
        d.bodyForce = 20.0f;
        return d;
    }

    engine::NavAgent* nav = nullptr;
    engine::AudioSource* voice = nullptr;
    framework::MinimapMarker* marker = nullptr;
    npc_test::TestAgent* agent = nullptr;
    NpcVitals* vitals = nullptr;
    framework::BodyPartDamage* part = nullptr;
    framework::NpcSpawnPoint* spawn = nullptr;
    // Amounts are as the hook sees them, after any body-part scaling.
    std::vector<NpcDamage> hits;
    std::vector<double> deathCalls;
};

}  // namespace

TEST_F(NpcVitalsTest, EveryHitReachesTheGameBeforeAnyDeathAndLowersHitPoints) {
    vitals->ApplyDamage(30.0f, {1, 0, 0}, {9, 1, 2}, &spawn->GetTransform(), true, false, nullptr,
                        2.0f);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FLOAT_EQ(hits[0].amount, 30.0f);
    EXPECT_TRUE(hits[0].byPlayer);
    EXPECT_EQ(hits[0].attacker, &spawn->GetTransform());
    EXPECT_EQ(hits[0].attackerPosition, glm::vec3(9, 1, 2));
    EXPECT_FLOAT_EQ(vitals->hitPoints, 70.0f);

    // The same hit through the other doors: a body part (scaled), the receiver interface
    // the player's weapons use, and the named message blasts send.
    part->ApplyDamage(20.0f, {0, 0, 1}, {0, 0, 0}, nullptr, false, false);
    framework::DamageInfo info;
    info.amount = 10.0f;
    info.byPlayer = true;
    // The arm's multiplier applies here too, so 10 becomes 5, while the message sent to the NPC
    // itself costs its full 5. Starting from 70, the three hits leave 70 - 10 - 5 - 5 = 50.
    framework::DamageReceiver::Deliver(part->Object(), info);
    agent->Object().SendMessage("Damage", 5.0f);
    EXPECT_FLOAT_EQ(vitals->hitPoints, 70.0f - 10.0f - 5.0f - 5.0f);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_FLOAT_EQ(hits[1].amount, 10.0f);
    EXPECT_NE(hits[1].hitBody, nullptr) << "a part of a rigid body passes its body on";
    EXPECT_TRUE(hits[2].byPlayer);

    // Zero and negative amounts have to be turned away before the hook is reached, so the count
    // stays at the four real hits.
    vitals->ApplyDamage(Blow(0.0f));
    vitals->ApplyDamage(Blow(-5.0f));
    EXPECT_EQ(hits.size(), 4u) << "nothing happens on a hit of no damage";
    EXPECT_FALSE(vitals->IsDead());
}

TEST_F(NpcVitalsTest, DeathRunsItsSequenceOnceAndTellsTheGameTwoSecondsLater) {
    // A second agent to search from. It is about 18 units from the NPC, well inside the 50 given
    // to the search below, so finding no target there must come from the death and not from
    // distance.
    npc_test::TestAgent& other = Agent({20, 0, 0}, 2);
    t.Step();
    ASSERT_TRUE(roster->IsRegistered(*agent));
    voice->clip = t->System<engine::AudioSystem>()->Clips().Find("voice_alert_1");
    // A looping clip cannot run out by itself, so silence later can only mean that the death
    // stopped it.
    voice->loop = true;
    voice->Play();
    nav->SetDestination({10.0f, 0.0f, 10.0f});
    const glm::vec3 standing = agent->Position();
    // Handles turn false once their object is destroyed, which is how the test can ask about
    // objects that may be gone. After the next step the raw component pointers must not be used.
    engine::Handle<engine::SceneObject> living = &agent->Object();
    engine::Handle<engine::SceneObject> model = agent->Object().FindChild("Model");

    // Three killing blows in one frame, then more.
    const double diedAt = t->clock.GameTime();
    // The first blow exceeds the 100 hit points, so the other two reach an NPC that is already
    // dead. Everything up to the next step is checked in the same frame: this part of the death
    // happens inside ApplyDamage.
    vitals->ApplyDamage(Blow(150.0f));
    vitals->ApplyDamage(Blow(150.0f));
    agent->Object().SendMessage("Damage", 80.0f);
    EXPECT_TRUE(vitals->IsDead());
    EXPECT_EQ(hits.size(), 1u) << "hits after death are not hits";
    EXPECT_FALSE(voice->IsPlaying()) << "the voice stops";
    // The marker may take itself away at the end of the frame, so a removal still in progress
    // counts as well.
    EXPECT_TRUE(marker->Removed() || marker->IsRoutineRunning("RemoveAtEndOfFrame"));
    EXPECT_FALSE(roster->IsRegistered(*agent));
    EXPECT_FALSE(agent->IsEnabled()) << "others now treat the agent as gone";
    EXPECT_TRUE(nav->IsStopped());
    EXPECT_EQ(roster->FindClosestTarget(other, other.Position(), 50.0f, 2).kind,
              framework::NpcRoster::Choice::Kind::None);

    t.Step();
    EXPECT_FALSE(living) << "the living character is removed";
    ASSERT_TRUE(model) << "its model stays, as the body";
    // The model has been moved from the NPC to a new object at the root of the scene, which
    // carries the rigid body and outlives the character.
    engine::SceneObject* remains = model->Parent();
    ASSERT_NE(remains, nullptr);
    EXPECT_EQ(remains->Parent(), nullptr);
    EXPECT_NE(remains->GetComponent<framework::NpcRemains>(), nullptr);
    auto* body = remains->GetComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic);
    EXPECT_EQ(spawn->AliveCount(), 0) << "the spawn point no longer counts it";
    EXPECT_EQ(spawn->SpawnedCount(), 1) << "and makes no other (no respawn set)";

    // Brackets the two-second delay from both sides: nothing after about 1.9 s, exactly one call
    // after about 2.1 s.
    t.Advance(1.9);
    EXPECT_TRUE(deathCalls.empty());
    const glm::vec3 up = model->transform.Up();
    EXPECT_LT(up.y, 0.5f) << "the body has toppled";
    EXPECT_GT(glm::distance(model->transform.Position(), standing), 0.05f);
    t.Advance(0.2);
    ASSERT_EQ(deathCalls.size(), 1u);
    EXPECT_NEAR(deathCalls[0] - diedAt, NpcVitals::kAfterDeathDelay, 0.05);

    t.Advance(3.0);
    EXPECT_FALSE(model) << "the body goes after its removal delay";
    EXPECT_EQ(deathCalls.size(), 1u);
}

TEST_F(NpcVitalsTest, AnNpcWithoutAModelStillTellsTheGame) {
    // Removed and stepped before the blow, so the death finds no model to turn into a body.
    t->Destroy(agent->Object().FindChild("Model"));
    t.Step();
    vitals->ApplyDamage(Blow(500.0f));
    // The call arrives although the NPC itself is gone by now, so the wait must not depend on the
    // NPC staying alive.
    t.Advance(2.1);
    EXPECT_EQ(deathCalls.size(), 1u);
    EXPECT_EQ(t->Find("Hostage"), nullptr);
}

TEST_F(NpcVitalsTest, AHitIsRecordedOnTheAgentAfterTheGameHasSeenIt) {
    struct Case {
        // Of the four combinations only one sets playerAttacked: the player as attacker, an agent
        // of faction 1, and friendly fire not ignored.
        const char* what;
        int faction;
        bool ignoreFriendlyFire;
        bool byPlayer;
        bool playerAttacked;
    };
    const Case cases[] = {
        {"the player hurts a friendly agent", 1, false, true, true},
        {"a friendly agent that ignores friendly fire", 1, true, true, false},
        {"someone else hurts a friendly agent", 1, false, false, false},
        {"the player hurts a hostile agent", 2, false, true, false},
    };
    EXPECT_DOUBLE_EQ(agent->attackedTime, -16.0) << "never hit: long ago";
    // Starts true so that the first case fails if the hook never runs. The hook below replaces the
    // one from SetUp, so hits stays empty in this test.
    bool damagedBefore = true;
    hooks->onNpcHit = [&](NpcVitals&, const NpcDamage&) { damagedBefore = agent->damaged; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        agent->factionNum = c.faction;
        agent->ignoreFriendlyFire = c.ignoreFriendlyFire;
        // One agent serves all the cases, so the flags left by the previous hit have to be
        // cleared.
        agent->damaged = false;
        agent->playerAttacked = false;
        // Moves the clock on so that a time stamp left from the previous case cannot pass for a
        // new one.
        t.Advance(0.5);
        vitals->ApplyDamage(Blow(1.0f, c.byPlayer));
        EXPECT_FALSE(damagedBefore) << "the game's hook sees the first hit as a first hit";
        EXPECT_TRUE(agent->damaged);
        EXPECT_DOUBLE_EQ(agent->attackedTime, t->clock.GameTime());
        EXPECT_EQ(agent->playerAttacked, c.playerAttacked);
    }
}
