/*
 * Checks that a Handle finds its target while the target lives and reads as empty once it is gone,
 * whether through Destroy, a scene load, Shutdown or the end of the whole world. Targets are made
 * in a TestWorld, and a Step after a destroy or load request lets the end of the frame carry it
 * out before the handles are read again. The raw pointers kept beside the handles may dangle by
 * then, so later checks go through the handles.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
struct Part : Component {};
// Two levels below Component, so one handle can be converted both to a middle class and to the
// root.
struct Gear : Part {};
}  // namespace

// A handle is an id, not a token: copying it is a copy of 8 bytes.
static_assert(sizeof(Handle<SceneObject>) == 8);
static_assert(sizeof(Handle<Gear>) == 8);
static_assert(std::is_trivially_copyable_v<Handle<SceneObject>>);
// The memcpy in the first test relies on this: copying bytes is only defined for trivially
// copyable types.
static_assert(std::is_trivially_copyable_v<Handle<Gear>>);
static_assert(std::is_trivially_destructible_v<Handle<Component>>);

TEST(Handles, AreEightTriviallyCopyableBytesThatFollowTheirTarget) {
    TestWorld t;
    Gear* gear = nullptr;
    t.Build([&](World& w) { gear = &w.CreateObject("g").AddComponent<Gear>(); });
    Handle<Gear> h(gear);
    Handle<Gear> copy;
    std::memcpy(static_cast<void*>(&copy), &h, sizeof h);
    EXPECT_EQ(copy.Get(), gear);
    Handle<Component> base = h;
    Handle<Part> middle = h;
    EXPECT_EQ(base.Get(), static_cast<Component*>(gear));
    EXPECT_EQ(middle.Get(), static_cast<Part*>(gear));
    EXPECT_TRUE(base == gear);
    EXPECT_EQ(Handle<Gear>(nullptr).Get(), nullptr);
    EXPECT_FALSE(Handle<Gear>());

    // Destroy only queues the object's component; the Step carries it out, and the byte copy must
    // empty along with the original.
    t->Destroy(gear);
    t.Step();
    EXPECT_FALSE(h);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(base);
    EXPECT_TRUE(h == Handle<Gear>()) << "an emptied handle equals the empty handle";
}

TEST(Handles, StayEmptyWhenTheirSlotIsReusedByANewObject) {
    TestWorld t;
    SceneObject* first = nullptr;
    t.Build([&](World& w) { first = &w.CreateObject("first"); });
    Handle<SceneObject> old(first);
    t->Destroy(first);
    t.Step();
    // The freed slot goes to the next object; the old handle must not see it.
    std::vector<Handle<SceneObject>> fresh;
    // Eight objects rather than one give the freed slot several chances to be handed out again.
    for (int i = 0; i < 8; ++i) fresh.emplace_back(&t->CreateObject("next"));
    EXPECT_FALSE(old);
    for (const auto& h : fresh) EXPECT_TRUE(h);
}

TEST(Handles, EmptyAfterASceneLoadAndAfterShutdownExceptForSurvivors) {
    TestWorld t;
    t->scenes.Register(0, "A", [](World& w) { w.CreateObject("prop").AddComponent<Part>(); });
    t->scenes.Register(1, "B", [](World& w) { w.CreateObject("other"); });
    ASSERT_TRUE(t->LoadSceneNow(0));
    Handle<SceneObject> prop(t->Find("prop"));
    Handle<Part> part(t->FindObjectOfType<Part>());
    SceneObject& keeper = t->CreateObject("keeper");
    t->DontDestroyOnLoad(&keeper);
    Handle<SceneObject> kept(&keeper);

    t->LoadScene(1);
    EXPECT_TRUE(prop) << "the load happens at the end of the frame";
    t.Step();
    EXPECT_FALSE(prop);
    EXPECT_FALSE(part);
    EXPECT_TRUE(kept);

    Handle<SceneObject> other(t->Find("other"));
    // The keeper outlived the scene load, but Shutdown must empty its handle as well.
    t->Shutdown();
    EXPECT_FALSE(kept);
    EXPECT_FALSE(other);
}

TEST(Handles, OfOneWorldNeverResolveInAnother) {
    auto a = std::make_unique<TestWorld>();
    TestWorld b;
    Handle<SceneObject> inA(&a->GetWorld().CreateObject("a"));
    Handle<SceneObject> inB(&b->CreateObject("b"));
    EXPECT_EQ(inA->Name(), "a");
    EXPECT_EQ(inB->Name(), "b");

    // A world made after `a` is gone may take its place in the list of worlds, and gives
    // out the same slot numbers again; a's handles must stay empty.
    a.reset();
    EXPECT_FALSE(inA);
    TestWorld c;
    std::vector<Handle<SceneObject>> inC;
    // Several objects, so that slot numbers used in the first world come up again while its handle
    // is checked.
    for (int i = 0; i < 4; ++i) inC.emplace_back(&c->CreateObject("c"));
    EXPECT_FALSE(inA);
    EXPECT_EQ(inB->Name(), "b");
    for (const auto& h : inC) EXPECT_EQ(h->Name(), "c");
}

TEST(Handles, OfAComponentNotYetAttachedIsEmpty) {
    // Never passed through AddComponent, so no world knows it and the handle has nothing to refer
    // to.
    Part loose;
    EXPECT_FALSE(Handle<Part>(&loose));
}
