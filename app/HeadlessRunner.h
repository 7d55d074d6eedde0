#pragma once
#include "app/AppOptions.h"

namespace app {

// Runs the frame loop without a window on a virtual clock of options.dt per frame.
// Returns the process exit code.
int RunHeadless(const AppOptions& options);

}  // namespace app
