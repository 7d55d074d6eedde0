// soak MINUTES: the game played without a break in one process for MINUTES of real time:
// the autoplay bot through the menus into every mission in turn (each back to the main
// menu after its end), and a survival run of a few waves after every fifth mission when
// the build has the survival scene. The resident memory is sampled after every run; each minute
// prints a line, and the end the growth from the first minute's memory to the last. Exits 1 if a
// run could not start.
#include <spdlog/spdlog.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/AutoplayBot.h"
#include "app/Host.h"
#include "app/SurvivalBot.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/Constants.h"
#include "game/core/ProgressKeys.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kMissionTimeout = 240.0;  // game seconds: memory, not clearing, is the point
constexpr int kSurvivalWaves = 5;          // a survival run ends after so many waves

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Back to the main menu as its Menu buttons take the player there.
void ToMainMenu(engine::World& world) {
    world.LoadScene("MainMenu");
    for (int i = 0; i < 10; ++i) world.Step(kFrame);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: soak MINUTES\n";
        return 2;
    }
    const double minutes = std::max(0.0, std::atof(argv[1]));
    // The game logs some of its own steps at error level ("Current Level"): only fatal lines.
    spdlog::set_level(spdlog::level::critical);
    std::string folder =
        (std::filesystem::temp_directory_path() / "dunmorrow-soak-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 2;

    game::Constants::ResetForNewRun();
    app::HostOptions options;
    options.storePath = folder + "/progress.db";
    options.seedGiven = true;
    options.seed = 1;
    app::Host host(options);
    if (!host.Boot()) return 1;
    engine::World& world = host.GetWorld();
    world.System<engine::SettingsStore>()->SetInt(game::ProgressKeys::UnlockedLevels, 19);
    const bool survival = world.scenes.Find("Survival") != nullptr;
    std::cout << "soak: " << minutes << " min of missions"
              << (survival ? " and survival runs" : " (no survival scene in this build)")
              << ", resident " << static_cast<int>(ResidentMb()) << " MB at the start" << std::endl;

    std::ostream nowhere(nullptr);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(minutes * 60.0);
    int runs = 0, cleared = 0, failed = 0, timedOut = 0, survivalRuns = 0, minute = 0;
    double firstMinute = 0.0, lastMinute = 0.0, peak = 0.0;
    int mission = 0;
    while (Clock::now() < end) {
        mission = mission % 20 + 1;
        app::AutoplayBot::Options bot;
        bot.mission = mission;
        bot.timeoutSeconds = kMissionTimeout;
        switch (app::AutoplayBot::Run(world, bot, nowhere)) {
            case app::AutoplayBot::kCleared:
                ++cleared;
                break;
            case app::AutoplayBot::kFailed:
                ++failed;
                break;
            case app::AutoplayBot::kTimedOut:
                ++timedOut;
                break;
            case app::AutoplayBot::kLocked:
                std::cerr << "soak: mission " << mission << " locked\n";
                return 1;
        }
        ++runs;
        ToMainMenu(world);
        if (survival && runs % 5 == 0) {
            app::SurvivalBot::Options waves;
            waves.waves = kSurvivalWaves;
            app::SurvivalBot::Run(world, waves, nowhere);
            ++survivalRuns;
            ToMainMenu(world);
        }
        const double mb = ResidentMb();
        peak = std::max(peak, mb);
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        if (elapsed >= 60.0 * (minute + 1) || Clock::now() >= end) {
            ++minute;
            if (minute == 1) firstMinute = mb;
            lastMinute = mb;
            std::printf(
                "soak: minute %d: %d missions (%d cleared, %d failed, %d timed out), %d "
                "survival runs, resident %.1f MB\n",
                minute, runs, cleared, failed, timedOut, survivalRuns, mb);
            std::fflush(stdout);
        }
    }
    std::printf(
        "soak: %.0f min, %d missions, %d survival runs; resident %.1f MB after the first "
        "minute, %.1f MB at the end (%+.1f %%), peak %.1f MB\n",
        minutes, runs, survivalRuns, firstMinute, lastMinute,
        firstMinute > 0 ? 100.0 * (lastMinute - firstMinute) / firstMinute : 0.0, peak);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
