#pragma once
// Host: builds a World with every runtime system in the order the frame needs, for the
// window, headless runs and tests alike. The renderer, when there is one, is added last so
// it draws what the other systems prepared in the same frame.
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Overlay.h"

namespace engine {
class Window;
}

namespace app {

struct HostOptions {
    std::string storePath;  // empty: in memory only (tests); the app passes a real file
    bool seedGiven = false;
    unsigned long long seed = 0;
    // Where made sound clips are kept between runs; empty: nowhere (tests).
    std::string clipCacheFolder = {};
    // The screen's safe area; the platform reports none through SDL2, so only --safe-area
    // sets it.
    engine::Overlay::Insets safeArea = {};
    // Graphics quality level by name; empty: chosen by the renderer (see Host).
    std::string quality = {};
};

// The game's own run: the given store file, else the user's data folder; the clip cache in
// the user's cache folder.
HostOptions HostOptionsFrom(const AppOptions& app);
// $DUNMORROW_CACHE, else $XDG_CACHE_HOME/dunmorrow/clips, else ~/.cache/dunmorrow/clips;
// empty when there is no home.
std::string DefaultClipCacheFolder();

class Host {
public:
    // Headless: no window; every system keeps its state.
    explicit Host(const HostOptions& options);
    // The quality level a renderer starts at: High on a GPU; on a software renderer the
    // highest level that holds 30 frames a second in mission 5 at 1280 x 720 there.
    static constexpr const char* kGpuQuality = "High";
    static constexpr const char* kSoftwareQuality = "Low";

    // Window mode: the renderer draws into `window`, at the quality level the options name
    // or else the one for its kind of renderer.
    Host(const HostOptions& options, std::unique_ptr<engine::Window> window);
    ~Host();

    engine::World& GetWorld() { return *world_; }
    // False when the renderer could not start.
    bool Ready() const { return ready_; }

    // Registers the game's scenes and templates, sets the sound clips to be made ahead on a
    // worker after the first frame and loads scene 0, as the app starts. False (and an error) when
    // there is no scene 0.
    bool Boot();
    static bool Boot(engine::World& world);

    // Adds every system but the renderer to a world made elsewhere (a test's TestWorld).
    // Headless, audio mixes on the frame clock into a loopback device.
    // `store` tunes the settings store (tests wait less for locks).
    static void AddSystems(engine::World& world, const HostOptions& options, bool headless = true,
                           const engine::SettingsStore::Options& store = {});

private:
    std::unique_ptr<engine::World> world_;
    bool ready_ = true;
};

}  // namespace app
