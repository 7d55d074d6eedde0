/*
 * Two inputs turn the object: Update needs the first touch to be moving inside rect, while
 * OnPointerDrag reads the mouse axes and ignores rect. Start works out rect once, so a later
 * change of screen size is not followed.
 */
#include "game/ui/rotateGO.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

void rotateGO::Start() {
    const engine::Input* input = GetWorld().System<engine::Input>();
    const glm::vec2 screen = input ? glm::vec2(input->ScreenSize()) : glm::vec2(0.0f);
    const glm::vec2 from{0.175f * screen.x, 0.2f * screen.y};
    // On a 1000 by 500 screen this spans x 175 to 825 and y 100 to 400.
    rect = {from, from + glm::vec2(0.65f * screen.x, 0.6f * screen.y)};
}

void rotateGO::Update() {
    const engine::Input* input = GetWorld().System<engine::Input>();
    if (!input || input->TouchCount() < 1) return;
    const engine::Touch& touch = input->GetTouch(0);
    if (touch.phase != engine::TouchPhase::Moved || !rect.Contains(touch.position)) return;
    GetTransform().Rotate({0.0f, -(touch.delta.x * rotSpeed), 0.0f});
}

void rotateGO::OnPointerDrag(const engine::PointerEvent&) {
    const engine::Input* input = GetWorld().System<engine::Input>();
    if (!input) return;
    // Pitch comes first, so the turn below is about an up axis already tilted by it.
    GetTransform().Rotate({input->GetAxis("Mouse Y") * rotSpeed * kDegToRad, 0.0f, 0.0f});
    GetTransform().Rotate({0.0f, input->GetAxis("Mouse X") * rotSpeed * -kDegToRad, 0.0f});
}

}  // namespace game
