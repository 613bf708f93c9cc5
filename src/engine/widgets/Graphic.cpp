/*
 * Turns a widget's quads into entries of the frame's draw list and answers hit tests against the
 * same quads. Drawing runs from Populate, in the rectangle's own space, through the mesh modifiers
 * beside the graphic, then into world space and on to the list together with a material. Covers
 * repeats the first two steps without a renderer, so a shape changed by a modifier is tested as it
 * is drawn. Subclasses supply Populate and MainTexture.
 */
#include "engine/widgets/Graphic.h"

#include "engine/Errors.h"
#include "engine/assets/FieldReaders.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

VRELLIN_COMPONENT(Graphic) {
    VRELLIN_FIELD(color);
    VRELLIN_FIELD(raycastTarget);
    VRELLIN_FIELD(shader);
}

RectTransform& Graphic::Rect() const {
    auto* rect = ComponentAs<RectTransform>(&GetTransform());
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
    // Asked after Populate because a subclass may load its texture there, as Image does. Without a
    // texture the renderer's white one lets the tint show as plain colour.
    auto texture = MainTexture();
    Submit(context, texture ? texture : context.renderer.White(), quads);
}

void Graphic::modifyMesh(Quads& quads) const {
    const auto& components = GetGameObject().Components();
    // Modifiers run in component order, each on the quads the one before left; once no quads are
    // left, the rest are skipped.
    for (std::size_t i = 0; i < components.size() && !quads.empty(); ++i)
        if (auto* modifier = ComponentAs<IMeshModifier>(components[i].get());
            modifier && components[i]->IsActiveAndEnabled())
            modifier->ModifyMesh(quads, Rect().LocalRect());
}

bool Graphic::Covers(glm::vec2 world) {
    Quads quads;
    Populate(quads, Color32{255});
    modifyMesh(quads);
    if (quads.empty())
        return Rect().ContainsWorldPoint(world);
    glm::vec2 local = glm::vec2(glm::inverse(GetTransform().WorldMatrix()) * glm::vec3(world, 1));
    auto texture = MainTexture();
    // Each quad is the two triangles the renderer draws.
    for (std::size_t quad = 0; quad + 3 < quads.size(); quad += 4)
        for (auto [b, c] : {std::pair{1, 2}, {2, 3}}) {
            const Vertex& p0 = quads[quad];
            const Vertex& p1 = quads[quad + static_cast<std::size_t>(b)];
            const Vertex& p2 = quads[quad + static_cast<std::size_t>(c)];
            glm::vec2 e1 = p1.position - p0.position;
            glm::vec2 e2 = p2.position - p0.position;
            // Twice the signed area. u and v are the weights of p1 and p2, and the sign cancels
            // out, so either winding works: for (0,0), (0,10), (10,10) and the point (2,6), area
            // is -100, u is 0.4 and v is 0.2, whose sum 0.6 puts it inside.
            float area = e1.x * e2.y - e1.y * e2.x;
            if (area == 0)
                continue;
            glm::vec2 d = local - p0.position;
            float u = (d.x * e2.y - d.y * e2.x) / area;
            float v = (e1.x * d.y - e1.y * d.x) / area;
            if (u < 0 || v < 0 || u + v > 1)
                continue;
            if (!texture)
                return true;
            glm::vec2 uv = p0.uv + (p1.uv - p0.uv) * u + (p2.uv - p0.uv) * v;
            if (texture->AlphaAt(uv) >= 128)
                return true;
        }
    return false;
}

void Graphic::Submit(GraphicDrawContext& context, std::shared_ptr<Texture> texture, Quads& quads) const {
    modifyMesh(quads);
    glm::mat3 world = GetTransform().WorldMatrix();
    for (auto& vertex : quads)
        vertex.position = glm::vec2(world * glm::vec3(vertex.position, 1));
    context.list.Add(std::move(texture), MaterialFor(context.renderer), quads);
}

std::shared_ptr<const Material> Graphic::MaterialFor(Renderer& renderer) const {
    auto chosen = baseMaterial(renderer);
    const auto& components = GetGameObject().Components();
    // Each modifier gets the result of the one before, so component order decides the final
    // material.
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* modifier = ComponentAs<IMaterialModifier>(components[i].get());
            modifier && components[i]->IsActiveAndEnabled())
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
