/*
 * Drains SDL's event queue into the world's Input and Application systems, passing over either one
 * the world lacks.
 */
#include "app/SdlEvents.h"

#include <SDL2/SDL.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace app {

void SdlEvents::Dispatch(engine::World& world, const SDL_Event& event) {
    if (engine::Input* input = world.System<engine::Input>()) input->HandleSdlEvent(event);
    if (auto* application = world.System<engine::Application>()) application->HandleSdlEvent(event);
}

bool SdlEvents::Poll(engine::World& world) {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Noted, not returned at once: the quit event and those queued behind it are still
        // dispatched.
        if (event.type == SDL_QUIT) open = false;
        Dispatch(world, event);
    }
    return open;
}

}  // namespace app
