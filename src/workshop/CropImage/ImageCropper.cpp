/*
 * Lets the player frame part of a picture and turns that part into a texture, a sprite or a JPEG
 * file. SetSelectSprite loads the picture and sizes the widgets, currentCrop turns the frame's
 * place on screen into ratios, and CropScale applies those ratios to the pixels. A picture must be
 * loaded before a result is asked for. GetResultTexture lets the picture go, so SaveToFile has to
 * run before it, or after SetSprite has loaded the kept path again.
 */
#include "workshop/CropImage/ImageCropper.h"

#include "workshop/CropImage/CropScale.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/io/Files.h"
#include "story/ui/QKUIManager.h"

// The value is not read; initialising it runs the declaration that ties the popup to its resource
// name before it is first opened.
[[maybe_unused]] static const bool imageCropperPath = QKUIManager::DeclareResourcePath<ImageCropper>("ImageCropper");

VRELLIN_COMPONENT(ImageCropper) {
    VRELLIN_INHERIT(PopupCommonUI);
    VRELLIN_FIELD(cropBGWidth);
    VRELLIN_FIELD(cropBGHeight);
    VRELLIN_FIELD(maxHeight);
    VRELLIN_FIELD(selectImage);
    VRELLIN_FIELD(selectRect);
    VRELLIN_FIELD(cropImage);
    VRELLIN_FIELD(followedSelectImage);
    VRELLIN_FIELD(tmpTips);
    VRELLIN_FIELD(cropAreaController);
    VRELLIN_FIELD(resultImage);
}

// A 1600x900 picture with a height of 405 gives 1600 / 900 * 405 = 720, so 720x405. The picture's
// height must not be 0.
glm::vec2 ImageCropper::AreaSize(glm::ivec2 picture, float cropBGHeight) {
    return {static_cast<float>(picture.x) / static_cast<float>(picture.y) * cropBGHeight, cropBGHeight};
}

glm::vec2 ImageCropper::CalculateSizeRatio(const engine::Rect& frame, const engine::Rect& area) {
    return frame.Size() / area.Size();
}

// With an area from 0 to 720 and the frame's right edge at 540, x is (540 - 720) / 720 = -0.25; a
// frame flush with the right edge gives 0.
glm::vec2 ImageCropper::CalculateOffsetRatio(const engine::Rect& frame, const engine::Rect& area) {
    return (frame.max - area.max) / area.Size();
}

void ImageCropper::SetSelectSprite(std::string file, float bgWidth, float bgHeight, int height, std::string tip) {
    if (tmpTips)
        tmpTips->SetText(tip);
    // Loaded into a local first, so a failure keeps the earlier picture, path and sizes. The check
    // for empty sides also protects the divisions by height below.
    auto loaded = Utils::LoadSpriteFromDisk(file);
    if (!loaded || loaded->Width() == 0 || loaded->Height() == 0)
        return;
    picture = std::move(loaded);
    path = std::move(file);
    cropBGWidth = bgWidth;
    cropBGHeight = bgHeight;
    maxHeight = height;
    const glm::vec2 area = AreaSize({picture->Width(), picture->Height()}, cropBGHeight);
    if (selectRect)
        selectRect->SetSize(area);
    const auto sprite = TextureExtension::ToSprite(picture);
    // Both images need the same sprite and size, or the copy in the frame would not line up with
    // the picture under it.
    for (auto& image : {selectImage, followedSelectImage}) {
        if (!image)
            continue;
        image->SetSprite(sprite);
        static_cast<engine::RectTransform&>(image->GetTransform()).SetSize(area);
    }
    // Comes after the area is resized and the new background sizes are stored, since both feed
    // this call.
    if (cropAreaController && selectRect)
        cropAreaController->Init(*selectRect, TargetAspectRatio(),
                                 static_cast<float>(picture->Width()) / static_cast<float>(picture->Height()));
}

// The path goes in by value, so the member can be assigned again from that copy.
void ImageCropper::SetSprite() {
    if (!path.empty())
        SetSelectSprite(path, cropBGWidth, cropBGHeight, maxHeight, "空");
}

ImageCropperData ImageCropper::currentCrop() const {
    // Without the widgets the crop is the whole picture: no offset, full size.
    if (!cropImage || !selectRect)
        return {{0, 0}, {1, 1}};
    // Both rectangles are in world space, so a uniform scale of the popup cancels out in the
    // ratios.
    const auto frame = static_cast<engine::RectTransform&>(cropImage->GetTransform()).WorldBounds();
    const auto area = selectRect->WorldBounds();
    return {CalculateOffsetRatio(frame, area), CalculateSizeRatio(frame, area)};
}

std::shared_ptr<RuntimeTexture> ImageCropper::GetResultTexture() {
    if (!picture || !picture->IsReadable())
        return nullptr;
    const auto crop = currentCrop();
    auto result = std::make_shared<RuntimeTexture>(
        CropScale::CropToResult(picture->Pixels(), crop.sizeRatio, crop.offsetRatio, maxHeight));
    // The pixels have been cropped by now. A second call returns null until a picture is loaded
    // again.
    picture.reset();
    return Utils::CompressTexture(std::move(result), true, false);
}

std::shared_ptr<engine::Sprite> ImageCropper::GetResultSprite() {
    return TextureExtension::ToSprite(GetResultTexture());
}

// Without a result image the picture is not used up, because GetResultSprite is not called.
void ImageCropper::SetResultImage() {
    if (resultImage)
        resultImage->SetSprite(GetResultSprite());
}

// Unlike GetResultTexture this keeps the picture, and it takes its height limit from the argument
// instead of the member.
bool ImageCropper::SaveToFile(const std::filesystem::path& filePath, int height) {
    if (!picture || !picture->IsReadable())
        return false;
    const auto crop = currentCrop();
    engine::Bitmap framed = CropScale::CropTexture(picture->Pixels(), crop.sizeRatio, crop.offsetRatio);
    const glm::ivec2 size = CropScale::SavedSize({framed.width, framed.height}, height);
    // Resampling is skipped when the framed part already has the size to be saved.
    if (size != glm::ivec2{framed.width, framed.height})
        framed = CropScale::ScaleTexture(framed, size.x, size.y);
    try {
        const auto bytes = engine::EncodeJpeg(framed, 75);
        engine::WriteFile(filePath, std::as_bytes(std::span(bytes)));
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error("[ImageCropper] {}: {}", filePath.string(), error.what());
        return false;
    }
}

engine::Task<> ImageCropper::ChangeVisibility(bool visible, std::optional<float> duration,
                                              engine::CancellationToken token) {
    // The object is active and at full scale before the base class starts to show it; hiding is
    // left wholly to the base class.
    if (visible) {
        GetGameObject().SetActive(true);
        GetTransform().localScale = {1, 1};
    }
    co_await PopupCommonUI::ChangeVisibility(visible, duration, std::move(token));
}

void ImageCropper::LateUpdate() {
    // The copy inside the frame stays over the picture below while the frame moves.
    if (followedSelectImage && cropImage)
        followedSelectImage->GetTransform().localPosition = -cropImage->GetTransform().localPosition;
}
