#include "engine/widgets/Screen.h"

namespace engine {

Screen::Screen(Window& window, Renderer& renderer) : window(window), renderer(renderer) {
    ApplyDesignFit(window.Fit());
    window.refitted.Add(&ApplyDesignFit);
}

Screen::~Screen() {
    window.refitted.Remove(&ApplyDesignFit);
}

bool Screen::DrawFrame() {
    if (!canvases.Draw(renderer, window.PixelSize(), nullptr, window.NeedsRedraw()))
        return false;
    window.Present();
    return true;
}

} // namespace engine
