#pragma once
// GamepadButton, GamepadAxis: the parts of a game controller, in the standard layout SDL's
// game controller interface maps every pad to (face buttons named by their place on an
// Xbox-style pad: A bottom, B right, X left, Y top). The values are SDL's, so a controller's
// state maps straight through.
namespace engine {

enum class GamepadButton : int {
    None = -1,
    A = 0,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count,
};

// Sticks read -1..1 with up and right positive (SDL reads up as negative; Input turns it
// over); triggers read 0..1.
enum class GamepadAxis : int {
    None = -1,
    LeftX = 0,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
    Count,
};

}  // namespace engine
