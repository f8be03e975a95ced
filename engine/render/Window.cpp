/*
 * Creates an SDL window with an OpenGL context and turns SDL events into WindowEvents for
 * subscribers. Create does all the setup and returns null with a reason on failure, leaving the
 * destructor to undo whatever was reached. Afterwards HandleEvent updates the close, focus and
 * minimized flags and calls Raise, which notifies through Events; PumpEvents feeds it from SDL's
 * queue.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <epoxy/gl.h>
#include <link.h>
#include <spdlog/spdlog.h>

namespace engine::render {

namespace {

// Reads SDL's last error text, so call it right after the failure, before another SDL call can
// replace it.
std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

// Keeps every library loaded so far (the GL driver that the context pulled in) mapped
// until the process ends. Unloading a Mesa driver at exit gains nothing and drops the
// roots of its one-time allocations, which the leak checker then reports as ours.
void PinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            // The main program is usually listed with an empty name, and there is no library file
            // to pin for it.
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != 0) {
                // Takes a reference that is never dropped; RTLD_NOLOAD never loads anything new.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            // A nonzero result would end the walk before the remaining libraries are pinned.
            return 0;
        },
        nullptr);
}

}  // namespace

// The order of steps matters: video start, attributes, window, context, version check. errorOut is
// empty on success.
std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& errorOut) {
    errorOut.clear();
    if (options.width <= 0 || options.height <= 0) {
        errorOut = "window size must be positive, got " + std::to_string(options.width) + "x" +
                   std::to_string(options.height);
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        errorOut = SdlError("cannot start SDL video (is a display or SDL_VIDEODRIVER=offscreen available?)");
        return nullptr;
    }
    // Made only once SDL video has started, because the destructor gives that start back. Each
    // later early return runs the destructor, which skips a window or context that is still null.
    std::unique_ptr<Window> self(new Window());

    // SDL applies these attributes when it creates the window and context, so they must be set
    // first; the reset clears values left by an earlier window.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
    if (self->window_ == nullptr) {
        errorOut = SdlError("cannot create the window");
        return nullptr;
    }
    self->windowId_ = SDL_GetWindowID(self->window_);
    self->glContext_ = SDL_GL_CreateContext(self->window_);
    if (self->glContext_ == nullptr) {
        errorOut = SdlError("cannot create an OpenGL 3.3 core context");
        return nullptr;
    }
    SDL_GL_MakeCurrent(self->window_, static_cast<SDL_GLContext>(self->glContext_));
    // Needs a current context. The result is major * 10 + minor, so 3.3 reads as 33 and 46 is
    // printed as "4.6".
    const int version = epoxy_gl_version();
    if (version < 33) {
        errorOut = "OpenGL 3.3 is required, the context offers " + std::to_string(version / 10) + "." +
                   std::to_string(version % 10);
        return nullptr;
    }
    // Runs after context creation, since the driver libraries are loaded by then.
    PinLoadedLibraries();
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    self->glDescription_ = std::to_string(version / 10) + "." + std::to_string(version % 10) + " " +
                           (renderer != nullptr ? renderer : "unknown renderer");
    // The result is ignored on purpose of setup: a driver that refuses the swap interval does not
    // make Create fail.
    self->SetVsync(options.vsync);
    // A starting guess; focus events correct it later.
    self->focused_ = !options.hidden;
    self->hidden_ = options.hidden;
    spdlog::info("window {}x{} with OpenGL {}", options.width, options.height, self->glDescription_);
    return self;
}

// Releases in reverse order of creation: the context goes before its window, and the video
// subsystem last. SDL counts subsystem starts, so this ends only the one made by Create.
Window::~Window() {
    if (glContext_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::SetVsync(bool enabled) {
    if (!enabled) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive sync first, plain vsync when the driver refuses it.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

void Window::Show() {
    SDL_ShowWindow(window_);
    hidden_ = false;
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(glContext_)); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// Asks for the drawable size at the time of raising, in pixels, which can exceed the window size
// on high-DPI displays. Handlers run before this returns, so callers set their flags first.
void Window::Raise(WindowEventType type) {
    WindowEvent event;
    event.type = type;
    SDL_GL_GetDrawableSize(window_, &event.drawableWidth, &event.drawableHeight);
    Events(event);
}

bool Window::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closeRequested_ = true;
        Raise(WindowEventType::CloseRequested);
        return true;
    }
    // SDL_QUIT carries no window ID and was handled above; events for other windows are left to
    // the caller.
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != windowId_) return false;
    switch (event.window.event) {
        // SDL sends this for size changes made by the program as well as by the user, so one case
        // covers both.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            Raise(WindowEventType::Resized);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized_ = true;
            Raise(WindowEventType::Minimized);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimized window may come back maximized. Without a preceding minimize, either event
        // raises nothing but still counts as handled.
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (minimized_) {
                minimized_ = false;
                Raise(WindowEventType::Restored);
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            Raise(WindowEventType::FocusLost);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            Raise(WindowEventType::FocusGained);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            Raise(WindowEventType::CloseRequested);
            break;
        default:
            return false;
    }
    return true;
}

// Drains the whole queue even after a close request. The flag stays set, so later calls also
// return false until ClearCloseRequest.
bool Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) HandleEvent(event);
    return !closeRequested_;
}

}  // namespace engine::render
