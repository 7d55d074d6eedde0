/*
 * Opens a window, gives it to a host, fills the world with a scene and then lets one driver run
 * the frames. A scenario script comes first, then the story, survival and mission bots, and
 * otherwise the loop at the end, which also serves screenshot runs. The first driver that applies
 * returns its own result as the exit code, so the order of the blocks decides which option wins.
 * Scripts and bots step the world themselves and never reach that loop.
 */
#include "app/WindowRunner.h"

#include <SDL2/SDL.h>

#include <iostream>
#include <memory>
#include <optional>

#include "app/AutoplayBot.h"
#include "app/DemoScene.h"
#include "app/FrameStatsLabel.h"
#include "app/Host.h"
#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "app/SdlEvents.h"
#include "app/StoryBot.h"
#include "app/SurvivalBot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Overlay.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace app {

namespace {

constexpr int kDefaultScreenshotFrame = 10;

// Shared by the frame loop and the bots' beforeFrame callbacks, so a closed window ends each of
// them by the same answer, false.
bool PollEvents(engine::World& world) {
    return SdlEvents::Poll(world);
}

}  // namespace

int RunWindow(const AppOptions& options, const std::function<void(engine::World&)>& build) {
    const bool screenshot = !options.screenshotPath.empty();
    engine::WindowOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.vsync = !screenshot;  // a screenshot run goes as fast as it can
    std::unique_ptr<engine::Window> window = engine::Window::Open(windowOptions);
    if (!window) {
        engine::Log::Error("no window could be opened; try --headless");
        return 1;
    }

    // The window moves into the host here, so the local pointer must not be used afterwards.
    Host host(HostOptionsFrom(options), std::move(window));
    if (!host.Ready()) return 1;
    engine::World& world = host.GetWorld();
    // Dereferenced unchecked, so it has to stay below the Ready test.
    engine::Renderer& renderer = *world.System<engine::Renderer>();

    if (auto* application = world.System<engine::Application>()) {
        application->SetUrlOpener([](const std::string& url) { SDL_OpenURL(url.c_str()); });
    }
    // Until the game's scenes exist, the window shows the demo scene.
    if (build) {
        build(world);
    } else if (!host.Boot()) {
        // Reached only without a builder and when Boot returns false; with a builder, Boot is not
        // called at all.
        DemoScene::Build(world);
    }

    if (options.stats) {
        engine::SceneObject& stats = world.CreateObject("Frame Stats");
        // Keeps the label alive when a menu or mission loads another scene.
        world.DontDestroyOnLoad(&stats);
        stats.AddComponent<FrameStatsLabel>();
    }

    // A scenario in a window: fixed frame steps, and its screenshot command works.
    if (!options.scriptPath.empty()) {
        std::string error;
        std::optional<ScenarioScript> script = ScenarioScript::Load(options.scriptPath, error);
        if (!script) {
            std::cout << options.scriptPath << ": " << error << std::endl;
            return ScenarioRunner::kMalformed;
        }
        ScenarioRunner runner(world, options.dt, std::cout);
        runner.SetScreenshotWriter([&](const std::string& path) {
            // The capture is asked for before the step that draws it and taken after. Each
            // screenshot therefore moves the scenario's world on by one frame of options.dt.
            renderer.RequestCapture();
            world.Step(options.dt);
            std::optional<engine::Image> image = renderer.TakeCapture();
            return image && engine::ImageFile::SavePng(*image, path);
        });
        return runner.Run(*script);
    }

    // The bot in a window: it steps the frames itself, the window shows them and stays
    // responsive, and closing it ends the run.
    if (options.bot && screenshot)
        engine::Log::Warn("--bot does not play in a screenshot run; ignored");
    // Tested before survival, so story wins when both are set; the plain bot takes what is left.
    if (options.bot && options.story && !screenshot) {
        StoryBot::Options bot;
        bot.frameTime = options.dt;
        bot.beforeFrame = [&world] { return PollEvents(world); };
        return StoryBot::Run(world, bot, std::cout);
    }
    if (options.bot && options.survival && !screenshot) {
        SurvivalBot::Options bot;
        bot.waves = options.waves;
        bot.frameTime = options.dt;
        bot.beforeFrame = [&world] { return PollEvents(world); };
        return SurvivalBot::Run(world, bot, std::cout);
    }
    if (options.bot && !screenshot) {
        AutoplayBot::Options bot;
        bot.mission = options.mission;
        bot.frameTime = options.dt;
        bot.beforeFrame = [&world] { return PollEvents(world); };
        return AutoplayBot::Run(world, bot, std::cout);
    }

    // Zero or a negative count falls back to the default; 25 captures the 25th frame.
    const int captureFrame = options.frames > 0 ? options.frames : kDefaultScreenshotFrame;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int frame = 0;
    int exitCode = 0;
    while (!world.QuitRequested()) {
        if (!PollEvents(world)) break;
        // Screenshot runs keep this fixed step, so the captured frame does not depend on the
        // machine's speed.
        float dt = options.dt;
        if (!screenshot) {
            // Real time since the last frame; the first frame takes the nominal step.
            const Uint64 now = SDL_GetPerformanceCounter();
            if (frame > 0)
                dt = static_cast<float>(static_cast<double>(now - last) / ticksPerSecond);
            last = now;
        }
        // Counted before the step, so frames are numbered from 1 and the request and the pick-up
        // around Step see the same number.
        ++frame;
        if (screenshot && frame == captureFrame) renderer.RequestCapture();
        world.Step(dt);
        if (screenshot && frame == captureFrame) {
            std::optional<engine::Image> image = renderer.TakeCapture();
            if (!image || !engine::ImageFile::SavePng(*image, options.screenshotPath)) {
                engine::Log::Error("screenshot of frame {} not written", frame);
                exitCode = 1;
            } else {
                engine::Log::Info("screenshot of frame {} ({}x{}) written to {}", frame,
                                  image->Width(), image->Height(), options.screenshotPath);
            }
            // Leaves the loop whether or not the file was written; only the exit code differs.
            break;
        }
        // A negative count runs until the window closes or the game quits; 300 stops after 300
        // frames, and 0 still shows one, since the test follows the step.
        if (!screenshot && options.frames >= 0 && frame >= options.frames) break;
    }
    engine::Log::Info("window run ended after {} frames, {:.2f} s of game time",
                      world.clock.FrameCount(), world.clock.GameTime());
    return exitCode;
}

}  // namespace app
