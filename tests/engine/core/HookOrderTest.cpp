#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void Note(const char* hook) { log->push_back(id + "." + hook); }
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

}  // namespace

TEST(HookOrder, OneFrameRunsHooksInDeclaredOrder) {
    std::vector<std::string> log;
    TestWorld t(0.02f);
    t.Build([&](World& w) {
        auto& r = w.CreateObject("a").AddComponent<Recorder>();
        r.log = &log;
        r.id = "a";
    });
    t.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.fixed", "a.update",
                                             "a.late", "a.gui"}));
}
