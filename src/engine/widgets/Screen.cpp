/*
 * Draws the canvases to the window, directly while no effect is active and otherwise into a
 * texture that the post processor turns into the final picture. DrawFrame presents only when
 * something was drawn, and Screenshot runs the same two steps into textures of its own.
 */
#include "engine/widgets/Screen.h"

#include "engine/async/Scheduler.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

Screen::Screen(Window& window, Renderer& renderer) : window(window), renderer(renderer), processor(renderer) {
    ApplyDesignFit(window.Fit());
    window.refitted.Add(&ApplyDesignFit);
}

Screen::~Screen() {
    window.refitted.Remove(&ApplyDesignFit);
    // The shared atlas outlives the window's context.
    GlyphAtlas::Shared().ReleaseTextures();
}

bool Screen::DrawFrame() {
    glm::ivec2 pixels = window.PixelSize();
    // Speed lines move by themselves, so a frame with them is never the same as the last.
    bool force = window.NeedsRedraw() || postProcessing != shownProfile || postProcessing.speedLines.active;
    canvases.depthOfField = postProcessing.depthOfField;
    if (!postProcessing.AnyActive()) {
        if (!canvases.Draw(renderer, pixels, nullptr, force))
            return false;
    } else {
        // The texture is kept from frame to frame and made again only when the window's pixel size
        // differs.
        if (!frame || frame->Size() != pixels)
            frame = std::make_unique<RenderTexture>(pixels);
        if (!canvases.Draw(renderer, pixels, frame.get(), force))
            return false;
        processor.Apply(frame->Color(), nullptr, pixels, postProcessing, static_cast<float>(Time::Now().count()));
    }
    // Recorded only once a frame is drawn: the next call compares against it, so a changed effect
    // forces a redraw even if the canvases stand still.
    shownProfile = postProcessing;
    window.Present();
    return true;
}

Bitmap Screen::Screenshot(glm::ivec2 size) {
    RenderTexture shot(size);
    canvases.depthOfField = postProcessing.depthOfField;
    canvases.RenderInto(renderer, shot);
    if (!postProcessing.AnyActive())
        return shot.ReadPixels();
    RenderTexture processed(size);
    processor.Apply(shot.Color(), &processed, size, postProcessing, static_cast<float>(Time::Now().count()));
    return processed.ReadPixels();
}

} // namespace engine
