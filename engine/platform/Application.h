#pragma once
// Application: the services of the app as a whole: quit, open an address in the system's
// browser or store app, the application identifier and the build settings. Game code
// finds it with GetWorld().System<Application>(). Window mode sets the platform's
// address opener (SDL_OpenURL on the desktop, an intent on Android) and calls
// OnFocusLost when the app goes to the background, which flushes the settings store.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"
#include "engine/platform/BuildSettings.h"

namespace engine {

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

private:
    World& world_;
    BuildSettings settings_;
    UrlOpener opener_;
};

}  // namespace engine
