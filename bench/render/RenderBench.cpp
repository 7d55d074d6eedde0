// Mission 5 drawn in a 1280 x 720 window at each quality level (0 Low, 1 Medium, 2 High), as
// the player sees it: the autopilot fights through the level while each frame is stepped,
// drawn and presented. Counters: the median frame time and the frame rate it makes, draw
// calls and triangles (shadow map included) and the shadow draws of the last frame. Run it
// under Xvfb for the window path (xvfb-run -a -s "-screen 0 1920x1080x24" ...); without a
// display the window opens on the offscreen driver.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/Host.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/core/Campaign.h"
#include "game/core/Constants.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kLevels[] = {"Low", "Medium", "High"};

}  // namespace

static void BM_RenderMission5(benchmark::State& state) {
    engine::Log::Configure(true);
    engine::WindowOptions window;
    window.width = 1280;
    window.height = 720;
    window.vsync = false;
    std::unique_ptr<engine::Window> opened = engine::Window::Open(window);
    if (!opened) {
        state.SkipWithError("no GL context");
        return;
    }
    const bool software = opened->SoftwareRenderer();
    app::HostOptions options;
    options.quality = kLevels[state.range(0)];
    app::Host host(options, std::move(opened));
    engine::World& world = host.GetWorld();
    host.Boot();
    game::Constants::ResetForNewRun();
    game::Constants::sceneToLoad = 1;
    game::Constants::selectedMode = 1;
    game::Constants::chapterToLoad = game::Campaign::ChapterOf(5);
    game::Constants::selectedLevel = 5;
    world.LoadSceneNow(1);
    app::AutoplayBot::StartPilot(world, std::cerr);
    for (int i = 0; i < 120; ++i) world.Step(kFrame);

    std::vector<double> seconds;
    seconds.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.Step(kFrame);
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds.empty() ? 0.0 : seconds[seconds.size() / 2];
    const engine::Renderer::FrameStats& stats = world.System<engine::Renderer>()->Stats();
    state.counters["median_ms"] = median * 1000.0;
    state.counters["fps"] = median > 0.0 ? 1.0 / median : 0.0;
    state.counters["draws"] = stats.drawCalls;
    state.counters["triangles"] = stats.triangles;
    state.counters["shadow_draws"] = stats.shadowDraws;
    state.counters["software"] = software ? 1 : 0;
    state.SetLabel(world.System<engine::QualitySettings>()->Level().name);
}
BENCHMARK(BM_RenderMission5)
    ->DenseRange(0, 2)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
