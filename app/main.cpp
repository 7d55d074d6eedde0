// dunmorrow: the game. Window mode by default; --headless runs the same frame loop on a
// virtual clock with no window, for tests, benchmarks and the autoplay bot.
#include <iostream>

#include "app/AppOptions.h"
#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/Sandbox.h"
#include "app/WindowRunner.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    app::AppOptions options;
    if (const int exit = app::CommandLine::Parse(argc, argv, options, std::cout, std::cerr);
        exit != app::CommandLine::kGoOn)
        return exit;

    engine::Log::Configure(options.quiet);
    if (options.sandbox) return app::Sandbox::Run(options);
    if (options.bot && options.campaign && !options.headless) {
        engine::Log::Warn("--bot --campaign plays headless; running it without a window");
        options.headless = true;
    }
    if (options.headless) {
        if (!options.screenshotPath.empty())
            engine::Log::Warn("--screenshot needs a window; ignored");
        return app::RunHeadless(options);
    }
    return app::RunWindow(options);
}
