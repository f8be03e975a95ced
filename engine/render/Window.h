#pragma once

#include <memory>
#include <string>

#include "engine/events/Event.h"

union SDL_Event;
struct SDL_Window;

namespace engine::render {

struct WindowOptions {
    std::string title = "Car Party";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    // A hidden window still has a working GL context (tests, screenshots).
    bool hidden = false;
};

enum class WindowEventType { Resized, Minimized, Restored, FocusLost, FocusGained, CloseRequested };

struct WindowEvent {
    WindowEventType type = WindowEventType::Resized;
    // Drawable size in pixels after the event (the size a Resized event reports).
    int drawableWidth = 0;
    int drawableHeight = 0;
};

// An SDL window with a current OpenGL 3.3 core context (function pointers through libepoxy).
// SDL_PollEvent belongs to the game's one event pump, which hands each event to
// HandleEvent; PumpEvents is a stand-alone pump for tools and tests only.
class Window {
public:
    // Returns null and fills errorOut with a readable reason when no window or no GL 3.3
    // context can be made (no display, driver missing, old GL).
    static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& errorOut);

    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Returns true when the event belonged to this window (or was SDL_QUIT) and was handled.
    bool HandleEvent(const SDL_Event& event);
    // Polls every pending SDL event into HandleEvent; returns false once close was requested.
    bool PumpEvents();

    void SwapBuffers();
    void MakeCurrent();
    bool SetVsync(bool enabled);

    // Shows a window made hidden. A hidden window is never presented to: the renderer keeps
    // its frames off-screen (screenshots, tests).
    void Show();
    bool IsHidden() const { return hidden_; }

    int DrawableWidth() const;
    int DrawableHeight() const;
    bool IsMinimized() const { return minimized_; }
    bool HasFocus() const { return focused_; }
    bool CloseRequested() const { return closeRequested_; }
    void ClearCloseRequest() { closeRequested_ = false; }
    unsigned WindowId() const { return windowId_; }
    SDL_Window* NativeHandle() const { return window_; }
    // "major.minor renderer" of the context, for logs.
    const std::string& GlDescription() const { return glDescription_; }

    Event<const WindowEvent&> Events;

private:
    Window() = default;
    void Raise(WindowEventType type);

    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    unsigned windowId_ = 0;
    bool hidden_ = false;
    bool minimized_ = false;
    bool focused_ = true;
    bool closeRequested_ = false;
    std::string glDescription_;
};

}  // namespace engine::render
