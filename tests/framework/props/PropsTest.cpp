// The props that take damage: a crate that breaks, a lamp that falls, barrels that go off
// (one after another), and a mine that a foot or a shot sets off.
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "framework/props/BreakableProp.h"
#include "framework/props/ExplosiveProp.h"
#include "framework/props/FallingProp.h"
#include "framework/props/LandMine.h"
#include "framework/weapons/Grenade.h"
#include "tests/framework/DummyTarget.h"
#include "tests/framework/PlayerRange.h"

using framework_test::DummyTarget;

namespace {

// Adds to the player range a way to make a box that carries one component under test. Tests
// without a player simply do not spawn one.
class PropsTest : public framework_test::PlayerRange {
protected:
    // Makes the box first, then adds the component inside a Build call and carries its address out
    // through a local pointer. The reference returned is good only while the object lives, so
    // tests that expect it to be destroyed keep a handle as well.
    template <class T>
    T& Prop(const char* name, glm::vec3 centre, glm::vec3 size, float mass = 0.0f) {
        engine::SceneObject& o = Box(name, centre, size, 0, mass);
        T* made = nullptr;
        t.Build([&](engine::World&) { made = &o.AddComponent<T>(); });
        return *made;
    }
    DummyTarget& Dummy(glm::vec3 centre) {
        return Prop<DummyTarget>("Dummy", centre, glm::vec3(0.5f));
    }
};

// Runs the same 10 points of damage through both routes. The expected values are the same for
// each, so neither route may scale the damage or apply it twice.
TEST_F(PropsTest, EachPropTakesDamageFromAHitAndFromTheDamageMessage) {
    struct Case {
        const char* how;
        std::function<void(engine::SceneObject&)> hit;
    };
    const Case cases[] = {
        {"a receiver's hit",
         [](engine::SceneObject& o) {
             framework::DamageInfo info;
             info.amount = 10.0f;
             framework::DamageReceiver::Deliver(o, info);
         }},
        {"the Damage message", [](engine::SceneObject& o) { o.SendMessage("Damage", 10.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // New props on each pass, 3 m apart, so that every case starts from full hit points: 40,
        // 60 and 30 before the 10 is taken off.
        auto& breakable = Prop<framework::BreakableProp>("Crate", {0, 0.5f, 0}, glm::vec3(1));
        auto& falling = Prop<framework::FallingProp>("Lamp", {3, 1.5f, 0}, {0.3f, 3, 0.3f}, 20);
        auto& explosive = Prop<framework::ExplosiveProp>("Barrel", {6, 0.5f, 0}, glm::vec3(1));
        t.Step();
        // The three props have different types, so the list names their common base to let one
        // loop reach each object.
        for (engine::Component* prop :
             std::initializer_list<engine::Component*>{&breakable, &falling, &explosive})
            c.hit(prop->Object());
        EXPECT_EQ(breakable.hitPoints, 30.0f);
        EXPECT_EQ(falling.hitPoints, 50.0f);
        EXPECT_EQ(explosive.hitPoints, 20.0f);
        for (engine::Component* prop :
             std::initializer_list<engine::Component*>{&breakable, &falling, &explosive})
            t->Destroy(&prop->Object());
        // Frees the destroyed props, leaving their places empty for the next case.
        t.Step();
    }
}

TEST_F(PropsTest, ACrateBreaksOnceIntoItsPieces) {
    // Stands in for the broken model: it makes one plain object whose name can be counted
    // afterwards.
    t->templates.Register(
        "Test/Pieces", [](engine::World& w, engine::SceneObject* parent) -> engine::SceneObject& {
            return w.CreateObject("Pieces", parent);
        });
    auto& crate = Prop<framework::BreakableProp>("Crate", {2, 0.5f, 1}, glm::vec3(1));
    crate.brokenTemplate = "Test/Pieces";
    engine::Handle<engine::SceneObject> handle(&crate.Object());
    t.Step();
    // Leaves 1 of the crate's 40 points, so the single point below is exactly what breaks it.
    crate.ApplyDamage(39.0f);
    EXPECT_FALSE(crate.Broken());
    crate.ApplyDamage(1.0f);
    EXPECT_TRUE(crate.Broken());
    // No step has run since it broke, so the crate still exists and can be hit. This must not
    // produce a second set of pieces.
    crate.ApplyDamage(50.0f);
    t.Step();
    EXPECT_FALSE(handle);
    std::vector<engine::SceneObject*> pieces;
    // Gathers every match, since a search that returns one object would not reveal a duplicate.
    t->ForEachObject([&](engine::SceneObject& o) {
        if (o.Name() == "Pieces") pieces.push_back(&o);
    });
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0]->transform.Position(), glm::vec3(2, 0.5f, 1));
}

TEST_F(PropsTest, ALampStandsUntilItIsHitHardEnoughThenFallsAwayFromTheBlast) {
    // A height of 3 centred at 1.6 leaves the base 0.1 m above the ground, so a lamp that was not
    // held would drop and fail the height check.
    auto& lamp = Prop<framework::FallingProp>("Lamp", {0, 1.6f, 0}, {0.3f, 3.0f, 0.3f}, 20.0f);
    lamp.removeAfter = 3.0f;
    engine::Handle<engine::SceneObject> handle(&lamp.Object());
    t.Advance(0.5);
    EXPECT_NEAR(lamp.GetTransform().Position().y, 1.6f, 1e-4f);  // held
    // Takes half of its 60 points, so the lamp must still be standing.
    lamp.ApplyDamage(30.0f);
    t.Advance(0.5);
    EXPECT_FALSE(lamp.Fallen());
    // The blast is centred 2 m to the -x side, so being thrown away from it means moving towards
    // +x.
    framework::Grenade::Blast(t.GetWorld(), {-2.0f, 0.5f, 0.0f}, 7.0f, 200.0f, 10.0f,
                              engine::Layers::kAll, nullptr, true);
    EXPECT_TRUE(lamp.Fallen());
    t.Advance(1.0);
    EXPECT_GT(lamp.GetTransform().Position().x, 0.3f);  // thrown away from the blast
    EXPECT_TRUE(handle);
    // Brings the time since the fall to 3.2 s, just past the 3 s set in removeAfter.
    t.Advance(2.2);
    EXPECT_FALSE(handle);
}

TEST_F(PropsTest, ABarrelCatchesThenBlowsUpOnceAndSetsOffTheNextOne) {
    // This dummy is 3 m from the first barrel and, by the 3-4-5 triangle, 5 m from the second, so
    // both blasts of radius 6 reach it. The other stands 20 m off, outside both.
    DummyTarget& near = Dummy({0.0f, 0.25f, 3.0f});
    DummyTarget& far = Dummy({0.0f, 0.25f, 20.0f});
    auto& first = Prop<framework::ExplosiveProp>("First", {0, 0.5f, 0}, glm::vec3(0.6f, 1, 0.6f));
    auto& second = Prop<framework::ExplosiveProp>("Second", {4, 0.5f, 0}, glm::vec3(0.6f, 1, 0.6f));
    for (auto* barrel : {&first, &second}) {
        // Equal limits take the chance out of the fuse, so the times below can be exact.
        barrel->fuseMin = barrel->fuseMax = 0.25f;
        barrel->blast.radius = 6.0f;
        barrel->blast.damage = 150.0f;
    }
    engine::Handle<engine::SceneObject> firstHandle(&first.Object());
    engine::Handle<engine::SceneObject> secondHandle(&second.Object());
    t.Step();
    // Uses up all 30 of the barrel's points, which lights the fuse; the explosion itself comes
    // later.
    first.ApplyDamage(30.0f);
    first.ApplyDamage(30.0f);  // already lit: one fuse
    EXPECT_TRUE(first.Lit());
    // 0.2 s is inside the 0.25 s fuse, and the 0.1 s below takes it past the end.
    t.Advance(0.2);
    EXPECT_FALSE(first.Exploded());
    EXPECT_TRUE(near.hits.empty());
    t.Advance(0.1);
    // It blew up and, like any destroyed object, was freed at the end of that frame:
    // `first` may not be read from here on.
    EXPECT_FALSE(firstHandle);
    ASSERT_EQ(near.hits.size(), 1u);
    EXPECT_TRUE(near.hits[0].explosion);
    EXPECT_TRUE(far.hits.empty());
    // The barrels are 4 m apart, so the first blast lights the second. Its own fuse starts only
    // then, which is why it has not yet gone off.
    EXPECT_TRUE(second.Lit());
    EXPECT_FALSE(second.Exploded());
    t.Advance(0.3);
    EXPECT_FALSE(firstHandle);
    EXPECT_FALSE(secondHandle);
    EXPECT_EQ(near.hits.size(), 2u);  // one blast each
    EXPECT_NE(t->Find("Explosion"), nullptr);
}

TEST_F(PropsTest, AMineArmsThenGoesOffUnderThePlayerOrWhenShot) {
    auto& mine = Prop<framework::LandMine>("Mine", {0, 0.05f, 4}, {0.3f, 0.1f, 0.3f});
    // The mine's own box is small, so a trigger sphere of radius 0.8 around it does the sensing.
    t.Build([&](engine::World&) {
        auto& trigger = mine.Object().AddComponent<engine::SphereCollider>();
        trigger.isTrigger = true;
        trigger.radius = 0.8f;
    });
    // The mask holds a single layer bit. The player sets the mine off with it and the crate
    // further down does not.
    mine.triggerMask = engine::Layers::Bit(11);
    mine.blast.radius = 5.0f;
    mine.blast.damage = 120.0f;
    mine.triggerDelay = 0.3f;
    engine::Handle<engine::SceneObject> mineHandle(&mine.Object());
    // Stepped on before it is armed: nothing.
    Spawn({0.0f, 0.0f, 4.0f});
    t.Advance(0.3);
    EXPECT_FALSE(mine.Armed());
    EXPECT_FALSE(mine.Triggered());
    // Takes the player well away, so that the mine arms with nobody inside the trigger.
    motor->Teleport({0.0f, 0.0f, -3.0f}, 0.0f);
    t.Advance(1.0);
    EXPECT_TRUE(mine.Armed());
    // A crate dropped on it is not what it waits for.
    engine::SceneObject& crate = Box("Crate", {0.0f, 1.5f, 4.0f}, glm::vec3(0.4f), 0, 5.0f);
    t.Advance(1.0);
    EXPECT_FALSE(mine.Triggered());
    t->Destroy(&crate);
    // 0.3 m from the mine's centre, well inside the 0.8 m trigger.
    motor->Teleport({0.0f, 0.0f, 3.7f}, 0.0f);
    // Long enough for the contact to be noticed but shorter than the 0.3 s delay, so the mine is
    // triggered while the player is still unhurt.
    t.Advance(0.1);
    EXPECT_TRUE(mine.Triggered());
    EXPECT_EQ(vitals->hitPoints, 100.0f);
    // Now 0.4 s since the step onto it, which is beyond the delay.
    t.Advance(0.3);
    EXPECT_FALSE(mineHandle) << "it blew up and was freed at the end of that frame";
    EXPECT_LT(vitals->hitPoints, 30.0f);

    // Shot after a single step, long before the earlier mine had armed, so a hit sets a mine off
    // without waiting for it to arm.
    auto& shot = Prop<framework::LandMine>("Shot Mine", {10, 0.05f, 0}, {0.3f, 0.1f, 0.3f});
    t.Step();
    framework::DamageInfo hit;
    hit.amount = 5.0f;
    hit.byPlayer = true;
    framework::DamageReceiver::Deliver(shot.Object(), hit);
    EXPECT_TRUE(shot.Triggered());
}

}  // namespace
