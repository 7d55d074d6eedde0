/*
 * Drives the story from the main menu to its end, one AutoplayBot step at a time. Run presses the
 * menu buttons in order, waits for the story scene and its player, seats a StoryPilot there, and
 * then only steps and watches for the clear or failed menu. Each phase has its own way out, so a
 * stuck menu, load or fight ends in a result and not in an endless loop.
 */
#include "app/StoryBot.h"

#include <string>

#include "app/AutoplayBot.h"
#include "app/StoryPilot.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace app {

// Returns the pilot already there, whose lines keep going to its first stream. `out` is captured
// by reference and must outlive the pilot.
StoryPilot& StoryBot::StartPilot(engine::World& world, std::ostream& out) {
    if (StoryPilot* pilot = world.FindObjectOfType<StoryPilot>(true)) return *pilot;
    engine::SceneObject& seat = world.CreateObject("Story Pilot");
    auto& pilot = seat.AddComponent<StoryPilot>();
    pilot.report = [&out](const std::string& line) { out << line << std::endl; };
    return pilot;
}

StoryBot::Result StoryBot::Run(engine::World& world, const Options& options, std::ostream& out) {
    AutoplayBot::Options steps;
    steps.frameTime = options.frameTime;
    steps.beforeFrame = options.beforeFrame;
    // A world that has run no frame yet gets one before its buttons are sought.
    if (world.clock.FrameCount() == 0) AutoplayBot::Step(world, steps);
    out << "bot: to the story through the menus" << std::endl;
    for (const char* button : {"PlayButton", "ArmoryPlayButton", "StoryModeButton",
                               "ModePlayButton", "StoryStartButton"}) {
        if (!AutoplayBot::PressWhenReady(world, button, steps, out)) return kFailed;
    }
    const double loadBy = world.clock.RealTime() + 30.0;
    while (!(world.ActiveScene().index == 3 && world.FindWithTag("Player"))) {
        if (world.clock.RealTime() > loadBy || world.QuitRequested()) {
            out << "bot: the story scene did not load" << std::endl;
            return kFailed;
        }
        AutoplayBot::Step(world, steps);
    }
    out << "bot: the story started" << std::endl;
    engine::Handle<StoryPilot> watched(&StartPilot(world, out));

    const double start = world.clock.GameTime();
    // Guards against game time that stands still: the default 600 s allows 600 * 4 + 60 = 2460 s
    // of real time.
    const double stalledBy = world.clock.RealTime() + options.timeoutSeconds * 4 + 60;
    // Reads through the handle, so a pilot that is gone gives zeros.
    auto summary = [&] {
        const StoryPilot* p = watched.Get();
        return " s, " + std::to_string(p ? p->GuardsKnifed() : 0) + " guards knifed, " +
               std::to_string(p ? p->FightsFought() : 0) + " fights, health " +
               std::to_string(p ? p->LastHealth() : 0);
    };
    while (true) {
        const int seconds = static_cast<int>(world.clock.GameTime() - start);
        if (world.FindWithTag("ClearMenu")) {
            out << "bot: the story cleared in " << seconds << summary() << std::endl;
            return kCleared;
        }
        if (world.FindWithTag("FailedMenu")) {
            out << "bot: the story failed after " << seconds << summary() << std::endl;
            return kFailed;
        }
        if (world.clock.GameTime() - start > options.timeoutSeconds ||
            world.clock.RealTime() > stalledBy || world.QuitRequested()) {
            out << "bot: the story timed out after " << seconds << " s of game time" << std::endl;
            return kTimedOut;
        }
        AutoplayBot::Step(world, steps);
    }
}

}  // namespace app
