/*
 * Opens an SDL window with an OpenGL ES 3 context and keeps the design fit in step with its
 * drawable size. Size events and direct resizes both end in a refit, which asks for a redraw and
 * tells listeners when the pixels really changed. Presenting a frame clears the redraw request.
 */
#include "engine/host/Window.h"

#include "engine/render/Gl.h"

#include <SDL.h>

#include <fmt/format.h>

namespace engine {

namespace {

int majorVersionOfContext() {
    int major = 0;
    // Reads what the driver gave, which may differ from what was asked; the new context has to be
    // current for this.
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    return major;
}

} // namespace

Window::Window(const Options& options) {
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(fmt::format("No display could be opened: {}", SDL_GetError()));

    // SDL uses these when it creates the window and the context, so they are set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                              options.size.y, flags);
    if (!window) {
        // Copied before the cleanup, whose own SDL calls may replace the message. The destructor
        // does not run when the constructor throws, so each failure undoes the earlier steps
        // itself.
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(fmt::format("No window could be opened: {}", reason));
    }
    context = SDL_GL_CreateContext(window);
    if (!context || majorVersionOfContext() < 3) {
        std::string reason = context ? "the driver offers an older version" : SDL_GetError();
        if (context)
            SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(fmt::format("This computer offers no OpenGL ES 3, which the game needs: {}", reason));
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(1);
    refit();
}

Window::~Window() {
    // The reverse of the opening order. SDL counts the users of a subsystem, so video shuts down
    // only with the last of them.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window))
        return false;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    // One resize can bring both events; the second refit then finds the same pixels and calls no
    // listener.
    case SDL_WINDOWEVENT_RESIZED: refit(); break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED: Invalidate(); break;
    default: break;
    }
    return true;
}

void Window::Present() {
    SDL_GL_SwapWindow(window);
    // A window with no screen behind it (the offscreen driver of the tools and tests) shows nothing on a swap, so
    // nothing hands the frame to a software driver, which then keeps every batch's vertices of frame after frame.
    glFlush();
    dirty = false;
}

void Window::Resize(glm::ivec2 size) {
    SDL_SetWindowSize(window, size.x, size.y);
    // Refits at once, so the caller need not wait for the size event to see the new fit.
    refit();
}

void Window::refit() {
    glm::ivec2 pixels{};
    SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    // Compared before the old fit is overwritten. These are drawable pixels, which on a
    // high-density display can outnumber the units of the window's size.
    bool changed = pixels != fit.pixelSize;
    fit = DesignFit::For(pixels);
    Invalidate();
    if (changed)
        refitted.Invoke(fit);
}

} // namespace engine

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Mesa's software driver keeps a few blocks for the life of the process; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libgallium\n";
}
#endif
#endif
