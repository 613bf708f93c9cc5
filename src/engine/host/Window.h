#pragma once

#include "engine/Delegate.h"
#include "engine/host/DesignFit.h"

#include <stdexcept>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace engine {

/// The window could not be opened: no display, or no OpenGL ES 3. The message is meant for the player.
class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The game's one window and its OpenGL ES 3 context. With no display, SDL's offscreen driver gives a context
/// without a window on screen, which is what tests and the driver use.
class Window {
public:
    struct Options {
        std::string title = "Vrellin";
        glm::ivec2 size{1280, 720};
        bool hidden = false;
    };

    /// Opens the window and makes its context current. Throws `WindowError`.
    explicit Window(const Options& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const DesignFit& Fit() const { return fit; }
    glm::ivec2 PixelSize() const { return fit.pixelSize; }
    SDL_Window* Native() const { return window; }
    /// Gives the window another size, as a player dragging its edge would, and refits the design space to it.
    void Resize(glm::ivec2 size);

    /// Takes the window's own events: resizes refit the design space, exposure asks for a redraw. Answers whether
    /// the event was the window's.
    bool HandleEvent(const SDL_Event& event);

    /// After the window changed size, with its new fit.
    Event<const DesignFit&> refitted;

    /// Something on screen has changed. Until this is said, the last frame stays on screen.
    void Invalidate() { dirty = true; }
    bool NeedsRedraw() const { return dirty; }
    /// Shows what was drawn since the last call and waits for the next redraw request.
    void Present();

private:
    void refit();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    DesignFit fit;
    bool dirty = true;
};

} // namespace engine
