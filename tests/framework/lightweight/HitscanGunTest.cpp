/*
 * Fires a hitscan gun through the virtual buttons and checks its hits, magazine, reload, melee
 * message and retracted state. The fixture puts the gun under a camera at eye height and lists it
 * as the selector's one weapon, so a shot follows the view, names the player as attacker and
 * updates the selector's ammunition and shot count. Targets are blocks that record the damage they
 * receive.
 */
#include <gtest/gtest.h>

#include "engine/core/LogCapture.h"
#include "engine/render/Camera.h"
#include "framework/lightweight/HitscanGun.h"
#include "tests/framework/DummyTarget.h"
#include "tests/framework/lightweight/LightRange.h"

using framework::HitscanGun;
using framework_test::DummyTarget;

namespace {

// Counts melee messages; it is added partway through its test, so the first press finds nothing
// listening.
class StrikeRecorder : public engine::Component {
public:
    int heard = 0;
    void OnCreate() override { On("melee", &StrikeRecorder::Strike); }
    void Strike() { ++heard; }
};

class HitscanGunTest : public framework_test::LightRange {
protected:
    HitscanGunTest() {
        t.Build([&](engine::World& w) {
            engine::SceneObject& player = Place(w, "Player", {0.0f, 0.0f, 0.0f}, nullptr, 11);
            player.SetTag("Player");
            set = &player.AddComponent<framework::GunSelector>();
            engine::SceneObject& eye = Place(w, "Eye", {0.0f, 1.6f, 0.0f}, &player);
            eye.SetTag("MainCamera");
            eye.AddComponent<engine::Camera>();
            engine::SceneObject& o = Place(w, "Carbine", {}, &eye);
            gun = &o.AddComponent<HitscanGun>();
            // No scatter, so a single shot at a target 10 m off lands on the view line.
            gun->spread = gun->zoomSpread = 0.0f;
            strike = &Place(w, "Strike", {}, &o);
            gun->meleeObject = strike;
            set->weapons.emplace_back(&o);
        });
        t.Advance(0.2);
    }
    DummyTarget& Target(glm::vec3 at) {
        DummyTarget* made = nullptr;
        t.Build([&](engine::World& w) {
            made = &Block(w, "Target", at, {2.0f, 3.2f, 0.5f}).Object().AddComponent<DummyTarget>();
        });
        t.Step();
        return *made;
    }

    framework::GunSelector* set = nullptr;
    HitscanGun* gun = nullptr;
    engine::SceneObject* strike = nullptr;
};

TEST_F(HitscanGunTest, AShotLandsWhereTheViewPointsAndIsToldToTheSelector) {
    DummyTarget& target = Target({0.0f, 1.6f, 10.0f});
    Hold("Fire1");
    ASSERT_EQ(target.hits.size(), 1u);
    EXPECT_FLOAT_EQ(target.hits[0].amount, gun->damage);
    EXPECT_TRUE(target.hits[0].byPlayer);
    EXPECT_FALSE(target.hits[0].melee);
    EXPECT_EQ(target.hits[0].attacker, &set->Object());
    EXPECT_EQ(gun->bulletsLeft, gun->bulletsPerClip - 1);
    EXPECT_EQ(set->currentAmmo, gun->bulletsLeft);
    EXPECT_EQ(set->shotsFired, 1);
    EXPECT_NEAR(set->lastShotTime, gun->lastShotTime, 1e-9);
}

TEST_F(HitscanGunTest, AnEmptyMagazineReloadsByItselfAndWithNothingLeftTheGunIsSilent) {
    // One round loaded and five in reserve: the shot empties the magazine, the reload moves all
    // five over, and the reserve ends at 0.
    gun->bulletsLeft = 1;
    gun->ammo = 5;
    Hold("Fire1");
    EXPECT_EQ(gun->bulletsLeft, 0);
    t.Advance(0.3);
    EXPECT_TRUE(gun->reloading);
    t.Advance(gun->reloadTime);
    EXPECT_EQ(gun->bulletsLeft, 5);
    EXPECT_EQ(gun->ammo, 0);
    // Held for 60 frames, the trigger has to use up all five rounds; the later 30 frames must then
    // add no shot.
    Hold("Fire1", 60);
    EXPECT_EQ(gun->bulletsLeft, 0);
    const int shots = gun->shotsFired;
    Hold("Fire1", 30);
    EXPECT_EQ(gun->shotsFired, shots);
    EXPECT_FALSE(gun->reloading);
}

TEST_F(HitscanGunTest, TheMeleeButtonSendsMeleeToTheStrikeWhetherOrNotAnythingAnswers) {
    Hold("Melee");
    EXPECT_EQ(gun->meleeCount, 1);  // nothing answers yet: no harm, nothing logged
    EXPECT_EQ(t.Captured().Count("", spdlog::level::err), 0);
    auto& recorder = strike->AddComponent<StrikeRecorder>();
    Hold("Melee");
    EXPECT_EQ(recorder.heard, 1);
    EXPECT_EQ(gun->meleeCount, 2);
}

TEST_F(HitscanGunTest, RetractedItHoldsItsFireUntilItIsDrawnAgain) {
    DummyTarget& target = Target({0.0f, 1.6f, 10.0f});
    // Sent straight to the gun, since the selector has no second weapon to switch to.
    set->Object().FindChild("Eye/Carbine")->SendMessage("doRetract");
    Hold("Fire1");
    EXPECT_TRUE(target.hits.empty());
    set->Object().FindChild("Eye/Carbine")->SendMessage("doNormal");
    Hold("Fire1");
    // One hit, not two: the press made while retracted is not kept for later.
    EXPECT_EQ(target.hits.size(), 1u);
    EXPECT_EQ(set->currentAmmo, gun->bulletsLeft);
}

}  // namespace
