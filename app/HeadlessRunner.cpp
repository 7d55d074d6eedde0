#include "app/HeadlessRunner.h"

#include "app/Host.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

int RunHeadless(const AppOptions& options, const std::function<void(engine::World&)>& build) {
    Host host(HostOptionsFrom(options));
    engine::World& world = host.GetWorld();
    if (build) build(world);
    const int frames = options.frames < 0 ? 600 : options.frames;
    for (int i = 0; i < frames && !world.QuitRequested(); ++i) world.Step(options.dt);
    engine::Log::Info("headless run ended after {} frames, {:.2f} s of game time",
                      world.clock.FrameCount(), world.clock.GameTime());
    return 0;
}

}  // namespace app
