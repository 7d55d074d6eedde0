#pragma once
// ButtonBinding: the keys and mouse button that hold one named virtual button of Input.
// Code can hold a button too (Input::SetButton, for the on-screen touch controls).
#include "engine/input/KeyCode.h"

namespace engine {

struct ButtonBinding {
    KeyCode key = KeyCode::None;
    KeyCode altKey = KeyCode::None;
    int mouseButton = -1;  // 0 left, 1 right, 2 middle; -1 none
};

}  // namespace engine
