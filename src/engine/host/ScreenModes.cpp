/*
 * Reads and changes how a window fills its display, with SDL as the holder of the state: the
 * queries ask it afresh and nothing is cached here. A change leaves full screen first, then sets
 * the size, and enters the wanted mode last.
 */
#include "engine/host/ScreenModes.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

int displayOf(const Window& window) {
    // SDL answers a negative index when it cannot tell the display; the first one then stands in.
    return std::max(SDL_GetWindowDisplayIndex(window.Native()), 0);
}

} // namespace

Resolution CurrentResolution(const Window& window) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.Native(), &width, &height);
    SDL_DisplayMode display{};
    SDL_GetCurrentDisplayMode(displayOf(window), &display);
    return {width, height, static_cast<double>(display.refresh_rate)};
}

FullScreenMode CurrentMode(const Window& window) {
    const Uint32 flags = SDL_GetWindowFlags(window.Native());
    // The desktop flag contains the plain full-screen bit, so it is compared whole and tested
    // first; otherwise a desktop full screen would read as exclusive.
    if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP)
        return FullScreenMode::FullScreenWindow;
    if (flags & SDL_WINDOW_FULLSCREEN)
        return FullScreenMode::ExclusiveFullScreen;
    if (flags & SDL_WINDOW_MAXIMIZED)
        return FullScreenMode::MaximizedWindow;
    return FullScreenMode::Windowed;
}

std::vector<Resolution> Resolutions(const Window& window) {
    const int display = displayOf(window);
    std::vector<Resolution> modes;
    // A failed count is negative, so the loop is skipped and the list stays empty.
    for (int i = 0, count = SDL_GetNumDisplayModes(display); i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) == 0)
            modes.push_back({mode.w, mode.h, static_cast<double>(mode.refresh_rate)});
    }
    return modes;
}

void SetResolution(Window& window, Resolution resolution, FullScreenMode mode) {
    SDL_Window* native = window.Native();
    SDL_SetWindowFullscreen(native, 0);
    if (mode != FullScreenMode::MaximizedWindow)
        SDL_RestoreWindow(native);
    SDL_SetWindowSize(native, resolution.width, resolution.height);
    switch (mode) {
    case FullScreenMode::ExclusiveFullScreen: {
        // The rate is cut to whole hertz: 59.94 becomes 59.
        SDL_DisplayMode display{SDL_PIXELFORMAT_UNKNOWN, resolution.width, resolution.height,
                                static_cast<int>(resolution.refreshRate), nullptr};
        // The mode has to be in place before the switch below, which applies it to the display.
        SDL_SetWindowDisplayMode(native, &display);
        SDL_SetWindowFullscreen(native, SDL_WINDOW_FULLSCREEN);
        break;
    }
    case FullScreenMode::FullScreenWindow: SDL_SetWindowFullscreen(native, SDL_WINDOW_FULLSCREEN_DESKTOP); break;
    case FullScreenMode::MaximizedWindow: SDL_MaximizeWindow(native); break;
    case FullScreenMode::Windowed: break;
    }
}

} // namespace engine
