// One frame, every step of it in order, as World.h lists them. Any two steps that swap
// fail the comparison.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Wait.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

using Journal = std::vector<std::string>;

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

struct Actor : Component {
    Journal* j = nullptr;
    std::string id;
    bool spawnInFirstStep = false;
    bool armInUpdate = false;

    void Note(const char* what) {
        if (j) j->push_back(id + "." + what);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void FixedUpdate() override {
        Note("fixed");
        if (!std::exchange(spawnInFirstStep, false)) return;
        auto& spawned = Object().GetWorld().CreateObject("spawned").AddComponent<Actor>();
        spawned.j = j;  // too late for its OnCreate and OnEnable; its Start comes next
        spawned.id = "spawned";
    }
    void Update() override {
        Note("update");
        if (!std::exchange(armInUpdate, false)) return;
        StartRoutine(NextFrame());
        StartRoutine(EndOfNextFrame());
        Invoke(&Actor::Call, 0.0);
    }
    void LateUpdate() override { Note("late"); }
    void OnGui() override { Note("gui"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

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

Actor& Add(World& w, Journal& j, const std::string& id) {
    auto& a = w.CreateObject(id).AddComponent<Actor>();
    a.j = &j;
    a.id = id;
    return a;
}

}  // namespace

TEST(FrameJournal, OneFrameRunsEveryStepInTheDeclaredOrder) {
    Journal j;
    TestWorld t(0.04f);  // two physics steps of 0.02 s a frame
    t->AddSystem<Phases>().j = &j;
    t->scenes.Register(0, "First", [&](World& w) { Add(w, j, "a").armInUpdate = true; });
    t->scenes.Register(1, "Second", [&](World& w) { Add(w, j, "next"); });
    ASSERT_TRUE(t->LoadSceneNow(0));
    t.Step();  // a starts and arms its routines and its call for the next frame

    // Between frames: a component to start, an object to destroy, a scene to load.
    t.Build([&](World& w) {
        Add(w, j, "new");
        Add(w, j, "doomed");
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
