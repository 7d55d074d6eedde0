/*
 * Opens an SDL window with a current OpenGL context, trying video drivers in turn, and later
 * resizes, presents and closes it. Open builds a bare Window, starts the video subsystem and lets
 * Create do the rest; when Create fails, dropping the Window undoes whatever steps had succeeded.
 * SDL counts starts of the video subsystem, so each Window gives back just the one it took. The
 * first success takes one more that is not returned, which sends later calls to Open down the
 * running-driver path.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// SDL reads these attributes when the window and context are created, so they must be set before
// both. The reset drops what an earlier window asked for, such as the forward-compatible flag,
// which is set here for desktop GL alone.
void SetContextAttributes(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    if (!gles) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The scene draws into its own buffers; the window only takes the blit and the overlay.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // SDL runs one video driver per process: a later window opens on the running one.
        const char* running = SDL_GetCurrentVideoDriver();
        // A different driver request only warns: the window is still tried on the running driver.
        if (!options.videoDriver.empty() && running && options.videoDriver != running) {
            Log::Warn("window: the {} driver is running; '{}' is not available now", running,
                      options.videoDriver);
        }
        std::unique_ptr<Window> window(new Window());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            // Set only after a successful start, so the destructor never gives back a start this
            // window did not take.
            window->videoInitialised_ = true;
            if (window->Create(options)) return window;
        }
        Log::Error("window: no OpenGL {} window on the running driver",
                   options.gles ? "ES 3.0" : "3.3");
        return nullptr;
    }

    // SDL's own choice honours SDL_VIDEODRIVER; without a display it fails or lands on a
    // driver with no GL, and the offscreen driver (EGL) still draws.
    const std::vector<std::string> drivers = options.videoDriver.empty()
                                                 ? std::vector<std::string>{"", "offscreen"}
                                                 : std::vector<std::string>{options.videoDriver};
    std::string failed;
    for (const std::string& driver : drivers) {
        // SDL's own choice may already have been the offscreen driver. If Create then failed,
        // failed holds "offscreen" and the second round is skipped. If the subsystem did not even
        // start, failed stays empty and offscreen is still tried.
        if (!driver.empty() && driver == failed) continue;
        std::unique_ptr<Window> window(new Window());
        if (driver.empty()) {
            // Drops a driver hint set earlier in the process, so SDL's default or the environment
            // variable counts again.
            SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        } else {
            // Override priority is needed because a hint of normal priority loses to the
            // SDL_VIDEODRIVER environment variable.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Warn("window: video driver '{}' unavailable: {}",
                      driver.empty() ? "default" : driver, SDL_GetError());
            continue;
        }
        window->videoInitialised_ = true;
        if (window->Create(options)) {
            // The video layer and the GL driver stay loaded from the first window until the
            // process ends: later windows reuse them instead of reloading the driver, and
            // the driver's own allocations stay visible to leak checks.
            SDL_InitSubSystem(SDL_INIT_VIDEO);
            SDL_GL_LoadLibrary(nullptr);
            return window;
        }
        // Create records driver_ before anything can fail, so the name is there even after a
        // failure.
        failed = window->driver_;
        // The destructor closes the subsystem again before the next driver is tried.
    }
    Log::Error("window: no video driver gives an OpenGL {} context",
               options.gles ? "ES 3.0" : "3.3");
    return nullptr;
}

// The order is fixed: attributes, window, context, make current, then load the GL functions, which
// need a current context. Each early return leaves the handles made so far in the members for the
// destructor to release.
bool Window::Create(const WindowOptions& options) {
    driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver_ == "dummy") {
        Log::Warn("window: the dummy video driver has no OpenGL");
        return false;
    }
    SetContextAttributes(options.gles);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Each side falls back on its own: 0 x 600 opens as 1280 x 600.
    const int width = options.width > 0 ? options.width : 1280;
    const int height = options.height > 0 ? options.height : 720;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        Log::Warn("window: {} cannot open a window: {}", driver_, SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        Log::Warn("window: {} gives no OpenGL {} context: {}", driver_,
                  options.gles ? "ES 3.0" : "3.3 core", SDL_GetError());
        return false;
    }
    if (SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) != 0) {
        Log::Warn("window: cannot make the context current: {}", SDL_GetError());
        return false;
    }
    if (!gl_.Load(options.gles)) return false;
    // Late swaps tear rather than stall; not every driver offers that.
    if (options.vsync) {
        // An interval of -1 asks for adaptive vsync; a non-zero return means it was refused, and
        // plain vsync is used.
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    fullscreen_ = options.fullscreen;
    auto text = [this](GLenum name) {
        const GLubyte* s = gl_.GetString(name);
        // GetString may return null, from which a std::string must not be built.
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    description_ = text(GL_VERSION) + ", " + text(GL_RENDERER);
    const std::string renderer = text(GL_RENDERER);
    for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
        // A substring test, as drivers add details to the name: "llvmpipe (LLVM ...)" matches
        // "llvmpipe".
        if (renderer.find(cpu) != std::string::npos) software_ = true;
    }
    const glm::ivec2 drawable = DrawableSize();
    Log::Info("window: {}x{} pixels on the {} driver, {}", drawable.x, drawable.y, driver_,
              description_);
    return true;
}

// Runs for half-built windows too, hence the tests. The context goes before its window, and both
// before the video subsystem they depend on.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// fullscreen_ follows only a switch that succeeded. If leaving full screen fails, it stays true
// and the size is not applied; if entering fails, the window is still resized to width x height.
void Window::SetResolution(int width, int height, bool fullscreen) {
    if (width <= 0 || height <= 0) {
        Log::Warn("window: resolution {}x{} ignored", width, height);
        return;
    }
    if (fullscreen != fullscreen_) {
        if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::Warn("window: full screen {} failed: {}", fullscreen ? "on" : "off",
                      SDL_GetError());
        } else {
            fullscreen_ = fullscreen;
        }
    }
    if (!fullscreen_) SDL_SetWindowSize(window_, width, height);
}

void Window::Present() {
    SDL_GL_SwapWindow(window_);
}

void Window::MakeCurrent() {
    // Skips the switch when this context is already current on the calling thread.
    if (SDL_GL_GetCurrentContext() != context_) {
        SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    }
}

}  // namespace engine
