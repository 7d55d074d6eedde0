// The game's screenshot mode end to end: under Xvfb when it is installed, and with no
// display at all (the window falls back to SDL's offscreen driver). The demo scene's badge
// must be at its place in its colour, the sky above the horizon, and the picture varied.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/DemoScene.h"
#include "engine/render/ImageFile.h"

namespace {

constexpr int kWidth = 640, kHeight = 360;

struct DisplaySetup {
    std::string name;
    std::string prefix;  // what the game binary runs under
};

std::vector<DisplaySetup> Setups() {
    std::vector<DisplaySetup> runs;
    if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
        runs.push_back({"xvfb", "xvfb-run -a "});
    }
    runs.push_back({"nodisplay", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "});
    return runs;
}

glm::vec4 At(const engine::Image& image, int x, int yFromBottom) {
    return glm::vec4(image.At(x, image.Height() - 1 - yFromBottom)) / 255.0f;
}

}  // namespace

TEST(Screenshot, WritesTheRequestedFrameWithSceneAndOverlayInPlace) {
    for (const DisplaySetup& run : Setups()) {
        SCOPED_TRACE(run.name);
        const std::filesystem::path path =
            std::filesystem::current_path() / ("screenshot-" + run.name + ".png");
        std::filesystem::remove(path);
        const std::string command = run.prefix + "'" DM_GAME_BINARY "' --quiet --frames 5" +
                                    " --width " + std::to_string(kWidth) + " --height " +
                                    std::to_string(kHeight) + " --screenshot '" + path.string() +
                                    "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::optional<engine::Image> shot = engine::ImageFile::Load(path.string());
        ASSERT_TRUE(shot);
        ASSERT_EQ(shot->Width(), kWidth);
        ASSERT_EQ(shot->Height(), kHeight);

        const glm::vec2 badge = (app::DemoScene::kBadgeMin + app::DemoScene::kBadgeMax) * 0.5f;
        const glm::vec4 badgeColor =
            At(*shot, static_cast<int>(badge.x), static_cast<int>(badge.y));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(badgeColor[i], app::DemoScene::kBadgeColor[i], 0.02f);

        // Looking level, the top of the view is sky: blue over white.
        const glm::vec4 sky = At(*shot, kWidth / 2, kHeight - 3);
        EXPECT_GT(sky.b, sky.r + 0.15f);
        EXPECT_GT(sky.b, 0.6f);
        const glm::vec4 floor = At(*shot, kWidth / 2, 3);
        EXPECT_LT(floor.b, floor.g);

        std::set<std::uint32_t> colors;
        const auto& pixels = shot->Pixels();
        for (std::size_t p = 0; p < pixels.size(); p += 4) {
            colors.insert(pixels[p] | pixels[p + 1] << 8 | pixels[p + 2] << 16);
        }
        EXPECT_GT(colors.size(), 200u);
    }
}
