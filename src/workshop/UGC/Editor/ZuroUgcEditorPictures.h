#pragma once

#include "core/RuntimeTexture.h"

#include "engine/widgets/Image.h"

#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

/// How the editor puts pictures on its images: catalogue pictures by name, pictures from the puzzle's folder
/// counted by the sprite manager.
namespace ZuroUgcEditor {

/// Shows the catalogue picture `name`, letting go of a picture made at run time.
void ShowNamed(engine::Image& image, const std::string& name);
/// Shows a picture read at run time; false, showing nothing new, for none.
bool ShowPicture(engine::Image& image, const std::shared_ptr<RuntimeTexture>& picture, std::string name);
/// The picture's file when it exists and decodes, else none.
std::shared_ptr<RuntimeTexture> LoadFolderPicture(const std::optional<std::string>& path);
/// The part of a folder's picture that the size and offset ratios frame (offsets count from the lower left), for
/// the puzzle scene; none for a missing file. A file that does not decode throws.
std::shared_ptr<const engine::Sprite> LoadCroppedFolderSprite(const std::optional<std::string>& path,
                                                              glm::vec2 sizeRatio, glm::vec2 offsetRatio);
/// Plays a sound effect through the root behaviour, when there is one.
void PlaySE(const std::string& name);

} // namespace ZuroUgcEditor
