/*
 * Checks that a window is created at the requested size, that a bad size is refused, and that SDL
 * window events reach subscribers. Tests that need a real window ask a helper for a hidden one and
 * skip when it returns null, so a machine without a usable OpenGL context does not fail them. The
 * size test calls the factory directly, because there null is the expected result.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/Window.h"

namespace engine::render {
namespace {

std::unique_ptr<Window> MakeHiddenWindow(int w, int h) {
    WindowOptions options;
    options.width = w;
    options.height = h;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    auto window = Window::Create(options, error);
    // A null window must come with a reason. The check is non-fatal, so null still reaches the
    // caller, which then skips.
    if (window == nullptr) {
        EXPECT_FALSE(error.empty());
    }
    return window;
}

TEST(WindowTest, CreatesGlContextOfRequestedSize) {
    auto window = MakeHiddenWindow(320, 240);
    if (window == nullptr) GTEST_SKIP() << "no OpenGL 3.3 context in this environment";
    EXPECT_EQ(window->DrawableWidth(), 320);
    EXPECT_EQ(window->DrawableHeight(), 240);
    EXPECT_FALSE(window->GlDescription().empty());
    window->SwapBuffers();
}

TEST(WindowTest, BadSizeIsRefusedWithAReason) {
    WindowOptions options;
    // Height keeps its default, so the zero width alone has to cause the refusal.
    options.width = 0;
    std::string error;
    EXPECT_EQ(Window::Create(options, error), nullptr);
    EXPECT_NE(error.find("size"), std::string::npos);
}

TEST(WindowTest, WindowEventsAreSurfacedThroughHandleEvent) {
    auto window = MakeHiddenWindow(200, 100);
    if (window == nullptr) GTEST_SKIP() << "no OpenGL 3.3 context in this environment";
    std::vector<WindowEventType> seen;
    auto connection = window->Events.Connect([&](const WindowEvent& e) { seen.push_back(e.type); });

    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // The events are built by hand and passed straight in, so the ID must match for HandleEvent to
    // accept them.
    event.window.windowID = window->WindowId();
    for (Uint8 kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED,
                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_CLOSE}) {
        event.window.event = kind;
        EXPECT_TRUE(window->HandleEvent(event));
        if (kind == SDL_WINDOWEVENT_MINIMIZED) {
            EXPECT_TRUE(window->IsMinimized());
        }
        if (kind == SDL_WINDOWEVENT_FOCUS_LOST) {
            EXPECT_FALSE(window->HasFocus());
        }
    }
    EXPECT_EQ(seen, (std::vector<WindowEventType>{WindowEventType::FocusLost, WindowEventType::FocusGained,
                                                  WindowEventType::Minimized, WindowEventType::Restored,
                                                  WindowEventType::Resized, WindowEventType::CloseRequested}));
    EXPECT_TRUE(window->CloseRequested());
    // RESTORED followed MINIMIZED in the loop, so the flag must be clear again by now.
    EXPECT_FALSE(window->IsMinimized());

    // The event still holds the CLOSE kind from the last pass; the foreign ID alone must make
    // HandleEvent return false.
    event.window.windowID = window->WindowId() + 100;
    EXPECT_FALSE(window->HandleEvent(event));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(window->HandleEvent(key));
}

}  // namespace
}  // namespace engine::render
