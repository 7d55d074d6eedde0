/*
 * Checks weapon switching on a player with three recording weapons and a reticle. A switch sends
 * doRetract to the weapon in hand, waits retractTime, then swaps which weapon object is active and
 * sends doNormal to the new one; the recorders store both messages with their game time. Tests ask
 * for a switch by call, button or number key, wait 0.5 s, which must outlast retractTime, and then
 * read the selector's state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "framework/player/PlayerInput.h"
#include "tests/framework/lightweight/LightRange.h"

using framework::GunSelector;

namespace {

// Records the selector's messages to its weapon, with their game time.
class Recorder : public engine::Component {
public:
    struct Heard {
        std::string message;
        double time;
    };
    std::vector<Heard> heard;
    bool hideAim = false;
    engine::Handle<GunSelector> selector;
    void OnCreate() override {
        On("doRetract", &Recorder::Retract);
        On("doNormal", &Recorder::Normal);
    }
    void Retract() { heard.push_back({"doRetract", Time().GameTime()}); }
    void Normal() {
        heard.push_back({"doNormal", Time().GameTime()});
        // Runs inside the draw message, so the reticle stays hidden only if the selector shows it
        // before sending doNormal, not after.
        if (hideAim && selector) selector->ShowAim(false);
    }
};

class GunSelectorTest : public framework_test::LightRange {
protected:
    GunSelectorTest() {
        t.Build([&](engine::World& w) {
            engine::SceneObject& player = Place(w, "Player", {0.0f, 0.0f, 0.0f});
            player.AddComponent<framework::PlayerInput>();
            set = &player.AddComponent<GunSelector>();
            reticle = &Place(w, "Reticle", {0.0f, 0.0f, 0.0f}, &player);
            set->aimReticle = reticle;
            for (int i = 0; i < 3; ++i) {
                engine::SceneObject& weapon = Place(w, "Weapon " + std::to_string(i), {}, &player);
                // Filled in the same order as the selector's list, so index i names the same
                // weapon in both.
                weapons.push_back(&weapon.AddComponent<Recorder>());
                weapons.back()->selector = set;
                set->weapons.emplace_back(&weapon);
            }
        });
        t.Step(2);
    }
    bool Active(int i) const { return weapons[static_cast<std::size_t>(i)]->Object().ActiveSelf(); }

    GunSelector* set = nullptr;
    engine::SceneObject* reticle = nullptr;
    std::vector<Recorder*> weapons;
};

TEST_F(GunSelectorTest, ASwitchRetractsTheWeaponInHandThenDrawsTheNewOneAfterTheRetractTime) {
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));
    const double start = t->clock.GameTime();
    ASSERT_TRUE(set->SelectWeapon(1));
    // A size of one right after the call shows that doRetract goes out at once, and that weapon 0
    // got no doNormal when the scene started.
    ASSERT_EQ(weapons[0]->heard.size(), 1u);
    EXPECT_EQ(weapons[0]->heard[0].message, "doRetract");
    EXPECT_TRUE(set->switching);
    EXPECT_EQ(set->currentWeapon, 0) << "the old weapon is in hand while it goes away";

    t.Advance(set->retractTime - 0.05);
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));
    t.Advance(0.1);
    EXPECT_FALSE(Active(0));
    EXPECT_TRUE(Active(1));
    EXPECT_EQ(set->currentWeapon, 1);
    EXPECT_FALSE(set->switching);
    ASSERT_EQ(weapons[1]->heard.size(), 1u);
    EXPECT_EQ(weapons[1]->heard[0].message, "doNormal");
    EXPECT_NEAR(weapons[1]->heard[0].time - start, set->retractTime, 0.02);
}

TEST_F(GunSelectorTest, RefusesTheWeaponInHandAnyIndexOutsideTheListAndASecondSwitchMidway) {
    // Weapon 0 is already in hand, and 3 is one past the last of the three.
    EXPECT_FALSE(set->SelectWeapon(0));
    EXPECT_FALSE(set->SelectWeapon(-1));
    EXPECT_FALSE(set->SelectWeapon(3));
    ASSERT_TRUE(set->SelectWeapon(2));
    EXPECT_FALSE(set->SelectWeapon(1));
    t.Advance(0.5);
    EXPECT_EQ(set->currentWeapon, 2);
    // The request refused midway is dropped, not queued: weapon 1 is not drawn later.
    EXPECT_TRUE(weapons[1]->heard.empty());
}

TEST_F(GunSelectorTest, TheSwitchButtonTakesTheNextWeaponRoundTheListAndNumberKeysPickByPlace) {
    for (int expected : {1, 2, 0}) {
        Hold("NextWeapon");
        t.Advance(0.5);
        EXPECT_EQ(set->currentWeapon, expected);
    }
    // Key 3 picks index 2, one less than its number; the frame stepped before the release lets the
    // selector see the key down.
    input->InjectKeyDown(engine::KeyCode::Alpha3);
    t.Step();
    input->InjectKeyUp(engine::KeyCode::Alpha3);
    t.Advance(0.5);
    EXPECT_EQ(set->currentWeapon, 2);
}

TEST_F(GunSelectorTest, AWeaponWithoutAmmunitionKeepsSayingSoAcrossSwitches) {
    set->InitializeCurrentWeaponAmmo(-1);
    EXPECT_FALSE(set->ShowsAmmo());
    set->SelectWeapon(1);
    t.Advance(0.5);
    set->InitializeCurrentWeaponAmmo(30);
    EXPECT_TRUE(set->ShowsAmmo());
    EXPECT_EQ(set->currentAmmo, 30);
    // Weapon 0 is not initialised again here, so the -1 given at first has to be remembered per
    // weapon.
    set->SelectWeapon(0);
    t.Advance(0.5);
    EXPECT_FALSE(set->ShowsAmmo());
}

TEST_F(GunSelectorTest, EachDrawShowsTheReticleUnlessTheWeaponHidesItAsItDraws) {
    set->ShowAim(false);
    EXPECT_FALSE(reticle->ActiveSelf());
    set->SelectWeapon(1);
    t.Advance(0.5);
    EXPECT_TRUE(reticle->ActiveSelf());
    weapons[2]->hideAim = true;
    set->SelectWeapon(2);
    t.Advance(0.5);
    EXPECT_FALSE(reticle->ActiveSelf());
}

}  // namespace
