/*
 * While the button is held, the change in drag input sets both the step and the direction; after
 * release the direction is kept and only the step's size eases.
 */
#include "game/ui/Spinner.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace game {

void Spinner::Update() {
    const engine::Input* input = GetWorld().System<engine::Input>();
    if (!input) return;
    engine::Transform& self = GetTransform();
    if (input->GetMouseButtonDown(0)) {
        f_difX = 0.0f;
        return;
    }
    if (input->GetMouseButton(0)) {
        const float m = input->GetAxis("Mouse X");
        f_difX = std::fabs(f_lastX - m);
        if (f_lastX < m) {
            i_direction = -1;
            self.Rotate({0.0f, -f_difX, 0.0f});
        } else if (f_lastX > m) {
            i_direction = 1;
            self.Rotate({0.0f, f_difX, 0.0f});
        }
        f_lastX = -m;
        return;
    }
    // The second test keeps the step from dropping under kCoast: 0.57 eases to 0.52 and stays,
    // since 0.47 would be too low.
    if (f_difX > kCoast && f_difX - kEase >= kCoast) f_difX -= kEase;
    if (f_difX < kCoast) f_difX += kEase;
    self.Rotate({0.0f, f_difX * static_cast<float>(i_direction), 0.0f});
}

}  // namespace game
