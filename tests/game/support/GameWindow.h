#pragma once
// GameWindow: a session's game drawn in a window, as a phone shows it (Xvfb, or SDL's
// offscreen driver without a display), for the tests that read the picture back.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/Image.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace game_test {

class GameSession;

class GameWindow {
public:
    // nullptr when no driver gives a GL context here (the caller skips).
    static std::unique_ptr<GameWindow> Open(GameSession& game, glm::ivec2 size = {1280, 720});

    // The picture of the next frame.
    engine::Image Capture();
    // Where the one UI object of that name is drawn, in pixels from the bottom left.
    engine::UiRect RectOf(std::string_view name);
    // The pixel's colour, 0-1, counted from the bottom left.
    static glm::vec3 At(const engine::Image& image, int x, int yFromBottom);
    // Saved as folder/name.png when the environment variable names a folder.
    static void Keep(const engine::Image& image, const char* folderVariable,
                     const std::string& name);

private:
    GameWindow(GameSession& game, engine::Renderer& renderer) : game_(game), renderer_(renderer) {}
    GameSession& game_;
    engine::Renderer& renderer_;
};

}  // namespace game_test
