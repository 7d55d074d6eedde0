// A programmer's mistake at an engine entry stops a debug or sanitizer run at once (a
// release build logs it and takes the safe path named in each entry; see Assert.h).
// Content mistakes (an unknown scene or template) only log: see SceneTest.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

#ifndef NDEBUG

namespace {

// Runs a given function from inside a frame. The function must be set before the first Update,
// since calling an empty std::function throws.
struct Reentrant : Component {
    std::function<void(World&)> inUpdate;
    void Update() override { inUpdate(GetWorld()); }
};

// Carries out f in the middle of a frame: the new component gets its Update within this one Step,
// and f runs there with the frame still under way.
void InUpdate(World& w, std::function<void(World&)> f) {
    w.CreateObject("r").AddComponent<Reentrant>().inUpdate = std::move(f);
    w.Step(0.02f);
}

// Builds both worlds anew for each call. It is called inside EXPECT_DEATH, so they are made in the
// process that is expected to die.
void InTwoWorlds(const std::function<void(World&, World&)>& misuse) {
    TestWorld w;
    TestWorld other;
    misuse(w.GetWorld(), other.GetWorld());
}

}  // namespace

// GoogleTest runs suites whose names end in DeathTest before the others.
TEST(MisuseDeathTest, StopsADebugRunAtTheEngineEntry) {
    struct Case {
        const char* message;
        std::function<void(World& w, World& other)> misuse;
    };
    // Each message is a regular expression matched against the error output, so literal
    // parentheses are escaped and .* stands for text that is not spelled out here.
    const Case cases[] = {
        {"Destroy of o, an object of another world",
         [](World& w, World& other) { w.Destroy(&other.CreateObject("o")); }},
        {"Destroy of a .* that is not on an object of this world",
         [](World& w, World& other) {
             w.Destroy(&other.CreateObject("o").AddComponent<Reentrant>());
         }},
        {"child: parent p is in another world",
         [](World& w, World& other) { w.CreateObject("child", &other.CreateObject("p")); }},
        {"o: cannot be parented into another world",
         [](World& w, World& other) { w.CreateObject("o").SetParent(&other.CreateObject("p")); }},
        {"a: cannot be parented under itself or its descendant a/b",
         [](World& w, World&) {
             // b becomes a child of a first; making it the parent of a would then close a loop,
             // and the message names b by its path, a/b.
             SceneObject& a = w.CreateObject("a");
             a.SetParent(&w.CreateObject("b", &a));
         }},
        {"o: layer 32 is outside 0-31", [](World& w, World&) { w.CreateObject("o").SetLayer(32); }},
        {"DontDestroyOnLoad of no object", [](World& w, World&) { w.DontDestroyOnLoad(nullptr); }},
        {"World::Step inside a frame",
         [](World& w, World&) { InUpdate(w, [](World& world) { world.Step(0.02f); }); }},
        {"LoadSceneNow\\(0\\) inside a frame; use LoadScene",
         [](World& w, World&) {
             w.scenes.Register(0, "Only", [](World&) {});
             InUpdate(w, [](World& world) { world.LoadSceneNow(0); });
         }},
        {"o: StartRoutine\\(''\\) of an empty routine",
         [](World& w, World&) {
             // Started without a name, which is why the expected message shows empty quotes.
             w.CreateObject("o").AddComponent<Reentrant>().StartRoutine(Routine());
         }},
        {"template 'T' has no build function",
         [](World& w, World&) { w.templates.Register("T", nullptr); }},
        {"scene -1 'S': a scene needs a build index of 0 or more and a name",
         [](World& w, World&) { w.scenes.Register(-1, "S", [](World&) {}); }},
    };
    // EXPECT_DEATH runs the misuse in a child process, so a stop there leaves this loop free to go
    // on to the next case.
    for (const Case& c : cases) {
        EXPECT_DEATH(InTwoWorlds(c.misuse), std::string("assertion failed: .*") + c.message)
            << c.message;
    }
}

#endif
