/*
 * Draws a sprite as a quad in world space. Draw asks CurrentSprite for the picture, which comes
 * from the catalogue name in `sprite` or from SetSprite, whichever was set last, and both sources
 * share the one `shown` pointer.
 */
#include "engine/widgets/SceneRenderer.h"

#include "engine/assets/Reflection.h"
#include "engine/render/SpriteMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/widgets/TextureAssets.h"

namespace engine {

VRELLIN_COMPONENT(SceneRenderer) {
    VRELLIN_FIELD(sortingOrder);
}

VRELLIN_COMPONENT(SpriteRenderer) {
    VRELLIN_INHERIT(SceneRenderer);
    VRELLIN_FIELD(sprite);
    VRELLIN_FIELD(color);
}

void SpriteRenderer::SetSprite(std::shared_ptr<const Sprite> value) {
    shown = std::move(value);
    // With the name left in place, CurrentSprite could load that asset over the sprite given here.
    sprite = {};
    loadedName.clear();
}

std::shared_ptr<const Sprite> SpriteRenderer::CurrentSprite() {
    // Comparing names loads an asset once per change of name; an empty name leaves `shown` alone,
    // which keeps a sprite set by code.
    if (!sprite.IsEmpty() && sprite.name != loadedName) {
        shown = std::make_shared<Sprite>(Sprite::Whole(LoadTextureAsset(sprite.name)));
        loadedName = sprite.name;
    }
    return shown;
}

void SpriteRenderer::Draw(GraphicDrawContext& context) {
    auto current = CurrentSprite();
    if (!current || !current->texture)
        return;
    const glm::vec2 half = current->NativeSize() * 0.5f;
    Quads quads;
    AppendSimpleSprite(quads, *current, {-half, half}, ToColor32(color.ToVec4() * glm::vec4{1, 1, 1, context.alpha}));
    const glm::mat3 world = GetTransform().WorldMatrix();
    for (auto& vertex : quads)
        vertex.position = glm::vec2(world * glm::vec3(vertex.position, 1));
    context.list.Add(current->texture, context.renderer.DefaultMaterial(), quads);
}

} // namespace engine
