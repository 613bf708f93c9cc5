#include "engine/widgets/Graphic.h"

#include "engine/Errors.h"
#include "engine/assets/FieldReaders.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

#include <map>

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
    return ToColor32(color.ToVec4() * glm::vec4{1, 1, 1, alpha});
}

void Graphic::Draw(GraphicDrawContext& context) {
    Quads quads;
    Populate(quads, TintFor(context.alpha));
    auto texture = MainTexture();
    Submit(context, texture ? texture : context.renderer.White(), quads);
}

void Graphic::Submit(GraphicDrawContext& context, std::shared_ptr<Texture> texture, Quads& quads) const {
    glm::mat3 world = GetTransform().WorldMatrix();
    for (auto& vertex : quads)
        vertex.position = glm::vec2(world * glm::vec3(vertex.position, 1));
    context.list.Add(std::move(texture), MaterialFor(context.renderer), quads);
}

std::shared_ptr<const Material> Graphic::MaterialFor(Renderer& renderer) const {
    if (material)
        return material;
    if (shader.empty())
        return renderer.DefaultMaterial();
    // One material per shader name, shared by every graphic that names it.
    static std::map<std::pair<const Renderer*, std::string>, std::shared_ptr<const Material>> named;
    auto& slot = named[{&renderer, shader}];
    if (!slot) {
        auto made = std::make_shared<Material>();
        made->shader = renderer.Shaders().Get(shader);
        slot = made;
    }
    return slot;
}

} // namespace engine
