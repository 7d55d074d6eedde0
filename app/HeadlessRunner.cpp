/*
 * Reads the scenario script, if one is named, before any system starts, so a malformed one costs
 * no start-up. It then builds a Host, fills its world through `build` or by booting scene 0, and
 * hands the world to one driver: the script, a bot or a plain frame loop. The driver's result is
 * the exit code, and the Host lives until the driver has returned.
 */
#include "app/HeadlessRunner.h"

#include <cstdlib>
#include <iostream>

#include "app/AutoplayBot.h"
#include "app/CampaignBot.h"
#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/StoryBot.h"
#include "app/SurvivalBot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

int RunHeadless(const AppOptions& options, const std::function<void(engine::World&)>& build) {
    std::optional<ScenarioScript> script;
    if (!options.scriptPath.empty()) {
        std::string error;
        script = ScenarioScript::Load(options.scriptPath, error);
        if (!script) {
            std::cout << options.scriptPath << ": " << error << std::endl;
            return ScenarioRunner::kMalformed;
        }
    }

    // Headless, audio mixes on the loopback output and no sound device is opened: OpenAL
    // need not probe the system's sound servers, which takes several milliseconds of the
    // start. A setting of the user's own stands.
    setenv("ALSOFT_DRIVERS", "null", 0);
    // The Host's constructor adds the audio system, so the variable above has to be set by now.
    Host host(HostOptionsFrom(options));
    engine::World& world = host.GetWorld();
    if (build) {
        build(world);
    } else {
        host.Boot();
    }

    if (script) {
        ScenarioRunner runner(world, options.dt, std::cout);
        return runner.Run(*script);
    }
    // The first match wins: a script goes before any bot, then story, campaign and survival; a bot
    // with none of these flags plays options.mission.
    if (options.bot && options.story) {
        StoryBot::Options bot;
        bot.frameTime = options.dt;
        return StoryBot::Run(world, bot, std::cout);
    }
    if (options.bot && options.campaign) {
        CampaignBot::Options bot;
        bot.frameTime = options.dt;
        return CampaignBot::Run(world, bot, std::cout);
    }
    if (options.bot && options.survival) {
        SurvivalBot::Options bot;
        bot.waves = options.waves;
        bot.frameTime = options.dt;
        return SurvivalBot::Run(world, bot, std::cout);
    }
    if (options.bot) {
        AutoplayBot::Options bot;
        bot.mission = options.mission;
        bot.frameTime = options.dt;
        return AutoplayBot::Run(world, bot, std::cout);
    }
    // A negative count stands for 600 frames, which is 10 s of game time at a dt of 1/60; 0 steps
    // no frame. A quit request ends the loop early, still with exit code 0.
    const int frames = options.frames < 0 ? 600 : options.frames;
    for (int i = 0; i < frames && !world.QuitRequested(); ++i) world.Step(options.dt);
    engine::Log::Info("headless run ended after {} frames, {:.2f} s of game time",
                      world.clock.FrameCount(), world.clock.GameTime());
    return 0;
}

}  // namespace app
