#pragma once
#include <functional>

#include "app/AppOptions.h"

namespace engine {
class World;
}

namespace app {

// Runs the frame loop in a window: real frame times, SDL events each frame, the renderer
// drawing and presenting. With options.screenshotPath it renders frame options.frames
// (10 when not given) on a fixed options.dt per frame, writes it as a PNG and exits.
// `build` makes the scene shown (the demo scene when empty). Returns the process exit code.
int RunWindow(const AppOptions& options, const std::function<void(engine::World&)>& build = {});

}  // namespace app
