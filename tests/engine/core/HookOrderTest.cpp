#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Wait.h"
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

// The systems' phases of the frame.
struct Phases : EngineSystem {
    Journal* j = nullptr;
    void FrameBegin(World&) override { j->push_back("input"); }
    void PhysicsStep(World&, float) override { j->push_back("simulate"); }
    void AfterLateUpdate(World&) override { j->push_back("navigation"); }
    void Render(World&) override { j->push_back("render"); }
    void AfterGui(World&) override { j->push_back("present"); }
    void FrameEnd(World&) override { j->push_back("commit"); }
    void SceneLoading(World&) override { j->push_back("scene loading"); }
    void SceneLoaded(World&) override { j->push_back("scene loaded"); }
};

// Spawns an object inside its first physics step, and starts routines and a delayed call
// for the next frame from an Update.
struct Actor : Recorder {
    bool spawnInFirstStep = false;
    bool armInUpdate = false;

    void FixedUpdate() override {
        Recorder::FixedUpdate();
        if (!std::exchange(spawnInFirstStep, false)) return;
        auto& spawned = GetWorld().CreateObject("spawned").AddComponent<Recorder>();
        spawned.journal = journal;  // too late for its OnCreate and OnEnable; Start is next
        spawned.id = "spawned";
    }
    void Update() override {
        Recorder::Update();
        if (!std::exchange(armInUpdate, false)) return;
        StartRoutine(NextFrame());
        StartRoutine(EndOfNextFrame());
        Invoke(&Actor::Call, 0.0);
    }
    void Call() { Note("call"); }
    Routine NextFrame() {
        co_await Wait::NextFrame();
        Note("routine");
    }
    Routine EndOfNextFrame() {
        co_await Wait::NextFrame();
        co_await Wait::EndOfFrame();
        Note("end of frame");
    }
};

Actor& AddActor(World& w, Journal& j, const std::string& id) {
    auto& a = w.CreateObject(id).AddComponent<Actor>();
    a.journal = &j;
    a.id = id;
    return a;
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

// One frame, every step of it in order, as World.h lists them: any two steps that swap
// fail the comparison.
TEST(FrameJournal, OneFrameRunsEveryStepInTheDeclaredOrder) {
    Journal j;
    TestWorld t(0.04f);  // two physics steps of 0.02 s a frame
    t->AddSystem<Phases>().j = &j;
    t->scenes.Register(0, "First", [&](World& w) { AddActor(w, j, "a").armInUpdate = true; });
    t->scenes.Register(1, "Second", [&](World& w) { AddActor(w, j, "next"); });
    ASSERT_TRUE(t->LoadSceneNow(0));
    t.Step();  // a starts and arms its routines and its call for the next frame

    // Between frames: a component to start, an object to destroy, a scene to load.
    t.Build([&](World& w) {
        AddActor(w, j, "new");
        AddActor(w, j, "doomed");
    });
    t->Destroy(t->Find("doomed"));
    t->Find("a")->GetComponent<Actor>()->spawnInFirstStep = true;
    ASSERT_TRUE(t->LoadScene(1));
    j.clear();

    t.Step();
    EXPECT_EQ(
        j, (Journal{
               "input",
               "new.start",  // pending starts
               // physics step 1; a component spawned inside it starts after it
               "a.fixed", "new.fixed", "simulate", "spawned.start",
               // physics step 2
               "a.fixed", "new.fixed", "spawned.fixed", "simulate", "a.update", "new.update",
               "spawned.update",                      // every-frame hooks
               "a.routine",                           // routines due
               "a.call",                              // delayed calls due
               "a.late", "new.late", "spawned.late",  // after-frame hooks
               "navigation", "render",                //
               "a.gui", "new.gui", "spawned.gui",     // GUI pass
               "present",                             //
               "a.end of frame",                      // end-of-frame routines
               "doomed.disable", "doomed.destroy",    // deferred destroys
               // the requested scene load
               "scene loading", "a.disable", "a.destroy", "new.disable", "new.destroy",
               "spawned.disable", "spawned.destroy", "next.create", "next.enable", "scene loaded",
               "commit",  // systems' frame end
           }));
}
