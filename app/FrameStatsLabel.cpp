/*
 * Measures the frame rate and shows it with the renderer's counts in a line at the top of the
 * screen, also logging it now and then. Update gathers the times and OnGui uses them.
 */
#include "app/FrameStatsLabel.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"

namespace app {

void FrameStatsLabel::Update() {
    // Unscaled time keeps the rate true when the game clock is slowed or paused.
    const float dt = GetWorld().clock.UnscaledDeltaTime();
    windowSeconds_ += dt;
    ++windowFrames_;
    // Averaged over half a second so the number stays readable: 30 frames in 0.5 s give 60.
    if (windowSeconds_ >= 0.5f) {
        fps_ = static_cast<float>(windowFrames_) / windowSeconds_;
        windowSeconds_ = 0.0f;
        windowFrames_ = 0;
    }
    logSeconds_ += dt;
}

void FrameStatsLabel::OnGui() {
    const engine::Renderer* renderer = GetWorld().System<engine::Renderer>();
    if (!renderer) return;
    const engine::Renderer::FrameStats& s = renderer->Stats();
    text_ = fmt::format("{:.0f} fps  {} draws  {:.1f}k triangles  {} shadow draws  {}x{}", fps_,
                        s.drawCalls, static_cast<float>(s.triangles) / 1000.0f, s.shadowDraws,
                        s.sceneSize.x, s.sceneSize.y);
    // Comes before the UI lookup, so the line is logged even without a UiSystem.
    if (logSeconds_ >= 5.0f) {
        logSeconds_ = 0.0f;
        engine::Log::Info("frame stats: {}", text_);
    }
    if (auto* ui = GetWorld().System<engine::UiSystem>()) {
        const engine::Overlay* overlay = GetWorld().System<engine::Overlay>();
        const glm::ivec2 screen = overlay ? overlay->ScreenSize() : s.sceneSize;
        engine::GuiStyle style;
        style.fontSize = 16;
        style.color = {1.0f, 1.0f, 0.6f, 1.0f};
        style.alignment = engine::TextAlignment::UpperCenter;
        const float width = 700.0f;
        ui->Label({static_cast<float>(screen.x) * 0.5f - width * 0.5f, 4.0f, width, 24.0f}, text_,
                  style);
    }
}

}  // namespace app
