// The game's screenshot mode end to end: under Xvfb when it is installed, and with no
// display at all (the window falls back to SDL's offscreen driver). A fresh install opens
// on the main menu: its Play button must be at its place in its colour, the backdrop dark
// behind it, and the picture varied (text, panels).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "content/ui/MenuStyle.h"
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
        const std::filesystem::path store =
            std::filesystem::current_path() / ("screenshot-" + run.name + ".db");
        std::filesystem::remove(store);
        const std::string command =
            run.prefix + "'" DM_GAME_BINARY "' --quiet --frames 5" + " --store '" + store.string() +
            "'" + " --width " + std::to_string(kWidth) + " --height " + std::to_string(kHeight) +
            " --screenshot '" + path.string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        std::optional<engine::Image> shot = engine::ImageFile::Load(path.string());
        ASSERT_TRUE(shot);
        ASSERT_EQ(shot->Width(), kWidth);
        ASSERT_EQ(shot->Height(), kHeight);

        // The canvas is 1280x720 scaled to the window: the Play button spans canvas x
        // 450-830 and y 328-412 from the bottom; left of its label it is plain amber.
        const float scale = static_cast<float>(kWidth) / 1280.0f;
        const glm::vec4 play =
            At(*shot, static_cast<int>(490.0f * scale), static_cast<int>(370.0f * scale));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(play[i], content::MenuStyle::kAccent[i], 0.03f);
        const glm::vec4 corner = At(*shot, 3, 3);
        EXPECT_LT(corner.r + corner.g + corner.b, 0.5f);

        std::set<std::uint32_t> colors;
        const auto& pixels = shot->Pixels();
        for (std::size_t p = 0; p < pixels.size(); p += 4) {
            colors.insert(pixels[p] | pixels[p + 1] << 8 | pixels[p + 2] << 16);
        }
        EXPECT_GT(colors.size(), 200u);
    }
}

// The autoplay bot asked for in a window plays there (the window keeps polling its events).
TEST(WindowBot, TheBotClearsMissionOneInAWindow) {
    const std::filesystem::path store = std::filesystem::current_path() / "window-bot.db";
    const std::filesystem::path output = std::filesystem::current_path() / "window-bot.txt";
    for (const char* suffix : {"", "-wal", "-shm"})
        std::filesystem::remove(store.string() + suffix);
    const std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" DM_GAME_BINARY
        "' --quiet --bot --mission 1 --dt 0.05 --width 320 --height 180 --store '" +
        store.string() + "' > '" + output.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(output);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("bot: mission 1 cleared"), std::string::npos) << text;
}
