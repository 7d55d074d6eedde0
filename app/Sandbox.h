#pragma once
// Sandbox: the test range, `dunmorrow --sandbox`: the real player rig on a walled floor with
// crates, a stair, a crawl tunnel, loose boxes to shoot about, a row of dummy targets, an
// explosive barrel, the levels' damageable props (barrels, an ammunition crate, a crate, a
// lamp, a mine) and a friendly dummy to use; a small HUD (health, weapon and ammunition,
// minimap); and a sparring partner that hits the player from each side in turn. It uses the
// framework alone, with the sandbox's own hooks standing in for the game's rules. Headless,
// an autopilot walks, looks, shoots, switches, aims and throws a grenade, and logs what hit.
#include "app/AppOptions.h"

namespace engine {
class World;
}

namespace app {

class Sandbox {
public:
    // Builds the range into the world (its systems in place). With `autopilot` the player
    // is driven by a script instead of the controls.
    static void Build(engine::World& world, bool autopilot);
    // Runs the range in a window, or headless with the autopilot. Returns the exit code.
    static int Run(const AppOptions& options);
};

}  // namespace app
