#pragma once
// Window: the SDL window and its OpenGL context (3.3 core on desktops, ES 3.0 on phones or
// when asked). Open tries SDL's usual video driver first and falls back to the `offscreen`
// driver (EGL, no display needed) when there is no display, so screenshots work on a bare
// CI machine. The Renderer owns the window; the runner polls SDL's events itself.
#include <glm/ext/vector_int2.hpp>
#include <memory>
#include <string>

#include "engine/render/GlApi.h"

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Dunmorrow";
    int width = 1280;  // window size in screen units; full screen takes the desktop's size
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    bool gles = false;  // ask for OpenGL ES 3.0 instead of 3.3 core
    // Empty: SDL's choice (or the SDL_VIDEODRIVER environment variable), then "offscreen".
    // Anything else: that driver only, whatever the environment says.
    std::string videoDriver;
};

class Window {
public:
    // nullptr (and an error saying why) when no driver gives a GL context.
    static std::unique_ptr<Window> Open(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const GlApi& Gl() const { return gl_; }
    SDL_Window* Sdl() const { return window_; }
    const std::string& VideoDriver() const { return driver_; }
    // "OpenGL 4.5 (Core Profile) Mesa ...", for the log.
    const std::string& GlDescription() const { return description_; }
    // True when the GL driver draws on the CPU (Mesa's llvmpipe or softpipe, SwiftShader):
    // the picture is the same, the fill rate a small fraction of a GPU's.
    bool SoftwareRenderer() const { return software_; }

    // Size of the default framebuffer in pixels: the overlay's and the cameras' screen.
    glm::ivec2 DrawableSize() const;
    // Size in the units of SDL's mouse and touch events; smaller than the drawable size on
    // high-DPI screens, so pointer positions scale by DrawableSize() / Size().
    glm::ivec2 Size() const;
    bool IsFullscreen() const { return fullscreen_; }
    // Windowed: resizes to width x height. Full screen: covers the desktop, whose size wins.
    void SetResolution(int width, int height, bool fullscreen);
    void Present();
    // Makes this window's context the current one (needed only with several windows).
    void MakeCurrent();

private:
    Window() = default;
    bool Create(const WindowOptions& options);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool videoInitialised_ = false;
    bool fullscreen_ = false;
    bool software_ = false;
    std::string driver_;
    std::string description_;
    GlApi gl_;
};

}  // namespace engine
