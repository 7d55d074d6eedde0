#pragma once
#include <functional>

#include "app/AppOptions.h"

namespace engine {
class World;
}

namespace app {

// Runs the frame loop without a window on a virtual clock of options.dt per frame.
// `build`, when given, makes the scene first. Returns the process exit code.
int RunHeadless(const AppOptions& options, const std::function<void(engine::World&)>& build = {});

}  // namespace app
