#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

using Journal = std::vector<std::string>;

struct Recorder : Component {
    Journal* journal = nullptr;
    std::string id;
    void Note(const char* hook) {
        if (!journal) return;
        std::string entry = id;
        entry += '.';
        entry += hook;
        journal->push_back(std::move(entry));
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void FixedUpdate() override { Note("fixed"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnGui() override { Note("gui"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
};

// Spawns a second recorder from its first Update.
struct Spawner : Recorder {
    bool spawned = false;
    void Update() override {
        Recorder::Update();
        if (spawned) return;
        spawned = true;
        World::Batch batch(GetWorld());
        auto& child = GetWorld().CreateObject("b").AddComponent<Recorder>();
        child.journal = journal;
        child.id = "b";
    }
};

Recorder& Add(World& w, Journal& j, const std::string& id) {
    auto& r = w.CreateObject(id).AddComponent<Recorder>();
    r.journal = &j;
    r.id = id;
    return r;
}

}  // namespace

TEST(HookOrder, OneFrameRunsEveryHookInTheDeclaredOrder) {
    Journal j;
    TestWorld t(0.02f);
    t.Build([&](World& w) { Add(w, j, "a"); });
    t.Step();
    EXPECT_EQ(
        j, (Journal{"a.create", "a.enable", "a.start", "a.fixed", "a.update", "a.late", "a.gui"}));
}

TEST(HookOrder, ComponentsOfOneBatchAreAllCreatedBeforeAnyIsEnabled) {
    Journal j;
    TestWorld t;
    t.Build([&](World& w) {
        Add(w, j, "a");
        Add(w, j, "b");
    });
    EXPECT_EQ(j, (Journal{"a.create", "b.create", "a.enable", "b.enable"}));
}

TEST(HookOrder, ObjectCreatedDuringAFrameStartsOnTheNextFrame) {
    Journal j;
    TestWorld t(0.02f);
    t.Build([&](World& w) {
        auto& s = w.CreateObject("a").AddComponent<Spawner>();
        s.journal = &j;
        s.id = "a";
    });
    t.Step();
    // b is created and enabled inside a's Update, but gets no frame hooks this frame.
    EXPECT_EQ(j, (Journal{"a.create", "a.enable", "a.start", "a.fixed", "a.update", "b.create",
                          "b.enable", "a.late", "a.gui"}));
    j.clear();
    t.Step();
    EXPECT_EQ(j, (Journal{"b.start", "a.fixed", "b.fixed", "a.update", "b.update", "a.late",
                          "b.late", "a.gui", "b.gui"}));
}

TEST(HookOrder, AWalkOfAHookSkipsComponentsThatJoinItMidWalk) {
    // `a` re-enables the started `b` from one of its hooks: b joins every hook list then,
    // and may first get the hook of the next walk, never the one under way.
    struct Enabler : Recorder {
        Component* other = nullptr;
        std::string when;
        void Note(const char* hook) {
            Recorder::Note(hook);
            if (when == hook && other) std::exchange(other, nullptr)->SetEnabled(true);
        }
        void FixedUpdate() override { Note("fixed"); }
        void Update() override { Note("update"); }
        void LateUpdate() override { Note("late"); }
        void OnGui() override { Note("gui"); }
    };
    struct Case {
        const char* when;
        Journal bHooksThatFrame;
    };
    const Case cases[] = {
        {"fixed", {"b.enable", "b.update", "b.late", "b.gui"}},
        {"update", {"b.enable", "b.late", "b.gui"}},
        {"late", {"b.enable", "b.gui"}},
        {"gui", {"b.enable"}},
    };
    for (const Case& c : cases) {
        Journal j;
        TestWorld t(0.02f);  // one physics step a frame
        Enabler* a = nullptr;
        Recorder* b = nullptr;
        t.Build([&](World& w) {
            a = &w.CreateObject("a").AddComponent<Enabler>();
            a->journal = &j;
            a->id = "a";
            b = &Add(w, j, "b");
        });
        t.Step();
        b->SetEnabled(false);
        a->other = b;
        a->when = c.when;
        j.clear();
        t.Step();
        Journal bHooks;
        for (const std::string& e : j) {
            if (e.starts_with("b.")) bHooks.push_back(e);
        }
        EXPECT_EQ(bHooks, c.bHooksThatFrame) << "enabled in a's " << c.when;
        j.clear();
        t.Step();
        EXPECT_EQ(std::count(j.begin(), j.end(), "b.update"), 1) << c.when;
    }
}

TEST(HookOrder, PhysicsStepsFollowGameTimeAndStopAtTimeScaleZero) {
    Journal j;
    TestWorld t(0.05f);
    t.Build([&](World& w) { Add(w, j, "a"); });
    auto fixedCount = [&] { return std::count(j.begin(), j.end(), "a.fixed"); };
    t.Step(2);  // 0.1 s of game time at 0.02 s a step
    EXPECT_EQ(fixedCount(), 5);
    t.SetTimeScale(0.0f);
    t.Step(10);
    EXPECT_EQ(fixedCount(), 5);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.update"), 12);  // frames go on
}

TEST(HookOrder, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
    Journal j;
    TestWorld t;
    SceneObject* parent = nullptr;
    t.Build([&](World& w) {
        parent = &w.CreateObject("parent");
        parent->SetActive(false);
        auto& child = w.CreateObject("c", parent).AddComponent<Recorder>();
        child.journal = &j;
        child.id = "c";
    });
    t.Step();
    EXPECT_TRUE(j.empty());
    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"c.create", "c.enable"}));
    t.Step();
    parent->SetActive(false);
    EXPECT_EQ(j.back(), "c.disable");
    const auto before = j.size();
    t.Step();
    EXPECT_EQ(j.size(), before) << "a deactivated component gets no frame hooks";
}

TEST(HookOrder, DisabledComponentGetsNoFrameHooksAndResumesWithoutASecondStart) {
    Journal j;
    TestWorld t;
    Recorder* r = nullptr;
    t.Build([&](World& w) { r = &Add(w, j, "a"); });
    t.Step();
    r->SetEnabled(false);
    j.clear();
    t.Step(3);
    EXPECT_TRUE(j.empty());
    r->SetEnabled(true);
    t.Step();
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.start"), 0);
    EXPECT_EQ(j.front(), "a.enable");
    EXPECT_NE(std::find(j.begin(), j.end(), "a.update"), j.end());
}

TEST(HookOrder, ComponentAddedToALiveObjectGetsItsHooksAtOnce) {
    Journal j;
    TestWorld t;
    SceneObject* o = nullptr;
    t.Build([&](World& w) { o = &w.CreateObject("o"); });
    t.Step();
    auto& r = o->AddComponent<Recorder>();
    // Hooks ran inside AddComponent, before fields could be set: nothing recorded.
    r.journal = &j;
    r.id = "late";
    t.Step();
    EXPECT_EQ(j.front(), "late.start");
}

TEST(HookOrder, ThrowingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        int updates = 0;
        void Update() override {
            ++updates;
            throw std::runtime_error("boom");
        }
    };
    Journal j;
    TestWorld t;
    Thrower* thrower = nullptr;
    t.Build([&](World& w) {
        thrower = &w.CreateObject("bad").AddComponent<Thrower>();
        Add(w, j, "good");
    });
    t.Step(2);
    EXPECT_EQ(thrower->updates, 2);
    EXPECT_EQ(std::count(j.begin(), j.end(), "good.update"), 2);
    EXPECT_EQ(t.Captured().Count("boom"), 2);
}
