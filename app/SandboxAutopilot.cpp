/*
 * Start launches one routine that plays a fixed timeline by writing to the engine's Input. Script
 * awaits Hold for button taps and sets the axes itself, putting each one back to zero when that
 * move is over. At the end it adds up the counters kept by the weapon handlers, the targets and
 * the sparring partner, logs them in one line and asks the world to quit.
 */
#include "app/SandboxAutopilot.h"

#include "app/SandboxSparring.h"
#include "app/SandboxTarget.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Wait.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "framework/player/PlayerVitals.h"
#include "framework/weapons/PlayerWeaponSet.h"
#include "framework/weapons/WeaponHandler.h"

namespace app {

void SandboxAutopilot::Start() {
    StartRoutine("Script", Script());
}

// With `seconds` at 0 this is a one-frame tap. The frame awaited after the release keeps two taps
// in a row apart, so code that reads the button once a frame sees it up between them. The input is
// looked up again after the wait instead of keeping a pointer across it.
engine::Routine SandboxAutopilot::Hold(const char* button, double seconds) {
    if (auto* input = GetWorld().System<engine::Input>()) input->SetButton(button, true);
    co_await engine::Wait::NextFrame();
    if (seconds > 0.0) co_await engine::Wait::Seconds(seconds);
    if (auto* input = GetWorld().System<engine::Input>()) input->SetButton(button, false);
    co_await engine::Wait::NextFrame();
}

engine::Routine SandboxAutopilot::Script() {
    engine::Input* input = GetWorld().System<engine::Input>();
    if (!input) co_return;
    co_await engine::Wait::Seconds(0.8);  // the pistol comes up

    input->SetAxis("Vertical", 1.0f);  // a few steps toward the targets
    // Look Y is set for a single frame, so it tips the view once while the walk goes on.
    input->SetAxis("Look Y", -1.5f);   // the sights down to the dummy's chest
    co_await engine::Wait::NextFrame();
    input->SetAxis("Look Y", 0.0f);
    co_await engine::Wait::Seconds(1.0);
    input->SetAxis("Vertical", 0.0f);
    co_await engine::Wait::Seconds(0.3);
    for (int i = 0; i < 4; ++i) {
        co_await Hold("Fire", 0.0);
        co_await engine::Wait::Seconds(0.35);
    }
    co_await Hold("NextWeapon", 0.0);  // the SMG, then the carbine
    co_await engine::Wait::Seconds(0.6);
    co_await Hold("NextWeapon", 0.0);
    co_await engine::Wait::Seconds(0.8);
    co_await Hold("Fire", 1.0);  // a burst
    // Aim is set directly because awaiting Hold would not return until the button was up, and the
    // shots below must fall while it is down.
    input->SetButton("Aim", true);
    co_await engine::Wait::Seconds(0.5);
    co_await Hold("Fire", 0.4);
    input->SetButton("Aim", false);
    co_await Hold("ThrowGrenade", 0.0);
    co_await engine::Wait::Seconds(3.6);
    input->SetAxis("Look X", 4.0f);  // a look to the right
    co_await engine::Wait::Seconds(0.3);
    input->SetAxis("Look X", 0.0f);
    co_await Hold("Crouch", 0.0);
    co_await engine::Wait::Seconds(0.6);
    co_await Hold("Crouch", 0.0);
    co_await Hold("Jump", 0.0);
    co_await engine::Wait::Seconds(1.5);

    int shots = 0, hits = 0, downs = 0;
    if (auto* set = GetWorld().FindObjectOfType<framework::PlayerWeaponSet>()) {
        for (int i = 0; i < framework::PlayerWeaponSet::kWeaponCount; ++i) {
            // The sum runs over every weapon slot, which is why the log line speaks of shots and
            // throws together.
            if (const auto* h = set->HandlerAt(i)) shots += h->shotsFired;
        }
    }
    for (const auto* target : GetWorld().FindObjectsOfType<SandboxTarget>(true)) {
        hits += target->hits;
        downs += target->downs;
    }
    const auto* vitals = GetWorld().FindObjectOfType<framework::PlayerVitals>();
    const auto* sparring = GetWorld().FindObjectOfType<SandboxSparring>();
    engine::Log::Info(
        "sandbox autopilot: {} shots and throws, {} target hits, {} targets down, player at {:.0f} "
        "hit points after {} hits taken",
        shots, hits, downs, vitals ? vitals->hitPoints : 0.0f, sparring ? sparring->hitsGiven : 0);
    GetWorld().RequestQuit();
}

}  // namespace app
