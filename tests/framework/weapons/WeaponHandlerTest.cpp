/*
 * Fires real rounds from a spawned player at boxes placed ahead on +Z, then reads the damage from
 * components on those boxes. Targets are found by physics, so layer, distance and height decide
 * what is hit. The reload and switch tests instead sample the gun model's local pose partway
 * through the motion and again after its end, against a rest pose saved beforehand. Most tests go
 * Spawn, then Pistol(), then Hold("Fire"), because the weapon must be in hand and ready before it
 * will shoot.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/SphereCollider.h"
#include "framework/weapons/MuzzleFlash.h"
#include "tests/framework/DummyTarget.h"
#include "tests/framework/PlayerRange.h"

using framework::WeaponHandler;
using framework_test::DummyTarget;

namespace {

// Takes damage through the named message only.
class MessageTarget : public engine::Component {
public:
    // The message is bound by name and the amounts are summed, so a hit delivered twice would show
    // as double damage.
    void OnCreate() override { On("Damage", &MessageTarget::Damage); }
    void Damage(float amount) { total += amount; }
    float total = 0.0f;
};

class WeaponHandlerTest : public framework_test::PlayerRange {
protected:
    // The box is 1 m wide and deep and 2 m tall, so `at` needs y = 1 to stand on the floor, and
    // its near face is 0.5 m closer than its centre.
    DummyTarget& Target(const char* name, glm::vec3 at, int layer) {
        engine::SceneObject& o = Box(name, at, {1.0f, 2.0f, 1.0f}, layer);
        DummyTarget* target = nullptr;
        t.Build([&](engine::World&) { target = &o.AddComponent<DummyTarget>(); });
        return *target;
    }
    // The pistol in hand, dead accurate and quick, ready to fire.
    WeaponHandler& Pistol() {
        // This adjusts whichever weapon is in hand, so it must follow Spawn and come before any
        // switch. With no spread the rounds fly straight and the tests can expect exact hits.
        WeaponHandler& pistol = *set->CurrentWeaponHandler();
        pistol.spread = pistol.zoomSpread = 0.0f;
        pistol.fireRate = 30.0f;
        t.Advance(0.6);
        return pistol;
    }
};

TEST_F(WeaponHandlerTest, AShotHitsTheFirstColliderOnTheMaskAndDamagesItsReceiver) {
    DummyTarget& npc = Target("Soldier", {0.0f, 1.0f, 5.0f}, 13);
    DummyTarget& prop = Target("Barrel", {0.0f, 1.0f, 10.0f}, 0);
    Spawn();
    WeaponHandler& pistol = Pistol();
    Hold("Fire");
    ASSERT_EQ(npc.hits.size(), 1u);
    EXPECT_FLOAT_EQ(npc.hits[0].amount, pistol.damage);
    EXPECT_TRUE(npc.hits[0].byPlayer);
    EXPECT_EQ(npc.hits[0].attacker, player);
    // The box is centred at z = 5 and 1 m deep, so the round meets its face at 5 - 0.5 = 4.5.
    EXPECT_NEAR(npc.hits[0].point.z, 4.5f, 0.01f);
    EXPECT_TRUE(prop.hits.empty());
    EXPECT_EQ(pistol.bulletsLeft, pistol.bulletsPerClip - 1);
    EXPECT_TRUE(pistol.muzzleFlash->Showing());
    EXPECT_NE(t->Find("Impact"), nullptr);

    // Off the mask, the NPC layer lets the shot through to the prop.
    pistol.hitMask &= ~engine::Layers::Bit(13);
    Hold("Fire");
    EXPECT_EQ(npc.hits.size(), 1u);
    EXPECT_EQ(prop.hits.size(), 1u);
}

TEST_F(WeaponHandlerTest, AHitOnAChildColliderReachesTheReceiverOnItsParent) {
    // The body's own box tops out at 1 + 0.25 = 1.25 m, below the head at 1.6 m. The receiver sits
    // on the body alone, so the hit has to be passed up from the child.
    engine::SceneObject& body = Box("Soldier", {0.0f, 1.0f, 6.0f}, {0.5f, 0.5f, 0.5f}, 13);
    DummyTarget* target = nullptr;
    t.Build([&](engine::World& w) {
        target = &body.AddComponent<DummyTarget>();
        engine::SceneObject& head = w.CreateObject("Head", &body);
        head.SetLayer(13);
        head.transform.SetPosition({0.0f, 1.6f, 5.0f});
        head.AddComponent<engine::SphereCollider>().radius = 0.2f;
    });
    Spawn();
    Pistol();
    Hold("Fire");
    EXPECT_EQ(target->hits.size(), 1u);
}

TEST_F(WeaponHandlerTest, WithoutAReceiverTheHitSendsTheDamageMessage) {
    engine::SceneObject& crate = Box("Crate", {0.0f, 1.0f, 4.0f}, {1.0f, 2.0f, 1.0f});
    MessageTarget* target = nullptr;
    t.Build([&](engine::World&) { target = &crate.AddComponent<MessageTarget>(); });
    Spawn();
    WeaponHandler& pistol = Pistol();
    Hold("Fire");
    EXPECT_FLOAT_EQ(target->total, pistol.damage);
}

TEST_F(WeaponHandlerTest, AnEmptyMagazineReloadsFromTheSpareRounds) {
    Spawn();
    WeaponHandler& pistol = Pistol();
    // Automatic fire lets one held trigger empty the magazine.
    pistol.automatic = true;
    const int magazine = pistol.bulletsPerClip, spare = pistol.ammo;
    input->SetButton("Fire", true);
    ASSERT_TRUE(t.StepUntil([&] { return pistol.bulletsLeft == 0; }, 3.0));
    EXPECT_EQ(pistol.shotsFired, magazine);
    // The trigger stays down for 30 more steps: the reload must start by itself and let no shot
    // through.
    t.Step(30);
    EXPECT_TRUE(pistol.reloading);
    EXPECT_EQ(pistol.shotsFired, magazine) << "no shot from an empty magazine";
    // Let go before the reload ends, or the gun would fire again and the full magazine expected
    // below would already be short.
    input->SetButton("Fire", false);
    t.Advance(pistol.reloadTime + 0.1);
    EXPECT_FALSE(pistol.reloading);
    EXPECT_EQ(pistol.bulletsLeft, magazine);
    // The magazine was empty, so a full one is taken from the spare rounds.
    EXPECT_EQ(pistol.ammo, spare - magazine);
}

TEST_F(WeaponHandlerTest, NoShotGoesBeforeTheNewWeaponIsReady) {
    Spawn();
    t.Advance(0.6);
    ASSERT_TRUE(set->SelectWeapon(2));
    WeaponHandler& smg = *set->CurrentWeaponHandler();
    Hold("Fire");
    EXPECT_EQ(smg.shotsFired, 0);
    // The total of one after this wait also shows that the early press was dropped, not saved up.
    t.Advance(0.6);
    Hold("Fire");
    EXPECT_EQ(smg.shotsFired, 1);
}

// How far the gun in hand is turned from how it rests, degrees.
float TurnFromRest(const engine::SceneObject& model, glm::quat rest) {
    // Undoing the rest rotation leaves only the turn made since, so the result is 0 at rest
    // whatever way the model is mounted.
    return glm::degrees(glm::angle(glm::inverse(rest) * model.transform.LocalRotation()));
}

TEST_F(WeaponHandlerTest, AReloadTurnsTheGunOverAndBringsItBackLevel) {
    Spawn();
    WeaponHandler& pistol = Pistol();
    engine::SceneObject& gun = *pistol.model;
    // The pose is saved before anything moves the gun; taken later, it would hide part of the
    // motion.
    const glm::quat rest = gun.transform.LocalRotation();
    const glm::vec3 restAt = gun.transform.LocalPosition();
    Hold("Fire");
    t.Advance(0.3);
    ASSERT_TRUE(pistol.Reload());
    t.Advance(pistol.reloadTime * 0.4);
    EXPECT_GT(TurnFromRest(gun, rest), 25.0f);
    EXPECT_LT(gun.transform.LocalPosition().y, restAt.y - 0.04f);
    // 0.4 + 0.6 makes the whole reload, and the extra 0.1 s puts the check clearly past its end.
    t.Advance(pistol.reloadTime * 0.6 + 0.1);
    EXPECT_FALSE(pistol.reloading);
    EXPECT_LT(TurnFromRest(gun, rest), 0.5f);
    EXPECT_NEAR(gun.transform.LocalPosition().y, restAt.y, 1e-3f);
}

TEST_F(WeaponHandlerTest, ASwitchDropsTheGunMuzzleFirstAndRaisesTheNextLevel) {
    Spawn();
    WeaponHandler& pistol = Pistol();
    WeaponHandler& smg = *set->HandlerAt(2);
    const glm::quat pistolRest = pistol.model->transform.LocalRotation();
    // Both rests are read before the switch begins, while neither gun is being moved by it.
    const glm::quat smgRest = smg.model->transform.LocalRotation();
    ASSERT_TRUE(set->SelectWeapon(2));
    // Short of halfway, when the old gun is still the one on show.
    t.Advance(set->switchTime * 0.4);
    // Muzzle down: the barrel (+Z) points below where it rests.
    const glm::vec3 barrel = pistol.model->transform.LocalRotation() * glm::vec3(0, 0, 1);
    // For a barrel that rests level, a drop of 0.3 in a unit vector's y is a tilt of about 17
    // degrees.
    EXPECT_LT(barrel.y, (pistolRest * glm::vec3(0, 0, 1)).y - 0.3f);
    t.Advance(set->switchTime * 0.6 + 0.05);
    EXPECT_FALSE(set->switching);
    EXPECT_LT(TurnFromRest(*smg.model, smgRest), 0.5f);
}

TEST_F(WeaponHandlerTest, AShotPushesADynamicBody) {
    engine::SceneObject& crate = Box("Crate", {0.0f, 1.0f, 4.0f}, {1.0f, 2.0f, 1.0f}, 0, 2.0f);
    Spawn();
    Pistol();
    t.Advance(1.0);  // let the crate settle on the floor
    // Measured after the settling, so only the push of the shot can count.
    const float before = crate.transform.Position().z;
    Hold("Fire");
    t.Advance(0.3);
    EXPECT_GT(crate.transform.Position().z, before + 0.01f);
}

}  // namespace
