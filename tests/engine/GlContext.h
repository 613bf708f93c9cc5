#pragma once

#include "engine/host/Window.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine::testing {

/// One hidden window and renderer for every drawing test of the program; SDL's offscreen driver serves it when
/// there is no display.
struct GlContext {
    Window window{{.title = "tests", .size = {640, 360}, .hidden = true}};
    Renderer renderer;

    /// Never destroyed: the GL driver stays loaded until the program ends, so the leak checker can still name it.
    static GlContext& Get() {
        static auto* context = new GlContext;
        return *context;
    }
};

} // namespace engine::testing
