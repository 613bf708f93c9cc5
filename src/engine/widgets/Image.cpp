/*
 * Supplies the quads and textures of two graphics, one showing a sprite and one a bare texture.
 * Both load by name on demand: the name last loaded is kept beside the result, and a differing
 * name in the public field triggers a new load. Populate does that loading, while MainTexture only
 * returns what is held, so Populate has to run first, as it does in Graphic::Draw and Covers.
 */
#include "engine/widgets/Image.h"

#include "engine/widgets/TextureAssets.h"

namespace engine {

VRELLIN_COMPONENT(Image) {
    VRELLIN_INHERIT(Graphic);
    VRELLIN_FIELD(sprite);
    VRELLIN_FIELD(border);
    VRELLIN_FIELD(type);
    VRELLIN_FIELD(fillMethod);
    VRELLIN_FIELD(fillOrigin);
    VRELLIN_FIELD(fillAmount);
    VRELLIN_FIELD(fillCenter);
    VRELLIN_FIELD(preserveAspect);
}

VRELLIN_COMPONENT(RawImage) {
    VRELLIN_INHERIT(Graphic);
    VRELLIN_FIELD(texture);
    VRELLIN_FIELD(uvRect);
}

void Image::SetSprite(std::shared_ptr<const Sprite> value) {
    shown = std::move(value);
    // Clearing both names keeps CurrentSprite from loading over the given sprite or replacing its
    // border with the field's.
    sprite = {};
    loadedName.clear();
}

std::shared_ptr<const Sprite> Image::CurrentSprite() {
    if (!sprite.IsEmpty() && sprite.name != loadedName) {
        auto made = std::make_shared<Sprite>(Sprite::Whole(LoadTextureAsset(sprite.name)));
        made->border = border;
        shown = made;
        loadedName = sprite.name;
    }
    // The held sprite is const and may be shared, so a new border goes into a copy.
    if (shown && shown->border != border && !loadedName.empty()) {
        auto changed = std::make_shared<Sprite>(*shown);
        changed->border = border;
        shown = changed;
    }
    return shown;
}

void Image::SetNativeSize() {
    if (auto current = CurrentSprite())
        Rect().SetSize(current->NativeSize());
}

float Image::PreferredWidth() {
    auto current = CurrentSprite();
    return current ? current->NativeSize().x : 0;
}

// The width is ignored: the height stays native whatever the layout offers.
float Image::PreferredHeight(float width) {
    auto current = CurrentSprite();
    return current ? current->NativeSize().y : 0;
}

std::shared_ptr<Texture> Image::MainTexture() const {
    return shown ? shown->texture : nullptr;
}

void Image::Populate(Quads& quads, Color32 tint) {
    auto current = CurrentSprite();
    engine::Rect area = Rect().LocalRect();
    if (!current || !current->texture) {
        AppendColorRect(quads, area, tint);
        return;
    }
    if (preserveAspect && type != ImageType::Sliced) {
        glm::vec2 native = current->NativeSize();
        if (native.x > 0 && native.y > 0) {
            // The smaller ratio fits both sides: a 200 by 100 sprite in a 100 by 100 area gets
            // min(0.5, 1), so it becomes 100 by 50, centred.
            float scale = std::min(area.Width() / native.x, area.Height() / native.y);
            glm::vec2 size = native * scale;
            area = {area.Center() - size / 2.0f, area.Center() + size / 2.0f};
        }
    }
    switch (type) {
    case ImageType::Simple: AppendSimpleSprite(quads, *current, area, tint); break;
    case ImageType::Sliced: AppendSlicedSprite(quads, *current, area, tint, fillCenter); break;
    case ImageType::Filled: AppendFilledSprite(quads, *current, area, tint, fillMethod, fillOrigin, fillAmount); break;
    }
}

void RawImage::SetTexture(std::shared_ptr<Texture> value) {
    shown = std::move(value);
    texture = {};
    loadedName.clear();
}

std::shared_ptr<Texture> RawImage::CurrentTexture() {
    if (!texture.IsEmpty() && texture.name != loadedName) {
        shown = LoadTextureAsset(texture.name);
        loadedName = texture.name;
    }
    return shown;
}

void RawImage::Populate(Quads& quads, Color32 tint) {
    engine::Rect area = Rect().LocalRect();
    auto current = CurrentTexture();
    if (!current) {
        AppendColorRect(quads, area, tint);
        return;
    }
    Sprite whole = Sprite::Whole(current);
    auto uv = [&](glm::vec2 fraction) {
        // A uvRect of (0.5, 0, 0.5, 1) sends the left edge to 0.5 and the right edge to 1, showing
        // the right half.
        return whole.Uv({uvRect.x + fraction.x * uvRect.z, uvRect.y + fraction.y * uvRect.w});
    };
    AppendQuad(quads, {area.min, uv({0, 0}), tint}, {{area.min.x, area.max.y}, uv({0, 1}), tint},
               {area.max, uv({1, 1}), tint}, {{area.max.x, area.min.y}, uv({1, 0}), tint});
}

} // namespace engine
