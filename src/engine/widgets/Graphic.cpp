#include "engine/widgets/Graphic.h"

#include "engine/Errors.h"
#include "engine/assets/FieldReaders.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace engine {

VRELLIN_COMPONENT(Graphic) {
    VRELLIN_FIELD(color);
    VRELLIN_FIELD(raycastTarget);
    VRELLIN_FIELD(shader);
}

RectTransform& Graphic::Rect() const {
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect)
        throw Error(fmt::format("{}: a widget needs a RectTransform", GetGameObject().Path()));
    return *rect;
}

Color32 Graphic::TintFor(float alpha) const {
    return ToColor32(DrawnColor() * glm::vec4{1, 1, 1, alpha});
}

void Graphic::Draw(GraphicDrawContext& context) {
    Quads quads;
    Populate(quads, TintFor(context.alpha));
    auto texture = MainTexture();
    Submit(context, texture ? texture : context.renderer.White(), quads);
}

void Graphic::Submit(GraphicDrawContext& context, std::shared_ptr<Texture> texture, Quads& quads) const {
    for (auto* modifier : GetComponents<IMeshModifier>())
        if (!quads.empty() && dynamic_cast<Component*>(modifier)->IsActiveAndEnabled())
            modifier->ModifyMesh(quads, Rect().LocalRect());
    glm::mat3 world = GetTransform().WorldMatrix();
    for (auto& vertex : quads)
        vertex.position = glm::vec2(world * glm::vec3(vertex.position, 1));
    context.list.Add(std::move(texture), MaterialFor(context.renderer), quads);
}

std::shared_ptr<const Material> Graphic::MaterialFor(Renderer& renderer) const {
    auto chosen = baseMaterial(renderer);
    for (auto* modifier : GetComponents<IMaterialModifier>())
        if (dynamic_cast<Component*>(modifier)->IsActiveAndEnabled())
            chosen = modifier->GetModifiedMaterial(std::move(chosen));
    return chosen;
}

std::shared_ptr<const Material> Graphic::baseMaterial(Renderer& renderer) const {
    if (material)
        return material;
    if (shader.empty())
        return renderer.DefaultMaterial();
    return renderer.NamedMaterial(shader);
}

} // namespace engine
