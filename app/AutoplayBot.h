#pragma once
// AutoplayBot: plays a mission from a store as a player would: through the main menu, the
// armory and the mode menu to mission N, then with the AutoplayPilot at the controls. It
// prints progress lines and says how the mission ended.
#include <functional>
#include <ostream>
#include <string>

namespace engine {
class World;
}

namespace app {

class AutoplayBot {
public:
    enum Result { kCleared = 0, kFailed = 1, kTimedOut = 2, kLocked = 3 };

    struct Options {
        int mission = 1;
        float frameTime = 1.0f / 60.0f;
        double timeoutSeconds = 600.0;  // of game time in the mission
        // In the armory on the way: shows the next gun and buys it when it is for sale,
        // this many times (tools that buy as they play).
        int armoryBuys = 0;
        // Runs once the armory is open, before its Play (a campaign's shopping).
        std::function<void()> inArmory;
        // Runs before every frame the bot steps (a window polls its events here); false
        // ends the run as a quit does.
        std::function<bool()> beforeFrame;
    };

    // From the first screen of scene 0 to the clear or fail screen of the mission.
    static Result Run(engine::World& world, const Options& options, std::ostream& out);
    // Puts the pilot at the controls of whatever is being played (the scenario `bot on`):
    // the story's own pilot in the story.
    static bool StartPilot(engine::World& world, std::ostream& out);
    // Takes the pilot away (the scenario `bot off`); the controls it held are let go.
    static void StopPilot(engine::World& world);
    // Presses a button as a finger would, stepping frames (as `options` says) for up to
    // `patience` seconds of real time until it appears (screens slide in, loading panels
    // come and go); false, and a line on `out`, when it never does.
    static bool PressWhenReady(engine::World& world, const std::string& name,
                               const Options& options, std::ostream& out, double patience = 8.0);
    // One frame of a bot's run; a window that closed asks the world to quit.
    static void Step(engine::World& world, const Options& options);
};

}  // namespace app
