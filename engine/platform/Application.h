#pragma once
// Application: the services of the app as a whole: quit, open an address in the system's
// browser or store app, the application identifier and the build settings. Game code
// finds it with GetWorld().System<Application>(). Window mode sets the platform's
// address opener (SDL_OpenURL on the desktop, an intent on Android).
//
// The life cycle: window mode hands it every SDL event (HandleSdlEvent); the window losing
// focus and the app about to go to the background, and coming back, reach the listeners
// at once, between frames (a phone may kill a backgrounded app before another frame).
// Leaving the foreground flushes the settings store after the listeners ran, so what they
// wrote is on disk too.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/BuildSettings.h"

union SDL_Event;

namespace engine {

enum class AppEvent { FocusLost, FocusGained, WillEnterBackground, DidEnterForeground };

class Application : public EngineSystem {
public:
    using UrlOpener = std::function<void(const std::string& url)>;

    explicit Application(World& world, BuildSettings settings = {});

    // Asks the World to stop after this frame.
    void Quit();
    // Quits through the world's Application, or asks the world itself where it has none
    // (a test world).
    static void Quit(World& world);
    // Logs the address and hands it to the platform's opener. Only http, https and market
    // addresses are opened; anything else (file:, javascript:, intent:...) is refused
    // with a warning. Returns whether it was handed on.
    bool OpenUrl(std::string url);
    void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    const std::string& Identifier() const { return settings_.applicationId; }
    const BuildSettings& Settings() const { return settings_; }
    // The store page of the application `applicationId`.
    std::string StorePageUrl(std::string_view applicationId) const;

    // The app went to the background and may be killed without another frame.
    void OnFocusLost();

    // --- life cycle ---
    using LifecycleListener = std::function<void(AppEvent)>;
    // Returns an id for RemoveLifecycleListener. A listener may remove itself, or others,
    // while it is called.
    int AddLifecycleListener(LifecycleListener listener);
    void RemoveLifecycleListener(int id);
    // Window focus lost and gained, the app entering the background and the foreground;
    // other events are ignored.
    void HandleSdlEvent(const SDL_Event& event);
    // Tells the listeners; leaving (focus lost, background) then flushes the store.
    void Notify(AppEvent event);
    // False from a loss of focus or a trip to the background until the app is back.
    bool InForeground() const { return inForeground_; }

private:
    World& world_;
    BuildSettings settings_;
    UrlOpener opener_;
    std::vector<std::pair<int, LifecycleListener>> listeners_;
    int nextListener_ = 1;
    bool inForeground_ = true;
};

}  // namespace engine
