#pragma once
// ButtonBinding: the keys, mouse button and gamepad parts that hold one named virtual
// button of Input. Code can hold a button too (Input::SetButton, for the on-screen touch
// controls).
#include "engine/input/GamepadCodes.h"
#include "engine/input/KeyCode.h"

namespace engine {

struct ButtonBinding {
    ButtonBinding(KeyCode key = KeyCode::None, KeyCode altKey = KeyCode::None, int mouseButton = -1,
                  GamepadButton gamepadButton = GamepadButton::None,
                  GamepadAxis gamepadTrigger = GamepadAxis::None)
        : key(key),
          altKey(altKey),
          mouseButton(mouseButton),
          gamepadButton(gamepadButton),
          gamepadTrigger(gamepadTrigger) {}

    KeyCode key = KeyCode::None;
    KeyCode altKey = KeyCode::None;
    int mouseButton = -1;  // 0 left, 1 right, 2 middle; -1 none
    GamepadButton gamepadButton = GamepadButton::None;
    GamepadAxis gamepadTrigger = GamepadAxis::None;  // held while pulled past kTriggerPoint

    static constexpr float kTriggerPoint = 0.35f;
};

}  // namespace engine
