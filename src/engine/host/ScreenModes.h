#pragma once

#include "engine/host/Window.h"

#include <vector>

namespace engine {

/// How the window fills the screen.
enum class FullScreenMode { ExclusiveFullScreen, FullScreenWindow, MaximizedWindow, Windowed };

/// A size in pixels with a refresh rate in hertz.
struct Resolution {
    int width = 0;
    int height = 0;
    double refreshRate = 0;
    friend bool operator==(const Resolution&, const Resolution&) = default;
};

/// The window's size with its display's refresh rate.
Resolution CurrentResolution(const Window& window);
FullScreenMode CurrentMode(const Window& window);
/// The modes of the window's display, as the display lists them.
std::vector<Resolution> Resolutions(const Window& window);
/// Puts the window in `mode` at the size; an exclusive full screen also switches the display to the rate. The
/// window refits when its new size comes in.
void SetResolution(Window& window, Resolution resolution, FullScreenMode mode);

} // namespace engine
