#pragma once

#include "engine/render/Shader.h"

#include <memory>
#include <string>

namespace engine {
class Renderer;
}

/// The UI's own effect shaders by name, compiled on the renderer that draws the canvases:
/// "Hidden/QKFX/UIShine" (a light band across a sprite), "QKFX/UIRawEdgeFadeToBlack" (a picture darkened towards
/// its edges) and "QKFX/UIDissolve" (a picture eaten away in a noisy pattern, its edge glowing).
class UIShaders {
public:
    /// The renderer to compile on, in place of the running loop's; null goes back to the loop's. Without either, no
    /// effect can be made.
    static void Use(engine::Renderer* renderer);
    static engine::Renderer* Current();
    /// Null when no renderer is in use or no shader has that name.
    static std::shared_ptr<engine::Shader> Find(const std::string& name);
};
