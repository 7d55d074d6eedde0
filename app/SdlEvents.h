#pragma once
// SdlEvents: how SDL's events reach the game in window mode. Every event goes to Input
// (keys, pointers, sensors) and to the Application (focus and the app's life cycle)
// before the frame that follows it runs.
union SDL_Event;

namespace engine {
class World;
}

namespace app {

class SdlEvents {
public:
    static void Dispatch(engine::World& world, const SDL_Event& event);
    // Takes every queued SDL event; false once the window asked to close.
    static bool Poll(engine::World& world);
};

}  // namespace app
