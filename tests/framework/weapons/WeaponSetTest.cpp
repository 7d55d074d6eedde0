/*
 * Follows the player's weapon set through drawing, switching, throwing and aiming. State is read
 * from the set itself, from which weapon objects are active, and from two hooks that record
 * switches and throws. The set changes over time, so tests wait out switchTime or a weapon's
 * readyTime before the next input; a switch asked for too early is refused.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "tests/framework/PlayerRange.h"

using framework::PlayerWeaponSet;
using framework::WeaponHandler;

namespace {

class WeaponSetTest : public framework_test::PlayerRange {
protected:
    // Needs a spawned player. It is called once the events that don't matter are over, so
    // `reported` and `throws` hold only what the test causes from then on.
    void Watch() {
        hooks->onWeaponSwitched = [this](PlayerWeaponSet&, int index) {
            reported.push_back(index);
        };
        hooks->onGrenadeThrowBegun = [this](PlayerWeaponSet&) { ++throws; };
    }
    bool Shown(int index) const { return set->weaponOrder[index]->ActiveSelf(); }

    std::vector<int> reported;
    int throws = 0;
};

TEST_F(WeaponSetTest, DrawsTheFirstWeaponAndOnlyIt) {
    Spawn({}, true, 4);
    EXPECT_EQ(set->currentWeapon, 4);
    EXPECT_EQ(set->CurrentWeaponHandler()->weaponNumber, 4);
    for (int i = 0; i < PlayerWeaponSet::kWeaponCount; ++i) EXPECT_EQ(Shown(i), i == 4) << i;
    ASSERT_NE(t->FindWithTag("gun"), nullptr);
    // The object tagged "gun" must be the one under slot 4, not one left on a hidden weapon.
    EXPECT_TRUE(t->FindWithTag("gun")->IsDescendantOf(*set->weaponOrder[4]));
}

// A stored loadout naming a gun the player lacks draws the first gun carried, else the
// hands.
TEST_F(WeaponSetTest, AFirstWeaponNotCarriedFallsBackToTheFirstGunCarried) {
    struct Case {
        std::vector<int> carried;
        int first;
        int drawn;
    };
    // Weapon 4 is missing in the first two rows, so the choice falls to 6, the first carried, or
    // to the hands. In the last two the wish is kept: 9 although 6 comes earlier, and bare hands
    // although a gun is carried.
    const Case cases[] = {
        {{6, 9}, 4, 6},
        {{}, 4, PlayerWeaponSet::kUnarmed},
        {{6, 9}, 9, 9},
        {{6}, PlayerWeaponSet::kUnarmed, PlayerWeaponSet::kUnarmed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first weapon " << c.first);
        // The loadout is filled in through the callback, because it has to be known before the
        // first weapon is drawn.
        Spawn({}, false, 1, [&](PlayerWeaponSet& s) {
            for (int i : c.carried) s.HandlerAt(i)->haveWeapon = true;
            s.firstWeapon = c.first;
        });
        EXPECT_EQ(set->currentWeapon, c.drawn);
        EXPECT_TRUE(Shown(c.drawn));
        // Every case spawns its own player into the same world, so the last one has to go first.
        t.Build([&](engine::World& w) {
            w.Destroy(vitals->cameraRig.Get());  // detached from the player at Start
            w.Destroy(player);
        });
        t.Step();
    }
}

TEST_F(WeaponSetTest, ASwitchReportsTheNewIndexOnceAndTakesTheSwitchTime) {
    Spawn();
    Watch();
    EXPECT_TRUE(set->SelectWeapon(3));
    // The hook and currentWeapon change within the call itself, before any step, while the old gun
    // is still on show.
    EXPECT_EQ(reported, std::vector<int>{3});
    EXPECT_EQ(set->currentWeapon, 3);
    EXPECT_TRUE(set->switching);
    EXPECT_FALSE(set->SelectWeapon(5)) << "a second switch while one is under way";
    EXPECT_TRUE(Shown(1));  // the old gun goes down first
    // The models trade places at half the switch time; 0.05 s more steps past that moment.
    t.Advance(set->switchTime * 0.5 + 0.05);
    EXPECT_TRUE(Shown(3));
    EXPECT_FALSE(Shown(1));
    t.Advance(set->switchTime * 0.5);
    EXPECT_FALSE(set->switching);
    EXPECT_FALSE(set->SelectWeapon(3)) << "already in hand";
    // Still one entry: neither refused call reported anything.
    EXPECT_EQ(reported, std::vector<int>{3});
}

TEST_F(WeaponSetTest, NextAndPreviousSkipWeaponsNotCarriedAndWrap) {
    Spawn();
    Watch();
    set->HandlerAt(2)->haveWeapon = false;
    set->HandlerAt(11)->haveWeapon = false;
    Hold("NextWeapon");
    // Longer than a switch, since a press during one would be refused.
    t.Advance(0.6);
    Hold("PreviousWeapon");
    t.Advance(0.6);
    Hold("PreviousWeapon");
    t.Advance(0.6);
    // From 1, next passes over 2 to 3; previous passes over it again to 1, then wraps round and
    // passes over 11 to 10.
    EXPECT_EQ(reported, (std::vector<int>{3, 1, 10}));
    EXPECT_FALSE(set->SelectWeapon(11));
}

TEST_F(WeaponSetTest, AnOffhandThrowReportsOnceAndSpendsOneGrenade) {
    Spawn();
    Watch();
    WeaponHandler& grenades = *set->HandlerAt(PlayerWeaponSet::kGrenade);
    Hold("ThrowGrenade");
    EXPECT_EQ(throws, 1);
    EXPECT_TRUE(set->offhandThrowActive);
    EXPECT_EQ(set->currentWeapon, 1) << "the gun stays in hand";
    // The grenade leaves the hand a moment after the press, so the ammo and the thrown object are
    // checked only now; the throw itself ends later.
    t.Advance(0.3);
    EXPECT_EQ(grenades.ammo, 2);
    EXPECT_NE(t->Find("Thrown Grenade"), nullptr);
    t.Advance(0.4);
    EXPECT_FALSE(set->offhandThrowActive);

    grenades.ammo = 0;
    Hold("ThrowGrenade");
    EXPECT_EQ(throws, 1) << "no grenade left, no throw";
}

TEST_F(WeaponSetTest, AThrowWithTheGrenadeInHandReportsOnceAndSpendsOneGrenade) {
    Spawn();
    WeaponHandler& grenades = *set->HandlerAt(PlayerWeaponSet::kGrenade);
    ASSERT_TRUE(set->SelectWeapon(PlayerWeaponSet::kGrenade));
    // The grenade must be raised and then ready, and these are two waits, one after the other.
    t.Advance(set->switchTime + grenades.readyTime + 0.1);
    // Hooked up after the switch, so the one throw counted below comes from the Fire press.
    Watch();
    Hold("Fire");
    EXPECT_EQ(throws, 1);
    EXPECT_EQ(grenades.ammo, 2);
    EXPECT_NE(t->Find("Thrown Grenade"), nullptr);
}

TEST_F(WeaponSetTest, AimingZoomsTheCameraToTheWeaponsFieldOfView) {
    Spawn();
    t.Advance(0.6);
    input->SetButton("Aim", true);
    // The field of view takes time to reach its new value, so it is compared after 0.8 s and
    // within half a degree.
    t.Advance(0.8);
    EXPECT_TRUE(set->zoomed);
    EXPECT_TRUE(vitals->zoomed);
    EXPECT_NEAR(engine::Camera::Main(t.GetWorld())->FieldOfView(), set->HandlerAt(1)->zoomFov,
                0.5f);
    // Here the zoom lasts as long as the button is held, so letting go must bring back defaultFov.
    input->SetButton("Aim", false);
    t.Advance(0.8);
    EXPECT_FALSE(vitals->zoomed);
    EXPECT_NEAR(engine::Camera::Main(t.GetWorld())->FieldOfView(), set->defaultFov, 0.5f);
}

}  // namespace
