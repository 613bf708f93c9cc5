#pragma once

#include "ui/PopupCommonUI.h"
#include "workshop/CropImage/CropAreaController.h"

#include "core/RuntimeTexture.h"
#include "engine/render/Rect.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

#include <filesystem>
#include <memory>
#include <string>

/// A crop expressed as ratios of the picture, as `ImageCropper` measures it.
struct ImageCropperData {
    glm::vec2 offsetRatio{};
    glm::vec2 sizeRatio{};
};

/// The popup in which the player frames part of a picture from the device, at a fixed aspect; the framed part
/// becomes a picture no taller than `maxHeight`.
class ImageCropper : public PopupCommonUI {
public:
    float cropBGWidth = 720;
    float cropBGHeight = 405;
    int maxHeight = 720;
    std::string path;

    engine::Handle<engine::Image> selectImage;
    /// The picture's area on screen; the frame stays inside it.
    engine::Handle<engine::RectTransform> selectRect;
    engine::Handle<engine::Image> cropImage;
    /// The picture again, inside the frame, kept in place while the frame moves over it.
    engine::Handle<engine::Image> followedSelectImage;
    engine::Handle<engine::Label> tmpTips;
    engine::Handle<CropAreaController> cropAreaController;
    engine::Handle<engine::Image> resultImage;

    float TargetAspectRatio() const { return cropBGWidth / cropBGHeight; }

    /// Loads the picture at `path` and lays the frame over it; a picture that cannot be loaded changes nothing.
    void SetSelectSprite(std::string path, float cropBGWidth, float cropBGHeight, int maxHeight, std::string tip);
    /// Opens the kept path again with the kept sizes; nothing without a path.
    void SetSprite();

    /// The framed part, scaled for the card (sides multiples of 4). The picture being cropped is let go; null when
    /// there is none.
    std::shared_ptr<RuntimeTexture> GetResultTexture();
    std::shared_ptr<engine::Sprite> GetResultSprite();
    void SetResultImage();
    /// Writes the framed part as JPEG, no taller than `maxHeight`; false when there is no picture or the file
    /// cannot be written.
    bool SaveToFile(const std::filesystem::path& filePath, int maxHeight);

    /// The picture's area for a picture of `picture` pixels: `cropBGHeight` high, at the picture's aspect.
    static glm::vec2 AreaSize(glm::ivec2 picture, float cropBGHeight);
    static glm::vec2 CalculateSizeRatio(const engine::Rect& frame, const engine::Rect& area);
    /// Both parts are 0 or negative: the frame's distance from the area's right and top edges.
    static glm::vec2 CalculateOffsetRatio(const engine::Rect& frame, const engine::Rect& area);

    engine::Task<> ChangeVisibility(bool visible, std::optional<float> duration = std::nullopt,
                                    engine::CancellationToken token = {}) override;
    void LateUpdate() override;

private:
    ImageCropperData currentCrop() const;

    std::shared_ptr<RuntimeTexture> picture;
};
