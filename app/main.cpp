// dunmorrow: the game. Window mode by default; --headless runs the same frame loop on a
// virtual clock with no window, for tests, benchmarks and the autoplay bot.
#include <CLI/CLI.hpp>

#include <cstdlib>

#include "app/AppOptions.h"
#include "app/HeadlessRunner.h"
#include "app/Sandbox.h"
#include "app/WindowRunner.h"
#include "engine/core/Log.h"
#include "game/core/Campaign.h"

int main(int argc, char** argv) {
    app::AppOptions options;
    CLI::App cli{"Dunmorrow: a first-person shooter for Android phones"};
    cli.add_flag("--headless", options.headless, "Run without a window on a virtual clock");
    cli.add_option("--frames", options.frames, "Stop after this many frames");
    cli.add_option("--dt", options.dt, "Frame time in seconds for headless and screenshot runs")
        ->check(CLI::PositiveNumber);
    cli.add_option("--seed", options.seed, "Seed of the random source");
    cli.add_option("--store", options.storePath,
                   "Progress store file (default: the user's data folder)");
    cli.add_option("--screenshot", options.screenshotPath,
                   "Write a PNG of the last frame and exit");
    cli.add_option("--script", options.scriptPath, "Run a scenario script (with --headless)");
    cli.add_flag("--sandbox", options.sandbox, "Open the test range");
    cli.add_flag("--bot", options.bot, "Let the autoplay bot play");
    cli.add_option("--mission", options.mission, "Mission for the bot")
        ->check(CLI::Range(1, game::Campaign::kMissionCount));
    cli.add_option("--width", options.width, "Window width");
    cli.add_option("--height", options.height, "Window height");
    cli.add_flag("--fullscreen", options.fullscreen, "Full screen");
    cli.add_flag("--quiet", options.quiet, "Log warnings and errors only");
    CLI11_PARSE(cli, argc, argv);
    options.seedGiven = cli.count("--seed") > 0;

    engine::Log::Configure(options.quiet);
    if (options.sandbox) return app::Sandbox::Run(options);
    if (options.headless) {
        if (!options.screenshotPath.empty())
            engine::Log::Warn("--screenshot needs a window; ignored");
        return app::RunHeadless(options);
    }
    return app::RunWindow(options);
}
