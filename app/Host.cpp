#include "app/Host.h"

#include "app/CameraPointerRaycaster.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundSynth.h"
#include "content/catalog/Catalog.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Overlay.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UiSystem.h"

namespace app {

Host::Host(const HostOptions& options) : world_(std::make_unique<engine::World>()) {
    AddSystems(*world_, options);
    StartGame(*world_);
}

Host::Host(const HostOptions& options, std::unique_ptr<engine::Window> window)
    : world_(std::make_unique<engine::World>()) {
    AddSystems(*world_, options, false);
    engine::Renderer& renderer = world_->AddSystem<engine::Renderer>(std::move(window));
    ready_ = renderer.Ready();
    if (ready_) StartGame(*world_);
}

bool Host::StartGame(engine::World& world) {
    content::Catalog::RegisterAll(world);
    return world.LoadSceneNow(0);
}

Host::~Host() { world_->Shutdown(); }

void Host::AddSystems(engine::World& world, const HostOptions& options, bool headless) {
    if (options.seedGiven) world.random.Seed(options.seed);
    // The overlay clears its queue first; input routes pointers to the interface before
    // any hook runs; the interface queues its widgets during the render phase.
    world.AddSystem<engine::Overlay>();
    auto& input = world.AddSystem<engine::Input>();
    input.SetPointerRaycaster(std::make_unique<CameraPointerRaycaster>());
    world.AddSystem<engine::UiSystem>();
    world.AddSystem<engine::PhysicsWorld>();
    world.AddSystem<engine::RenderSettings>();
    world.AddSystem<engine::QualitySettings>();
    // The store commits at the end of each frame, after every hook of the frame wrote.
    std::string storePath = options.storePath.empty() ? engine::SettingsStore::DefaultPath()
                                                      : options.storePath;
    world.AddSystem<engine::SettingsStore>(options.memoryStore ? std::string() : storePath);
    world.AddSystem<engine::Application>(world);

    engine::AudioSystem::Options audio;
    audio.output = headless ? engine::AudioOutput::Loopback : engine::AudioOutput::Device;
    auto& sound = world.AddSystem<engine::AudioSystem>(audio);
    // Clips are synthesised the first time something plays them.
    sound.Clips().SetMaker([synth = engine::SoundSynth(options.seed)](std::string_view name) {
        return synth.Make(name);
    });
}

}  // namespace app
