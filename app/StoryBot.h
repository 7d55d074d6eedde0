#pragma once
// StoryBot: plays the story from a store as a player would: through the main menu, the
// armory and the mode menu's story panel into the story scene, then with the StoryPilot at
// the controls until the clear or the fail screen opens. It prints progress lines and says
// how the story ended.
#include <functional>
#include <ostream>

namespace engine {
class World;
}

namespace app {

class StoryPilot;

class StoryBot {
public:
    enum Result { kCleared = 0, kFailed = 1, kTimedOut = 2 };

    struct Options {
        float frameTime = 1.0f / 60.0f;
        double timeoutSeconds = 600.0;  // of game time in the story
        // Runs before every frame the bot steps (a window polls its events here); false
        // ends the run as a quit does.
        std::function<bool()> beforeFrame;
    };

    static Result Run(engine::World& world, const Options& options, std::ostream& out);
    // Puts the StoryPilot at the controls of the story being played (once; it goes with the
    // scene); its progress lines go to `out`.
    static StoryPilot& StartPilot(engine::World& world, std::ostream& out);
};

}  // namespace app
