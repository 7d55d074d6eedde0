/*
 * Checks what the world's type lookups return and in which order: objects by age, then components
 * in the order they were added. A query may name a concrete class, a base class or an interface
 * that does not derive from Component. The tests change the world between queries, by adding,
 * hiding and destroying, so that an answer remembered from an earlier query would show up as a
 * wrong list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// The virtual destructor makes this type polymorphic, which the dynamic_cast in Names needs to get
// from a Hittable to its Component.
struct Hittable {
    virtual ~Hittable() = default;
};
struct Unit : Component {};
struct Soldier : Unit {};
struct Medic : Unit, Hittable {};
struct Crate : Component, Hittable {};

template <class T>
std::vector<std::string> Names(const std::vector<T*>& found) {
    std::vector<std::string> names;
    // A cross-cast for Hittable, which is no base or child of Component. The result is used
    // unchecked, so every element found must also be a Component.
    for (T* t : found) names.push_back(dynamic_cast<Component*>(t)->Object().Name());
    return names;
}

}  // namespace

TEST(TypeLookups, FollowObjectOrderAcrossClassesAndFindBasesAndInterfaces) {
    TestWorld t;
    SceneObject *a = nullptr, *b = nullptr, *c = nullptr;
    t.Build([&](World& w) {
        a = &w.CreateObject("a");
        b = &w.CreateObject("b");
        c = &w.CreateObject("c");
        // Components are added to the youngest object first, so a lookup that followed the order
        // of adding would list c before b.
        c->AddComponent<Soldier>();
        b->AddComponent<Medic>();
        b->AddComponent<Soldier>();
        a->AddComponent<Crate>();
    });
    // Asked for before any Medic on `a` exists; its answer must not be stuck.
    EXPECT_EQ(Names(t->FindObjectsOfType<Unit>()), (std::vector<std::string>{"b", "b", "c"}));
    a->AddComponent<Medic>();  // added last, yet a is the oldest object

    EXPECT_EQ(Names(t->FindObjectsOfType<Unit>()), (std::vector<std::string>{"a", "b", "b", "c"}));
    // a gives its Crate and its Medic, b only its Medic; a Soldier is no Hittable, so c is
    // missing.
    EXPECT_EQ(Names(t->FindObjectsOfType<Hittable>()), (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_EQ(Names(t->FindObjectsOfType<Component>()),
              (std::vector<std::string>{"a", "a", "b", "b", "c"}));
    EXPECT_EQ(t->FindObjectOfType<Unit>(), a->GetComponent<Medic>());
    EXPECT_EQ(t->FindObjectOfType<Soldier>(), b->GetComponent<Soldier>());
    // Within one object, the order components were added in.
    auto onB = t->FindObjectsOfType<Unit>();
    // Index 0 holds the Medic on a, so the two units on b, Medic and then Soldier, sit at 1 and 2.
    EXPECT_EQ(onB[1], b->GetComponents<Unit>()[0]);
    EXPECT_EQ(onB[2], b->GetComponents<Unit>()[1]);
}

TEST(TypeLookups, LeaveOutInactiveUnlessAskedAndDestroyedAtOnce) {
    TestWorld t;
    SceneObject *hidden = nullptr, *doomed = nullptr, *kept = nullptr;
    t.Build([&](World& w) {
        hidden = &w.CreateObject("hidden");
        hidden->AddComponent<Soldier>();
        hidden->SetActive(false);
        doomed = &w.CreateObject("doomed");
        doomed->AddComponent<Soldier>();
        kept = &w.CreateObject("kept");
        kept->AddComponent<Soldier>();
        kept->AddComponent<Crate>();
    });
    EXPECT_EQ(Names(t->FindObjectsOfType<Soldier>()), (std::vector<std::string>{"doomed", "kept"}));
    EXPECT_EQ(Names(t->FindObjectsOfType<Soldier>(true)),
              (std::vector<std::string>{"hidden", "doomed", "kept"}));
    EXPECT_EQ(t->FindObjectOfType<Soldier>(true), hidden->GetComponent<Soldier>());

    // No Step follows yet: lookups must drop both targets while their destruction is still
    // pending. Only the Crate goes from kept, so its Soldier stays in the list.
    t->Destroy(doomed);
    t->Destroy(kept->GetComponent<Crate>());
    EXPECT_EQ(Names(t->FindObjectsOfType<Soldier>(true)),
              (std::vector<std::string>{"hidden", "kept"}));
    EXPECT_EQ(t->FindObjectOfType<Crate>(), nullptr);
    t.Step();
    EXPECT_EQ(Names(t->FindObjectsOfType<Soldier>(true)),
              (std::vector<std::string>{"hidden", "kept"}));

    // A class whose every component is gone, then comes back.
    t->Destroy(kept);
    t->Destroy(hidden);
    t.Step();
    // Asking for inactive ones too shows that no Unit is left, not merely that none is active.
    EXPECT_EQ(t->FindObjectOfType<Unit>(true), nullptr);
    SceneObject& again = t->CreateObject("again");
    again.AddComponent<Soldier>();
    EXPECT_EQ(t->FindObjectOfType<Unit>(), again.GetComponent<Soldier>());
}
