// frame_cost_probe: the program tools/frame-cost runs under callgrind. It plays a mission
// held steady (SteadyFight: the autoplay pilot at the controls, the player kept alive) and
// instruments only the frames asked for, so the profile holds nothing but steady frames. Without
// valgrind it just plays them. The fight's state at the end goes to standard output as one line of
// key=value pairs; the log goes to standard error.
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>
#include <valgrind/callgrind.h>
#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

#include "app/Host.h"
#include "app/SteadyFight.h"
#include "engine/core/World.h"
#include "engine/render/Window.h"

int main(int argc, char** argv) {
    int mission = 5, from = 60, to = 660, props = 1, width = 0, height = 0;
    unsigned long long seed = 1;
    CLI::App cli{"Plays the steady frames of a mission for callgrind"};
    cli.add_option("--mission", mission, "Mission (1-20)")->check(CLI::Range(1, 20));
    cli.add_option("--from", from, "First frame measured, counted from the mission's load")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--to", to, "Frame after the last one measured")->check(CLI::PositiveNumber);
    cli.add_option("--props", props, "Copies of the level's props (the extra ones out of view)")
        ->check(CLI::Range(1, 16));
    cli.add_option("--seed", seed, "Seed of the random source");
    cli.add_option("--window", width, "Draw into a window this wide (16:9 unless --height)");
    cli.add_option("--height", height, "Window height");
    CLI11_PARSE(cli, argc, argv);
    if (to <= from) {
        std::cerr << "--to must be after --from\n";
        return 2;
    }

    auto logger = spdlog::stderr_logger_mt("dunmorrow");
    logger->set_pattern("[%l] %v");
    logger->set_level(spdlog::level::warn);
    spdlog::set_default_logger(logger);

    app::HostOptions hostOptions;
    hostOptions.seedGiven = true;
    hostOptions.seed = seed;
    std::unique_ptr<app::Host> host;
    if (width > 0) {
        engine::WindowOptions window;
        window.width = width;
        window.height = height > 0 ? height : width * 9 / 16;
        window.vsync = false;
        auto opened = engine::Window::Open(window);
        if (!opened) return 3;
        host = std::make_unique<app::Host>(hostOptions, std::move(opened));
        if (!host->Ready()) return 3;
    } else {
        host = std::make_unique<app::Host>(hostOptions);
    }
    engine::World& world = host->GetWorld();
    if (!host->Boot()) return 3;
    app::SteadyFight fight(world, {.mission = mission, .propCopies = props});

    constexpr float kFrame = 1.0f / 60.0f;
    for (int frame = 0; frame < to; ++frame) {
        if (frame == from) CALLGRIND_START_INSTRUMENTATION;
        fight.Step(kFrame);
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    const app::SteadyFight::Status s = fight.Read();
    std::cout << "frames=" << (to - from) << " player_alive=" << s.playerAlive
              << " soldiers=" << s.soldiers << " soldiers_alive=" << s.soldiersAlive
              << " soldier_shots=" << s.soldierShots << " player_shots=" << s.playerShots
              << " objects=" << world.ObjectCount() << std::endl;
    return 0;
}
