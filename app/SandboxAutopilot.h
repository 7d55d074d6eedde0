#pragma once
// SandboxAutopilot: plays the test range headless through the same named axes and buttons
// the controls feed: walks forward, shoots the dummy ahead with the pistol, switches to a
// rifle for a burst, aims, throws a grenade, turns, crouches and jumps, then logs what the
// run did (shots, hits, targets down, the player's hit points) and asks the world to quit.
//
// Hooks: Start (the script, a routine).
#include "engine/core/Component.h"

namespace app {

class SandboxAutopilot : public engine::Component {
public:
    void Start() override;

private:
    engine::Routine Script();
    // Holds a named button for `seconds` (at least one frame), then lets go.
    engine::Routine Hold(const char* button, double seconds);
};

}  // namespace app
