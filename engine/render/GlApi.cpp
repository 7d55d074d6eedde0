/*
 * Fills the GlApi function pointers by looking up each name of the shared table through SDL.
 */
#include "engine/render/GlApi.h"

#include <SDL2/SDL_video.h>

#include "engine/core/Log.h"

namespace engine {

bool GlApi::Load(bool isGles) {
    gles = isGles;
    // Loading goes on past a missing function, so one run logs every absent name.
    bool complete = true;
#define DM_GL_LOAD(type, name)                                        \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) {                                                      \
        Log::Error("OpenGL function gl{} is missing", #name);         \
        complete = false;                                             \
    }
    DM_GL_FUNCTIONS(DM_GL_LOAD)
#undef DM_GL_LOAD
    return complete;
}

}  // namespace engine
