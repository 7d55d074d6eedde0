/*
 * Exercises calls to component methods by name, either delayed through Invoke or sent at once as
 * messages to an object, its ancestors or its descendants. A recording component registers its
 * methods under string names and appends each call to a list, which the tests compare. Delayed
 * calls need the world to be stepped before they show up, while messages have arrived when the
 * send returns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Registers in its constructor, so the names can be used as soon as the component is added. The
// handlers differ in argument type to cover no argument, a number, a string and an object pointer.
struct Target : Component {
    std::vector<std::string> got;
    Target() {
        On("Fire", &Target::Fire);
        On("Damage", &Target::Damage);
        On("Name", &Target::Name);
        On("Touch", &Target::Touch);
    }
    void Fire() { got.push_back("fire"); }
    void Damage(float amount) {
        // The cast drops the decimals, since std::to_string(30.0f) would give "30.000000".
        got.push_back("damage " + std::to_string(static_cast<int>(amount)));
    }
    void Name(const std::string& n) { got.push_back("name " + n); }
    void Touch(SceneObject* o) { got.push_back("touch " + (o ? o->Name() : std::string("none"))); }
};

}  // namespace

TEST(DelayedCalls, RunAfterTheirDelayAndCanBeCancelled) {
    TestWorld t(0.1f);
    Target* target = nullptr;
    t.Build([&](World& w) { target = &w.CreateObject("t").AddComponent<Target>(); });
    // With steps of 0.1, the call due at 0.25 runs within three steps (0.3) and this one by the
    // fifth, so the list grows to 1 and then 2.
    target->Invoke("Fire", 0.5);
    target->Invoke(&Target::Fire, 0.25);
    EXPECT_TRUE(target->IsInvoking("Fire"));
    t.Step(3);
    EXPECT_EQ(target->got.size(), 1u);
    t.Step(2);
    EXPECT_EQ(target->got.size(), 2u);

    target->Invoke("Fire", 0.2);
    target->CancelInvoke("Fire");
    t.Step(5);
    EXPECT_EQ(target->got.size(), 2u);

    target->Invoke("NoSuchMethod", 0.1);
    // No step comes in between, so the warning is given by Invoke itself and not when the call
    // falls due.
    EXPECT_EQ(t.Captured().Count("NoSuchMethod"), 1);
}

TEST(DelayedCalls, NeverRunOnADestroyedOwner) {
    TestWorld t(0.1f);
    Target* target = nullptr;
    t.Build([&](World& w) { target = &w.CreateObject("t").AddComponent<Target>(); });
    target->Invoke("Fire", 0.3);
    t->Destroy(&target->Object());
    t.Step(10);
    // Asks the queue, because the target is gone by now and its list can no longer be read.
    EXPECT_EQ(t->Calls().Count(), 0u);
}

TEST(Messages, ReachEveryHandlerOnTheObjectWithItsArgument) {
    TestWorld t;
    SceneObject* o = nullptr;
    t.Build([&](World& w) {
        o = &w.CreateObject("o");
        o->AddComponent<Target>();
        o->AddComponent<Target>();
    });
    EXPECT_TRUE(o->SendMessage("Damage", 30));  // an int reaches a float handler
    EXPECT_TRUE(o->SendMessage("Name", std::string("grunt")));
    EXPECT_TRUE(o->SendMessage("Touch", o));
    for (Target* target : o->GetComponents<Target>()) {
        EXPECT_EQ(target->got, (std::vector<std::string>{"damage 30", "name grunt", "touch o"}));
    }
}

TEST(Messages, UpwardsAndDownwardsWithAndWithoutReceivers) {
    TestWorld t;
    SceneObject *root = nullptr, *mid = nullptr, *leaf = nullptr;
    t.Build([&](World& w) {
        root = &w.CreateObject("root");
        mid = &w.CreateObject("mid", root);
        leaf = &w.CreateObject("leaf", mid);
        root->AddComponent<Target>();
        leaf->AddComponent<Target>();
    });
    // The middle object has no handler; the message still passes through it from the leaf to the
    // root.
    EXPECT_TRUE(leaf->SendMessageUpwards("Fire"));
    EXPECT_EQ(root->GetComponent<Target>()->got.size(), 1u);
    EXPECT_EQ(leaf->GetComponent<Target>()->got.size(), 1u);

    EXPECT_TRUE(root->BroadcastMessage("Fire"));
    EXPECT_EQ(leaf->GetComponent<Target>()->got.size(), 2u);

    // No receiver: silent by default, an error when the sender requires one.
    EXPECT_FALSE(mid->SendMessage("Fire"));
    EXPECT_EQ(t.Captured().Count("has no receiver"), 0);
    // Both neighbours have a handler, yet this fails: SendMessage does not look beyond the object
    // it is called on.
    EXPECT_FALSE(mid->SendMessage("Fire", {}, SendOptions::RequireReceiver));
    EXPECT_EQ(t.Captured().Count("has no receiver"), 1);

    // Inactive objects receive nothing.
    leaf->SetActive(false);
    // True because the root itself still handles it; the count below shows that the leaf was left
    // out.
    EXPECT_TRUE(root->BroadcastMessage("Fire"));
    EXPECT_EQ(leaf->GetComponent<Target>()->got.size(), 2u);
}

TEST(Messages, WrongArgumentKindIsSkippedWithAWarning) {
    TestWorld t;
    SceneObject* o = nullptr;
    t.Build([&](World& w) {
        o = &w.CreateObject("o");
        o->AddComponent<Target>();
    });
    o->SendMessage("Damage", std::string("lots"));
    EXPECT_TRUE(o->GetComponent<Target>()->got.empty());
    EXPECT_EQ(t.Captured().Count("cannot take"), 1);
}
