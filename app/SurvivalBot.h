#pragma once
// SurvivalBot: plays survival from a store as a player would: through the main menu, the
// armory and the mode menu into the survival scene, then with the AutoplayPilot at the
// controls. It reads the waves off the HUD's messages ("Wave Number 3", "Wave 3 Ended")
// and prints a line at each start and end with the cash and the health; when the health is
// low and no medikit is left it buys one in the HUD's shop, if the cash covers it.
#include <functional>
#include <ostream>

namespace engine {
class World;
}

namespace app {

class SurvivalBot {
public:
    enum Result { kSurvived = 0, kFailed = 1, kTimedOut = 2 };

    struct Options {
        int waves = 10;  // ends once this many waves have ended
        float frameTime = 1.0f / 60.0f;
        // Game seconds for the whole run; 0: 180 a wave and a minute more.
        double timeoutSeconds = 0.0;
        float buyBelowHealth = 45.0f;
        // Runs before every frame the bot steps (a window polls its events here); false
        // ends the run as a quit does.
        std::function<bool()> beforeFrame;
    };

    // From the first screen of scene 0 until `waves` waves have ended (kSurvived), the fail
    // screen opened first (kFailed) or the time ran out (kTimedOut).
    static Result Run(engine::World& world, const Options& options, std::ostream& out);
};

}  // namespace app
