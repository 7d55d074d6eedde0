// The host with a real window on the offscreen driver: Mesa's llvmpipe, a software renderer.
#include "app/Host.h"

#include <gtest/gtest.h>

#include "engine/render/QualitySettings.h"
#include "engine/render/Window.h"

namespace {

// A small picture keeps software drawing cheap. The caller checks the result for null before using
// it.
std::unique_ptr<engine::Window> OffscreenWindow() {
    engine::WindowOptions options;
    options.width = 160;
    options.height = 90;
    options.vsync = false;
    options.videoDriver = "offscreen";
    return engine::Window::Open(options);
}

}  // namespace

// Each case opens its own window, because the host takes ownership of the one it is given.
TEST(Host, TheQualityLevelStartsAtTheRenderersDefaultUnlessTheOptionsNameOne) {
    const struct {
        const char* asked;
        const char* expected;
    } cases[] = {{"", app::Host::kSoftwareQuality},
                 {"High", "High"},
                 {"Medium", "Medium"},
                 {"Ultra", app::Host::kSoftwareQuality}};  // unknown: the default, with a warning
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        std::unique_ptr<engine::Window> window = OffscreenWindow();
        ASSERT_TRUE(window);
        // The expected default applies to a software renderer only, so on another one the test
        // stops here and prints what it got.
        ASSERT_TRUE(window->SoftwareRenderer()) << window->GlDescription();
        app::HostOptions options;
        options.quality = c.asked;
        app::Host host(options, std::move(window));
        ASSERT_TRUE(host.Ready());
        // Reads the level in force in the world rather than the option, which shows that the
        // choice was applied.
        EXPECT_EQ(host.GetWorld().System<engine::QualitySettings>()->Level().name, c.expected);
    }
}
