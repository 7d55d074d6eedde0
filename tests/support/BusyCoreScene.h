#pragma once
// BusyCoreScene: a world of the core runtime alone, kept busy every frame the way play
// keeps it: routines of every kind of wait (nested, awaited, started and stopped each
// frame under long names), named messages sent, broadcast and sent upwards, delayed
// calls by member and by name, tag lookups, and a subtree deactivated and reactivated
// every frame. Shared by the frame-allocation test and the core benchmarks.
#include <string>
#include <vector>

#include "engine/core/Wait.h"
#include "engine/core/World.h"

namespace testing_support {

struct BusyWaiter : engine::Component {
    int steps = 0;
    engine::Routine Frames() {
        for (;;) {
            co_await engine::Wait::NextFrame();
            ++steps;
        }
    }
    engine::Routine GameSeconds() {
        for (;;) {
            co_await engine::Wait::Seconds(0.05);
            ++steps;
        }
    }
    engine::Routine RealSeconds() {
        for (;;) {
            co_await engine::Wait::RealSeconds(0.03);
            ++steps;
        }
    }
    engine::Routine EndsOfFrame() {
        for (;;) {
            co_await engine::Wait::EndOfFrame();
            ++steps;
        }
    }
    engine::Routine Inner() {
        co_await engine::Wait::NextFrame();
        ++steps;
    }
    engine::Routine Nested() {
        for (;;) co_await Inner();
    }
    engine::Routine Short() {
        co_await engine::Wait::NextFrame();
        ++steps;
    }
    engine::Routine Awaiting() {
        for (;;) {
            engine::RoutineHandle shortOne = StartRoutine("ShortRoutineWithALongName", Short());
            co_await engine::Wait::For(shortOne);
        }
    }
    void Start() override {
        StartRoutine(Frames());
        StartRoutine(GameSeconds());
        StartRoutine(RealSeconds());
        StartRoutine(EndsOfFrame());
        StartRoutine(Nested());
        StartRoutine(Awaiting());
    }
    void Update() override {
        // Started and stopped again every frame, by a name too long for a short string.
        StartRoutine("StoppedBeforeItsFirstResume", Frames());
        StopRoutine("StoppedBeforeItsFirstResume");
    }
};

struct BusyReceiver : engine::Component {
    int received = 0;
    BusyReceiver() {
        On("Hit", &BusyReceiver::Hit);
        On("Ping", &BusyReceiver::Ping);
        On("Named", &BusyReceiver::Ping);
        On("Label", &BusyReceiver::Label);
    }
    void Hit(float amount) { received += static_cast<int>(amount); }
    void Ping() { ++received; }
    void Label(const std::string& text) { received += static_cast<int>(text.size()); }
};

// Restarts its routine every time its object is reactivated.
struct BusyBlinker : engine::Component {
    engine::Routine Blink() {
        for (;;) co_await engine::Wait::NextFrame();
    }
    void OnEnable() override { StartRoutine("BlinkingWhileActiveOnly", Blink()); }
};

struct BusySender : engine::Component {
    engine::Handle<engine::SceneObject> root, leaf, blinking;
    engine::MessageArg label{std::string("a label longer than any short string")};
    std::vector<engine::SceneObject*> enemies;
    int calls = 0;

    void Call() { ++calls; }
    void Update() override {
        leaf->SendMessage("Hit", 2.0f);
        leaf->SendMessage("Label", label);
        root->BroadcastMessage("Ping");
        leaf->SendMessageUpwards("Ping");
        Invoke(&BusySender::Call, 0.0);
        auto* receiver = leaf->GetComponent<BusyReceiver>();
        if (!receiver->IsInvoking("Named")) receiver->Invoke("Named", 0.05);
        GetWorld().FindAllWithTag("Enemy", enemies);
        calls += GetWorld().FindWithTag("Player") != nullptr;
        blinking->SetActive(!blinking->ActiveSelf());
    }
};

inline void BuildBusyCoreScene(engine::World& world, int waiters = 20) {
    engine::World::Batch batch(world);
    auto& root = world.CreateObject("Root");
    auto& mid = world.CreateObject("Mid", &root);
    auto& leaf = world.CreateObject("Leaf", &mid);
    for (auto* o : {&root, &mid, &leaf}) o->AddComponent<BusyReceiver>();
    for (int i = 0; i < waiters; ++i) {
        auto& enemy = world.CreateObject("Enemy", &root);
        enemy.SetTag("Enemy");
        enemy.AddComponent<BusyWaiter>();
    }
    auto& blinking = world.CreateObject("Blinking", &mid);
    world.CreateObject("BlinkingChild", &blinking).AddComponent<BusyBlinker>();
    blinking.AddComponent<BusyBlinker>();
    auto& player = world.CreateObject("Player");
    player.SetTag("Player");
    auto& sender = player.AddComponent<BusySender>();
    sender.root = &root;
    sender.leaf = &leaf;
    sender.blinking = &blinking;
}

}  // namespace testing_support
