/*
 * Connects the app to the system around it: SDL's focus and background events come in, addresses
 * to open go out through the platform's opener, and a quit request goes to the World. An event
 * passes from HandleSdlEvent to Notify, which sets the foreground flag, then calls the listeners,
 * then flushes the settings store when the app is leaving.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/SettingsStore.h"

namespace engine {

namespace {

// The scheme of `url` in lower case, or empty when it has none.
std::string SchemeOf(std::string_view url) {
    // Example: "Market:x" gives "market", while ":x" and text without a colon give an empty
    // string.
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        // The character functions are undefined for a negative char, which a byte of UTF-8 text
        // can be.
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        scheme += static_cast<char>(std::tolower(u));
    }
    return scheme;
}

}  // namespace

Application::Application(World& world, BuildSettings settings)
    : world_(world), settings_(std::move(settings)) {}

void Application::Quit() {
    Log::Info("quit requested");
    world_.RequestQuit();
}

void Application::Quit(World& world) {
    if (auto* app = world.System<Application>()) {
        app->Quit();
    } else {
        world.RequestQuit();
    }
}

bool Application::OpenUrl(std::string url) {
    static constexpr std::array<std::string_view, 3> kAllowed{"http", "https", "market"};
    const std::string scheme = SchemeOf(url);
    const bool control = std::any_of(url.begin(), url.end(), [](char c) {
        return std::iscntrl(static_cast<unsigned char>(c)) != 0;
    });
    // An address without a scheme gives an empty one, which is not in the list, so it is refused
    // too.
    if (control || std::find(kAllowed.begin(), kAllowed.end(), scheme) == kAllowed.end()) {
        Log::Warn("open url refused (only http, https and market addresses): '{}'", url);
        return false;
    }
    Log::Info("open url: {}", url);
    // With no opener set, an accepted address is only logged and the result is still true.
    if (opener_) opener_(url);
    return true;
}

std::string Application::StorePageUrl(std::string_view applicationId) const {
    return settings_.storeDetailsAddress + std::string(applicationId);
}

void Application::OnFocusLost() {
    // Flush blocks this thread until the writer thread has made its attempt.
    if (auto* store = world_.System<SettingsStore>()) store->Flush();
}

int Application::AddLifecycleListener(LifecycleListener listener) {
    // Ids count up and are not handed out again, so an old id cannot remove a later listener.
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Application::RemoveLifecycleListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Application::HandleSdlEvent(const SDL_Event& event) {
    if (event.type == SDL_WINDOWEVENT) {
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Notify(AppEvent::FocusLost);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Notify(AppEvent::FocusGained);
    } else if (event.type == SDL_APP_WILLENTERBACKGROUND) {
        Notify(AppEvent::WillEnterBackground);
    } else if (event.type == SDL_APP_DIDENTERFOREGROUND) {
        Notify(AppEvent::DidEnterForeground);
    }
}

void Application::Notify(AppEvent event) {
    const bool leaving = event == AppEvent::FocusLost || event == AppEvent::WillEnterBackground;
    // Set before the listeners run, so InForeground() already gives the new state inside them.
    inForeground_ = !leaving;
    Log::Info("app: {}", event == AppEvent::FocusLost             ? "focus lost"
                         : event == AppEvent::FocusGained         ? "focus gained"
                         : event == AppEvent::WillEnterBackground ? "entering the background"
                                                                  : "back in the foreground");
    // By id, on a copy: a listener may add or remove listeners (its own component hidden).
    std::vector<int> ids;
    // A listener added during this round is not in the list and first hears the next event.
    for (const auto& [id, listener] : listeners_) ids.push_back(id);
    for (int id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(),
                               [id](const auto& entry) { return entry.first == id; });
        if (it == listeners_.end()) continue;
        // Called through a copy, because a listener that removes itself destroys the stored
        // function while it runs.
        LifecycleListener listener = it->second;
        listener(event);
    }
    if (leaving) OnFocusLost();
}

}  // namespace engine
