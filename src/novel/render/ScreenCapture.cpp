#include "novel/render/ScreenCapture.h"

#include "engine/host/GameLoop.h"
#include "engine/render/RenderTexture.h"

namespace novel {

std::shared_ptr<engine::Texture> CaptureScreen() {
    auto loop = engine::GameLoop::Current();
    if (!loop)
        return nullptr;
    auto& renderer = loop->GetRenderer();
    // The frame's own pass may be open; the capture waits for no one.
    if (renderer.InPass())
        return nullptr;
    engine::RenderTexture target(loop->GetWindow().PixelSize());
    loop->GetScreen().Canvases().RenderInto(renderer, target);
    return target.Color();
}

} // namespace novel
