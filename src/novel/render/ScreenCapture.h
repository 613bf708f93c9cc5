#pragma once

#include "engine/render/Texture.h"

#include <memory>

namespace novel {

/// What the window shows now, without its post effects, as a picture of the window's size; null when no game loop
/// draws. A transition lays it over the scene while the scene changes underneath.
std::shared_ptr<engine::Texture> CaptureScreen();

} // namespace novel
