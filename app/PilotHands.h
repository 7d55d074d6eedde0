#pragma once
// PilotHands: the buttons an autoplay pilot taps: each is held for one frame and let go at
// the pilot's next turn, once the player's code has read it, as a finger's tap would be.
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace app {

class PilotHands {
public:
    void Tap(engine::World& world, const std::string& button);
    // Lets go of the buttons tapped last frame.
    void Release(engine::World& world);

private:
    std::vector<std::string> tapped_;
};

}  // namespace app
