#pragma once
#include "app/AppOptions.h"

namespace app {

// Runs the frame loop in a window: real frame times, SDL events each frame, the renderer
// drawing and presenting. With options.screenshotPath it renders frame options.frames
// (10 when not given) on a fixed options.dt per frame, writes it as a PNG and exits.
// Returns the process exit code.
int RunWindow(const AppOptions& options);

}  // namespace app
