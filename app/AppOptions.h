#pragma once
// AppOptions: what the command line asked for.
#include <cstdint>
#include <optional>
#include <string>

#include "framework/ads/HouseAdsService.h"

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
    bool campaign = false;  // the bot plays the whole campaign, mission after mission
    bool survival = false;  // the bot plays survival instead of a mission
    int waves = 10;         // survival: the bot stops once this many waves have ended
    bool story = false;     // the bot plays the story scene instead of a mission
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // Insets of the screen's safe area in pixels (left, top, right, bottom), for testing a
    // notch on a desktop.
    float safeArea[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool quiet = false;
    bool stats = false;   // frame rate, draw calls and triangles on screen and in the log
    std::string quality;  // graphics quality level by name; empty: chosen by the renderer
    // How the house advertising service behaves: videos ready (the default), none, or
    // every video failing or skippable.
    framework::HouseAdsService::Mode ads = framework::HouseAdsService::Mode::Ready;
    bool fps = false;  // the frame time overlay in the corner
};

}  // namespace app
