/*
 * Adds a renderer with a real window to a running GameSession and reads its frames back as images.
 * Open hands the window to the renderer, which lives in the session's world, so a GameWindow holds
 * references only and must not outlive its session. Capture steps the game one frame each time it
 * is called.
 */
#include "tests/game/support/GameWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiQuery.h"
#include "tests/game/support/GameSession.h"

namespace game_test {

std::unique_ptr<GameWindow> GameWindow::Open(GameSession& game, glm::ivec2 size) {
    engine::WindowOptions options;
    options.vsync = false;
    options.width = size.x;
    options.height = size.y;
    std::unique_ptr<engine::Window> window = engine::Window::Open(options);
    if (!window) return nullptr;
    auto& renderer = game.World().AddSystem<engine::Renderer>(std::move(window));
    EXPECT_TRUE(renderer.Ready());
    if (!renderer.Ready()) return nullptr;
    return std::unique_ptr<GameWindow>(new GameWindow(game, renderer));
}

engine::Image GameWindow::Capture() {
    // The request goes in before the step, because the picture is taken while that frame is drawn.
    renderer_.RequestCapture();
    game_.Frames(1);
    std::optional<engine::Image> shot = renderer_.TakeCapture();
    EXPECT_TRUE(shot);
    return shot ? *shot : engine::Image();
}

engine::UiRect GameWindow::RectOf(std::string_view name) {
    std::vector<engine::SceneObject*> found = engine::UiQuery::Objects(game_.World(), name);
    EXPECT_EQ(found.size(), 1u) << name;
    // The EXPECT above does not stop the test, so an empty result needs its own way out before
    // front().
    if (found.empty()) return {};
    return found.front()->GetComponent<engine::RectTransform>()->ScreenRect();
}

glm::vec3 GameWindow::At(const engine::Image& image, int x, int yFromBottom) {
    // Image rows run from the top: in a picture 720 high, yFromBottom 0 reads row 719.
    return glm::vec3(image.At(x, image.Height() - 1 - yFromBottom)) / 255.0f;
}

void GameWindow::Keep(const engine::Image& image, const char* folderVariable,
                      const std::string& name) {
    if (const char* folder = std::getenv(folderVariable))
        engine::ImageFile::SavePng(image, std::string(folder) + "/" + name + ".png");
}

}  // namespace game_test
