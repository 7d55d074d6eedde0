/*
 * Keeps a running average of the frame time in Update and draws it as a label in OnGui.
 */
#include "game/mission/FPSDisplay.h"

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/render/Overlay.h"
#include "engine/ui/UiSystem.h"

namespace game {

void FPSDisplay::Update() {
    // Moves a tenth of the way to the newest frame: from 0, frames of 0.02 s give 0.002, then
    // 0.0038, so the reading climbs over the first frames.
    deltaTime += (Time().UnscaledDeltaTime() - deltaTime) * kSmoothing;
}

std::string FPSDisplay::Format(float seconds) {
    return fmt::format("{:.1f} ms ({:.0f} fps)", seconds * 1000.0f, 1.0f / seconds);
}

void FPSDisplay::OnGui() {
    auto* ui = GetWorld().System<engine::UiSystem>();
    const auto* overlay = GetWorld().System<engine::Overlay>();
    // A positive average also keeps Format from dividing by zero.
    if (!ui || !overlay || deltaTime <= 0.0f) return;
    const int w = overlay->ScreenSize().x;
    const int h = overlay->ScreenSize().y;
    const int size = h * 2 / 100;
    engine::GuiStyle style;
    style.fontSize = size;
    style.color = {0.0f, 0.0f, 0.5f, 1.0f};
    style.alignment = engine::TextAlignment::UpperLeft;
    ui->Label({0.0f, 0.0f, static_cast<float>(w), static_cast<float>(size)}, Format(deltaTime),
              style);
}

}  // namespace game
