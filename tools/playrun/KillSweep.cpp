// kill_sweep N [SEED]: the store under N kills at random moments of real play. A child
// process plays as the autoplay bot does (the menus, the armory buying guns, the newest
// open mission of chapter 1, the clear screen paying), starting the game again after each
// mission; the sweep kills it with SIGKILL after a random delay, then audits the file
// (StoreAudit): sound, and its cash, guns and unlocks agreeing. A store that has cleared
// chapter 1 is started afresh. Prints the counts; exits 1 if any file was damaged or
// inconsistent.
#include <signal.h>
#include <spdlog/spdlog.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "app/AutoplayBot.h"
#include "app/Host.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "game/core/Constants.h"
#include "game/core/ProgressKeys.h"
#include "tools/playrun/StoreAudit.h"

namespace {

constexpr int kLastMission = 5;    // chapter 1: the bot clears it without the later content
constexpr int kMaxDelayMs = 2500;  // a game start, the menus, a mission and its end

// The child: plays until it is killed.
[[noreturn]] void Play(const std::string& path, unsigned long long seed, int buys) {
    spdlog::set_level(spdlog::level::off);
    std::ostream nowhere(nullptr);
    for (;;) {
        game::Constants::ResetForNewRun();
        app::HostOptions options;
        options.storePath = path;
        options.seedGiven = true;
        options.seed = seed++;
        app::Host host(options);
        host.Boot();
        engine::World& world = host.GetWorld();
        const int next =
            world.System<engine::SettingsStore>()->GetInt(game::ProgressKeys::UnlockedLevels) + 1;
        if (next > kLastMission) {
            for (;;) world.Step(1.0f / 60.0f);  // nothing more to play: idle in the menu
        }
        app::AutoplayBot::Options bot;
        bot.mission = next;
        bot.armoryBuys = buys;
        app::AutoplayBot::Run(world, bot, nowhere);
    }
}

void RemoveStore(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-lock"})
        std::filesystem::remove(path + suffix, ec);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: kill_sweep N [SEED]\n";
        return 2;
    }
    const int kills = std::max(0, std::atoi(argv[1]));
    const unsigned long long seed =
        argc > 2 ? std::strtoull(argv[2], nullptr, 10)
                 : static_cast<unsigned long long>(
                       std::chrono::steady_clock::now().time_since_epoch().count());
    std::string folder =
        (std::filesystem::temp_directory_path() / "dunmorrow-sweep-XXXXXX").string();
    if (!mkdtemp(folder.data())) return 2;
    const std::string path = folder + "/progress.db";
    std::mt19937_64 random(seed);
    std::cout << "kill-sweep: " << kills << " kills, seed " << seed << ", store " << path
              << std::endl;

    int corrupt = 0, inconsistent = 0, fresh = 0, cleared = 0, bought = 0;
    tools::StoreAudit::Result last;  // the previous audit, for what was played since
    const auto started = std::chrono::steady_clock::now();
    for (int k = 1; k <= kills; ++k) {
        const int buys = static_cast<int>(random() % 4);
        const unsigned long long childSeed = random();
        const auto delay = std::chrono::milliseconds(random() % kMaxDelayMs);
        std::cout.flush();
        const pid_t child = fork();
        if (child < 0) return 2;
        if (child == 0) Play(path, childSeed, buys);
        std::this_thread::sleep_for(delay);
        kill(child, SIGKILL);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }

        const tools::StoreAudit::Result audit = tools::StoreAudit::Check(path);
        if (!audit.sound || !audit.consistent) {
            (audit.sound ? inconsistent : corrupt)++;
            const std::string kept = folder + "/bad-" + std::to_string(k) + ".db";
            std::error_code ec;
            std::filesystem::copy_file(path, kept, ec);
            std::cout << "kill " << k << " (after " << delay.count()
                      << " ms): " << (audit.sound ? "inconsistent" : "damaged") << ": " << audit.why
                      << "; kept as " << kept << std::endl;
            RemoveStore(path);
            last = {};
            continue;
        }
        cleared += std::max(0, audit.cleared - last.cleared);
        bought += std::max(0, audit.gunsBought - last.gunsBought);
        last = audit;
        if (audit.cleared >= kLastMission) {
            RemoveStore(path);
            last = {};
            ++fresh;
        }
        if (k % 500 == 0 || k == kills) {
            const double minutes =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() /
                60.0;
            std::printf(
                "kill-sweep: %d kills, %d damaged, %d inconsistent; %d missions cleared, "
                "%d guns bought, %d chapters finished (%.1f min)\n",
                k, corrupt, inconsistent, cleared, bought, fresh, minutes);
            std::fflush(stdout);
        }
    }
    std::error_code ec;
    if (corrupt == 0 && inconsistent == 0) std::filesystem::remove_all(folder, ec);
    return corrupt == 0 && inconsistent == 0 ? 0 : 1;
}
