/*
 * Checks when destroyed objects and components leave the world, which objects lookups return, and
 * how transforms behave under a change of parent and angle conversion. Destroying without a delay
 * hides the target from lookups immediately, but its callbacks run and its memory goes only during
 * a later step. Tests therefore watch objects through handles, which turn false once the object is
 * gone, and callbacks write to a journal that lives outside the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {
// The journal belongs to the test and must be set right after the component is added, since both
// callbacks write through it.
struct Probe : Component {
    std::vector<std::string>* journal = nullptr;
    void OnDisable() override { journal->push_back(Object().Name() + ".disable"); }
    void OnDestroy() override { journal->push_back(Object().Name() + ".destroy"); }
};
}  // namespace

TEST(Destroy, IsDeferredToTheEndOfTheFrameAndLeavesLookupsAtOnce) {
    // Declared before the world and so destroyed after it, which keeps it valid for any callback
    // during teardown.
    std::vector<std::string> j;
    TestWorld t;
    SceneObject* root = nullptr;
    t.Build([&](World& w) {
        root = &w.CreateObject("root");
        root->SetTag("Enemy");
        // The child's probe is added before the root's, so the root coming first in the journal
        // reflects the hierarchy and not the order of adding.
        w.CreateObject("child", root).AddComponent<Probe>().journal = &j;
        root->AddComponent<Probe>().journal = &j;
    });
    Handle<SceneObject> rootHandle(root);
    Handle<SceneObject> childHandle(root->FindChild("child"));

    t->Destroy(root);
    EXPECT_TRUE(rootHandle) << "still allocated until the end of the frame";
    EXPECT_EQ(t->FindWithTag("Enemy"), nullptr);
    // Only the root was passed to Destroy, but its child is hidden along with it.
    EXPECT_EQ(t->Find("child"), nullptr);
    EXPECT_TRUE(j.empty());

    t.Step();
    EXPECT_FALSE(rootHandle);
    EXPECT_FALSE(childHandle);
    // Every OnDisable of the subtree runs before any OnDestroy.
    EXPECT_EQ(j, (std::vector<std::string>{"root.disable", "child.disable", "root.destroy",
                                           "child.destroy"}));
}

TEST(Destroy, AfterADelayOfGameTime) {
    TestWorld t(0.1f);
    SceneObject* o = nullptr;
    t.Build([&](World& w) { o = &w.CreateObject("shell"); });
    Handle<SceneObject> h(o);
    t->Destroy(o, 1.0f);
    // Nine steps of 0.1 reach 0.9, short of the delay. Two more reach 1.1, which leaves room for
    // rounding around 1.0.
    t.Step(9);
    EXPECT_TRUE(h);
    t.Step(2);
    EXPECT_FALSE(h);
}

TEST(Destroy, ComponentAloneLeavesItsObject) {
    std::vector<std::string> j;
    TestWorld t;
    SceneObject* o = nullptr;
    t.Build([&](World& w) {
        o = &w.CreateObject("o");
        o->AddComponent<Probe>().journal = &j;
    });
    t->Destroy(o->GetComponent<Probe>());
    // The component is out of reach before any step, though its callbacks have yet to run.
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    t.Step();
    EXPECT_EQ(j, (std::vector<std::string>{"o.disable", "o.destroy"}));
    EXPECT_TRUE(o->Components().empty());
    EXPECT_EQ(t->Find("o"), o);
}

TEST(Destroy, DestroyInsideOnDestroyIsProcessedInTheSameFrame) {
    // Asks for another destruction while one is being carried out, so the pending work grows
    // during its own processing.
    struct Chain : Component {
        Handle<SceneObject> next;
        void OnDestroy() override { GetWorld().Destroy(next.Get()); }
    };
    TestWorld t;
    SceneObject *a = nullptr, *b = nullptr;
    t.Build([&](World& w) {
        a = &w.CreateObject("a");
        b = &w.CreateObject("b");
        a->AddComponent<Chain>().next = b;
    });
    Handle<SceneObject> hb(b);
    t->Destroy(a);
    // A single step has to remove both objects, although the second was not pending when it began.
    t.Step();
    EXPECT_FALSE(hb);
    EXPECT_EQ(t->ObjectCount(), 0u);
}

TEST(Lookups, FindByTagNamePathAndType) {
    struct Marker : Component {};
    TestWorld t;
    t.Build([&](World& w) {
        auto& hud = w.CreateObject("Hud");
        hud.SetTag("HudMenu");
        auto& panel = w.CreateObject("Panel", &hud);
        w.CreateObject("Button", &panel).AddComponent<Marker>();
        auto& hidden = w.CreateObject("Hidden");
        hidden.SetTag("HudMenu");
        hidden.AddComponent<Marker>();
        hidden.SetActive(false);
    });
    EXPECT_EQ(t->FindWithTag("HudMenu")->Name(), "Hud");
    // Two objects carry the tag, but the inactive one is not counted.
    EXPECT_EQ(t->FindAllWithTag("HudMenu").size(), 1u);
    EXPECT_EQ(t->Find("Hud/Panel/Button")->Name(), "Button");
    EXPECT_EQ(t->Find("Hidden"), nullptr);
    EXPECT_EQ(t->FindObjectsOfType<Marker>().size(), 1u);
    // Passing true takes in inactive objects, which adds the marker on "Hidden" to the one on
    // "Button".
    EXPECT_EQ(t->FindObjectsOfType<Marker>(true).size(), 2u);
    SceneObject* hud = t->FindWithTag("HudMenu");
    // The marker sits two levels down, so the search must go past direct children.
    EXPECT_NE(hud->GetComponentInChildren<Marker>(), nullptr);
    // No ancestor of the button has a marker, so the search upwards has to start at the object
    // itself.
    EXPECT_EQ(t->Find("Button")->GetComponentInParent<Marker>(),
              t->Find("Button")->GetComponent<Marker>());
}

TEST(Transform, ParentChangesKeepWorldPoseOrLocalPose) {
    TestWorld t;
    SceneObject *parent = nullptr, *child = nullptr;
    t.Build([&](World& w) {
        parent = &w.CreateObject("p");
        child = &w.CreateObject("c");
    });
    parent->transform.SetPosition({10, 0, 0});
    parent->transform.SetEulerAngles({0, 90, 0});
    child->transform.SetPosition({0, 0, 5});

    // True keeps the world pose, so the child stays at (0, 0, 5) although its new parent is moved
    // and turned.
    child->SetParent(parent, true);
    glm::vec3 p = child->transform.Position();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.z, 5.0f, 1e-4f);

    child->SetParent(nullptr);
    child->transform.SetLocalPosition({0, 0, 1});
    // False keeps the local pose instead: local (0, 0, 1) turns into (1, 0, 0) and adds to the
    // parent's 10, giving x = 11.
    child->SetParent(parent, false);
    p = child->transform.Position();
    EXPECT_NEAR(p.x, 11.0f, 1e-4f) << "yaw 90 turns local forward into +X";
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
}

TEST(Transform, EulerAnglesRoundTripAndAxesFollowTheRotation) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},    {{0, 90, 0}, {1, 0, 0}}, {{90, 0, 0}, {0, -1, 0}},
        {{0, 180, 0}, {0, 0, -1}}, {{30, 200, 10}, {}},
    };
    for (const Case& c : cases) {
        glm::quat q = Transform::FromEuler(c.euler);
        glm::vec3 back = Transform::ToEuler(q);
        glm::quat again = Transform::FromEuler(back);
        // Compares rotations and not angles, as 200 degrees may come back as -160. The absolute
        // value is needed because a quaternion and its negative are the same rotation.
        EXPECT_GT(std::abs(glm::dot(q, again)), 0.9999f)
            << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        // A zero vector marks a case with no expected direction, like the last one, which tests
        // the round trip alone.
        if (glm::length(c.forward) > 0) {
            glm::vec3 f = q * glm::vec3(0, 0, 1);
            EXPECT_NEAR(glm::distance(f, c.forward), 0.0f, 1e-4f);
        }
    }
    // Looking along +X is the same turn as the yaw of 90 in the table above.
    glm::quat look = Transform::LookRotation({1, 0, 0});
    EXPECT_NEAR(Transform::ToEuler(look).y, 90.0f, 1e-3f);
}
