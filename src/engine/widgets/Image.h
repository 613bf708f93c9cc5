#pragma once

#include "engine/assets/FieldReaders.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMesh.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/ILayoutContent.h"

#include <memory>

namespace engine {

enum class ImageType { Simple, Sliced, Filled };

/// A sprite in the widget's rectangle: stretched, sliced into nine so its frame keeps its width, or filled part
/// way as a bar or a clock face. Without a sprite it is a plain rectangle of its colour.
class Image : public Graphic, public ILayoutContent {
public:
    /// The picture of the catalogue it shows; the sprite covers the whole picture.
    AssetName sprite;
    /// Edges of the picture, in its pixels (left, bottom, right, top), that slicing keeps unscaled.
    glm::vec4 border{};
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Start;
    float fillAmount = 1;
    bool fillCenter = true;
    /// Keeps the sprite's shape, centred in the rectangle.
    bool preserveAspect = false;

    /// Shows a sprite made by code; it is shared, not copied.
    void SetSprite(std::shared_ptr<const Sprite> value);
    /// The sprite shown, loading `sprite` on first use; null for none.
    std::shared_ptr<const Sprite> CurrentSprite();
    /// Sizes the rectangle to the sprite's own size.
    void SetNativeSize();

    float PreferredWidth() override;
    float PreferredHeight(float width) override;

protected:
    void Populate(Quads& quads, Color32 tint) override;
    std::shared_ptr<Texture> MainTexture() const override;

private:
    std::shared_ptr<const Sprite> shown;
    std::string loadedName;
};

/// A texture in the widget's rectangle, such as a render texture or a picture made at run time.
class RawImage : public Graphic {
public:
    AssetName texture;
    /// The part of the texture shown: x, y, width, height as fractions, from the lower left.
    glm::vec4 uvRect{0, 0, 1, 1};

    void SetTexture(std::shared_ptr<Texture> value);
    std::shared_ptr<Texture> CurrentTexture();

protected:
    void Populate(Quads& quads, Color32 tint) override;
    std::shared_ptr<Texture> MainTexture() const override { return shown; }

private:
    std::shared_ptr<Texture> shown;
    std::string loadedName;
};

template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<std::string_view, ImageType> values[] = {
        {"simple", ImageType::Simple}, {"sliced", ImageType::Sliced}, {"filled", ImageType::Filled}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<std::string_view, FillMethod> values[] = {{"horizontal", FillMethod::Horizontal},
                                                                         {"vertical", FillMethod::Vertical},
                                                                         {"radial360", FillMethod::Radial360}};
};
template <>
struct EnumNames<FillOrigin> {
    static constexpr std::pair<std::string_view, FillOrigin> values[] = {{"start", FillOrigin::Start},
                                                                         {"reverse", FillOrigin::Reverse}};
};

} // namespace engine
