#include "app/Host.h"

#include <cstdlib>
#include "app/CameraPointerRaycaster.h"

#include "content/audio/SoundRecipes.h"
#include "content/catalog/Catalog.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipCache.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/ShareBridge.h"
#include "engine/render/Overlay.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiNavigator.h"
#include "engine/ui/UiSystem.h"

namespace app {

HostOptions HostOptionsFrom(const AppOptions& app) {
    return HostOptions{app.storePath.empty() ? engine::SettingsStore::DefaultPath() : app.storePath,
                       app.seedGiven,
                       app.seed,
                       DefaultClipCacheFolder(),
                       {app.safeArea[0], app.safeArea[1], app.safeArea[2], app.safeArea[3]},
                       app.quality};
}

std::string DefaultClipCacheFolder() {
    if (const char* folder = std::getenv("DUNMORROW_CACHE"); folder && *folder) return folder;
    // A relative XDG_CACHE_HOME is invalid and to be ignored.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        return std::string(cache) + "/dunmorrow/clips";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.cache/dunmorrow/clips";
    return {};
}

Host::Host(const HostOptions& options) : world_(std::make_unique<engine::World>()) {
    AddSystems(*world_, options);
}

Host::Host(const HostOptions& options, std::unique_ptr<engine::Window> window)
    : world_(std::make_unique<engine::World>()) {
    AddSystems(*world_, options, false);
    const bool software = window && window->SoftwareRenderer();
    engine::Renderer& renderer = world_->AddSystem<engine::Renderer>(std::move(window));
    ready_ = renderer.Ready();
    auto* quality = world_->System<engine::QualitySettings>();
    if (!options.quality.empty() && quality->SetLevel(options.quality)) return;
    quality->SetLevel(std::string_view(software ? kSoftwareQuality : kGpuQuality));
    engine::Log::Info("graphics quality {} for a {} renderer", quality->Level().name,
                      software ? "software" : "hardware");
}

Host::~Host() {
    world_->Shutdown();
}

bool Host::Boot() {
    return Boot(*world_);
}

bool Host::Boot(engine::World& world) {
    content::Catalog::RegisterAll(world);
    // Nothing is made before the first frame but what it plays; the rest after it, on the
    // clip library's worker.
    if (auto* audio = world.System<engine::AudioSystem>()) audio->MakeClipsAheadAfterFrame();
    return world.LoadSceneNow(0);
}

void Host::AddSystems(engine::World& world, const HostOptions& options, bool headless,
                      const engine::SettingsStore::Options& store) {
    if (options.seedGiven) world.random.Seed(options.seed);
    world.AddSystem<engine::SettingsStore>(options.storePath, store);
    world.AddSystem<engine::Application>(world);
    world.AddSystem<engine::ShareBridge>();
    // The overlay clears its queue first; input routes pointers to the interface before
    // any hook runs; the interface queues its widgets during the render phase.
    world.AddSystem<engine::Overlay>().SetSafeAreaInsets(options.safeArea);
    auto& input = world.AddSystem<engine::Input>();
    input.SetPointerRaycaster(std::make_unique<CameraPointerRaycaster>());
    // A window opens the pads and the gyroscope; headless runs and tests open what they use.
    if (!headless) input.EnableDevices();
    world.AddSystem<engine::UiSystem>();
    world.AddSystem<engine::UiNavigator>();  // after the pads are polled and pointers routed
    world.AddSystem<engine::PhysicsWorld>();
    world.AddSystem<engine::NavWorld>();
    world.AddSystem<engine::ParticleSystem>();
    world.AddSystem<engine::RenderSettings>();
    world.AddSystem<engine::QualitySettings>();

    engine::AudioSystem::Options audio;
    audio.output = headless ? engine::AudioOutput::Loopback : engine::AudioOutput::Device;
    auto& sound = world.AddSystem<engine::AudioSystem>(audio);
    // Clips come from the game's recipes, read from the clip cache when it holds them.
    sound.Clips().SetRecipes(std::make_shared<content::SoundRecipes>(options.seed));
    if (!options.clipCacheFolder.empty())
        sound.Clips().SetCache(std::make_shared<engine::ClipCache>(options.clipCacheFolder));
    // Nothing is heard while the app is out of sight; the game's own pause is the HUD's.
    world.System<engine::Application>()->AddLifecycleListener([&world](engine::AppEvent event) {
        if (auto* audio = world.System<engine::AudioSystem>())
            audio->SetMuted(event == engine::AppEvent::FocusLost ||
                            event == engine::AppEvent::WillEnterBackground);
    });
}

}  // namespace app
