#pragma once

#include "engine/host/Window.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Renderer.h"
#include "engine/widgets/Canvas.h"

union SDL_Event;

namespace engine {

/// The window with the canvases drawn into it: what the main loop draws in each frame's draw phase.
class Screen {
public:
    /// Fits the canvases to the window now and whenever it changes size.
    Screen(Window& window, Renderer& renderer);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    /// The effects over every frame; a change shows in the next frame.
    PostProcessProfile postProcessing;

    Window& GetWindow() { return window; }
    CanvasDrawer& Canvases() { return canvases; }

    /// Draws and shows a frame when anything on screen changed, or the window asks for one. Answers whether it did.
    bool DrawFrame();
    /// What the canvases show now, as the driver's `shot` saves it.
    Bitmap Screenshot(glm::ivec2 size = {1280, 720});

private:
    Window& window;
    Renderer& renderer;
    CanvasDrawer canvases;
    PostProcessor processor;
    std::unique_ptr<RenderTexture> frame;
    PostProcessProfile shownProfile;
};

} // namespace engine
