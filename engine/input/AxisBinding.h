#pragma once
// AxisBinding: what feeds one named virtual axis of Input. Code can always write an axis
// too (Input::SetAxis, for the on-screen touch controls), and a gamepad axis may feed it
// beside its source; of the values, the one of larger magnitude is read.
#include "engine/input/GamepadCodes.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct AxisBinding {
    enum class Source { Keys, MouseX, MouseY, ScrollWheel };
    Source source = Source::Keys;
    // Keys: negative and positive key, each with an alternative.
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    // Keys: units per second toward the pressed direction. Mouse: units per pixel moved
    // (per wheel notch for the wheel).
    float sensitivity = 3.0f;
    float gravity = 3.0f;  // keys: units per second back to 0 once released
    bool snap = true;      // keys: jump to 0 when the opposite direction is pressed
    // A stick or trigger read beside the source, without smoothing (InputDevices).
    GamepadAxis gamepadAxis = GamepadAxis::None;
};

}  // namespace engine
