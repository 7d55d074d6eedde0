#pragma once
// CampaignBot: plays the whole campaign from a store as a player would: missions in order,
// each retried after a fail or a time-out, going back through the main menu between tries
// and spending its cash in the armory on the way (the best gun it can afford as its
// primary; a medikit before a retry). Prints a line per attempt and, per mission, the
// attempts, the game time they took and the cash after the clear, then a total.
#include <ostream>

namespace engine {
class World;
}

namespace app {

class CampaignBot {
public:
    enum Result { kCleared = 0, kGaveUp = 1 };

    struct Options {
        float frameTime = 1.0f / 60.0f;
        int maxAttempts = 10;  // tries of one mission before the run gives up
        double timeoutSeconds = 600.0;
    };

    // From the first screen of scene 0 to the clear of mission 20.
    static Result Run(engine::World& world, const Options& options, std::ostream& out);
};

}  // namespace app
