#pragma once
// AppOptions: what the command line asked for.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct AppOptions {
    bool headless = false;
    int frames = -1;  // -1: not given (headless: 600 frames; a window: until quit)
    float dt = 1.0f / 60.0f;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string storePath;  // empty: the default place
    std::string screenshotPath;
    std::string scriptPath;
    bool sandbox = false;
    bool bot = false;
    int mission = 1;
    bool survival = false;  // the bot plays survival instead of a mission
    int waves = 10;         // survival: the bot stops once this many waves have ended
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool quiet = false;
};

}  // namespace app
