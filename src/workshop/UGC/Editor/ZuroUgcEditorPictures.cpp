/*
 * Puts pictures on the editor's images in two ways: by catalogue name, or as a run-time sprite
 * registered with the sprite manager. Each way clears what the other sets, so switching leaves
 * nothing of the former picture behind. Loading is a separate step that turns a file of the
 * puzzle's folder into a texture or a cropped sprite, with null for a missing path.
 */
#include "workshop/UGC/Editor/ZuroUgcEditorPictures.h"

#include "state/GlobalBehavior.h"

#include "core/SpriteManager.h"

#include <filesystem>
#include <glm/common.hpp>
#include <stdexcept>

namespace ZuroUgcEditor {

void ShowNamed(engine::Image& image, const std::string& name) {
    SpriteExtension::Assign(&image, nullptr);
    image.SetSprite(nullptr);
    image.sprite.name = name;
}

bool ShowPicture(engine::Image& image, const std::shared_ptr<RuntimeTexture>& picture, std::string name) {
    auto sprite = TextureExtension::ToSprite(picture);
    // Tested before the image is touched, so a failed conversion leaves the old picture in place.
    if (!sprite)
        return false;
    SpriteExtension::Assign(&image, SpriteExtension::Register(sprite, std::move(name)));
    image.SetSprite(sprite);
    image.sprite.name.clear();
    return true;
}

std::shared_ptr<RuntimeTexture> LoadFolderPicture(const std::optional<std::string>& path) {
    std::error_code ignored;
    // With the error_code overload a filesystem error counts as a missing file instead of
    // throwing.
    if (!path || !std::filesystem::exists(*path, ignored))
        return nullptr;
    return Utils::LoadSpriteFromDisk(*path);
}

std::shared_ptr<const engine::Sprite> LoadCroppedFolderSprite(const std::optional<std::string>& path,
                                                              glm::vec2 sizeRatio, glm::vec2 offsetRatio) {
    std::error_code ignored;
    if (!path || !std::filesystem::exists(*path, ignored))
        return nullptr;
    std::shared_ptr<RuntimeTexture> picture = Utils::LoadSpriteFromDisk(*path);
    auto whole = TextureExtension::ToSprite(picture);
    if (!whole)
        throw std::runtime_error("cannot read the picture " + *path);
    const glm::vec2 size{static_cast<float>(picture->Width()), static_cast<float>(picture->Height())};
    const glm::vec2 part = glm::clamp(sizeRatio, glm::vec2(0), glm::vec2(1)) * size;
    // Keeps the frame inside the picture: for 800x600, size 0.5, 0.5 and offset 0.25, 0.75, part
    // is 400x300 and start.y drops from 450 to 300, which gives the rectangle 200, 0, 400, 300.
    const glm::vec2 start = glm::clamp(offsetRatio * size, glm::vec2(0), size - part);
    // Sprite rectangles count rows from the top.
    whole->rect = {static_cast<int>(start.x), static_cast<int>(size.y - start.y - part.y), static_cast<int>(part.x),
                   static_cast<int>(part.y)};
    return whole;
}

void PlaySE(const std::string& name) {
    if (auto* root = GlobalBehavior::Instance())
        root->PlaySE(name);
}

} // namespace ZuroUgcEditor
