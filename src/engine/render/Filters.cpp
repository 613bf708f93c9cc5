/*
 * Builds materials for two sprite effects and renders two halo effects on top of the Renderer. The
 * material makers fill in a shader and its uniforms and draw nothing; the caller passes the result
 * to a draw. The halo effects render at once: the source is blurred into a temporary picture, and
 * that blur, recoloured through the silhouette shader, goes under the source in a single pass.
 * They open render passes of their own, and Renderer::Begin throws inside an open pass, so they
 * must be called between passes.
 */
#include "engine/render/Filters.h"

#include "engine/render/SpriteMesh.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

// A pixel goes when its noise or pattern value lies below threshold - uEdgeWidth, and glows
// between there and the threshold. Amount 0.5 with width 0.06 gives a threshold of 0.53: values
// under 0.47 are discarded, and 0.5 takes half of the edge colour. Scaling the amount by 1 +
// uEdgeWidth carries the cut up to 1 at full amount. The edge colour is multiplied by the pixel's
// alpha because the output is premultiplied.
constexpr std::string_view dissolveFragment = R"(
uniform float uAmount;
uniform float uEdgeWidth;
uniform vec4 uEdgeColor;
uniform sampler2D uPattern;
uniform float uPatterned;
uniform float uReversed;
precision highp float;
float hash(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}
float noise(vec2 p) {
    vec2 cell = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(cell), hash(cell + vec2(1, 0)), u.x), mix(hash(cell + vec2(0, 1)), hash(cell + vec2(1, 1)), u.x), u.y);
}
void main() {
    vec4 color = sampleSource(vUv) * tint();
    vec3 shade = texture(uPattern, vUv).rgb;
    float light = abs(uReversed - dot(shade, vec3(0.299, 0.587, 0.114)));
    float n = uPatterned > 0.5 ? light : noise(vUv * 24.0) * 0.7 + noise(vUv * 61.0) * 0.3;
    float threshold = uAmount * (1.0 + uEdgeWidth);
    if (n < threshold - uEdgeWidth)
        discard;
    float edge = 1.0 - smoothstep(threshold - uEdgeWidth, threshold, n);
    fragColor = vec4(mix(color.rgb, uEdgeColor.rgb * color.a, edge * uEdgeColor.a), color.a);
}
)";

// Each pixel samples the centre of its cell: with 10 cells across, u = 0.37 falls in cell 3 and
// reads at 0.35.
constexpr std::string_view pixelateFragment = R"(
uniform vec2 uCells;
void main() {
    vec2 uv = (floor(vUv * uCells) + 0.5) / uCells;
    fragColor = sampleSource(uv) * tint();
}
)";

// The source's shape in the vertex colour.
constexpr std::string_view silhouetteFragment = R"(
void main() {
    fragColor = tint() * sampleSource(vUv).a;
}
)";

// With nothing but a texture given, a layer is drawn unshifted through the renderer's default
// material.
struct Layer {
    std::shared_ptr<Texture> texture;
    const Material* material = nullptr;
    glm::vec2 offset{};
    Color32 color{255};
};

/// Draws `layers` over each other into `target`, cleared first.
void compose(Renderer& renderer, RenderTexture& target, const std::vector<Layer>& layers) {
    Rect area{{0, 0}, glm::vec2{target.Size()}};
    // One world unit is one target pixel here, so an offset of {4, -4} moves a layer right and
    // down, and whatever passes the border is lost.
    renderer.Begin(&target, target.Size(), OrthographicCamera::Showing(area));
    renderer.Clear({0, 0, 0, 0});
    for (const auto& layer : layers) {
        Quads quad;
        AppendSimpleSprite(quad, Sprite::Whole(layer.texture), {area.min + layer.offset, area.max + layer.offset},
                           layer.color);
        renderer.Draw(layer.texture, layer.material, quad);
    }
    renderer.End();
}

/// The source over `halos` blurred copies of its shape.
void haloed(Renderer& renderer, const std::shared_ptr<Texture>& source, RenderTexture& target, glm::vec2 offset,
            Color32 color, float radius, int halos) {
    RenderTexture soft(target.Size());
    Blur(renderer, source, soft, radius);
    // Draw keeps a bare pointer to this material until its batch is flushed. compose ends its pass
    // before it returns, so a local lives long enough.
    Material silhouette;
    silhouette.shader = renderer.Shaders().GetOrAdd("silhouette", silhouetteFragment);
    // The copies lie exactly on each other and share texture and material, so they go out as one
    // batch. With an opaque colour, two copies turn a blurred alpha of 0.5 into 0.5 + 0.5 * 0.5 =
    // 0.75.
    std::vector<Layer> layers(static_cast<std::size_t>(halos), Layer{soft.Color(), &silhouette, offset, color});
    layers.push_back({source});
    compose(renderer, target, layers);
}

} // namespace

std::shared_ptr<Material> MakeDissolveMaterial(Renderer& renderer, float amount, Color32 edgeColor, float edgeWidth,
                                               std::shared_ptr<Texture> pattern, bool reversed) {
    auto material = std::make_shared<Material>();
    material->shader = renderer.Shaders().GetOrAdd("dissolve", dissolveFragment);
    material->uniforms["uAmount"] = std::clamp(amount, 0.0f, 1.0f);
    material->uniforms["uEdgeWidth"] = edgeWidth;
    material->uniforms["uEdgeColor"] = glm::vec4{edgeColor} / 255.0f;
    // Read before `pattern` is moved from below. Without a pattern no texture is bound for
    // uPattern, and this flag makes the shader ignore what it samples there.
    material->uniforms["uPatterned"] = pattern ? 1.0f : 0.0f;
    material->uniforms["uReversed"] = reversed ? 1.0f : 0.0f;
    if (pattern)
        material->textures["uPattern"] = std::move(pattern);
    return material;
}

std::shared_ptr<Material> MakePixelateMaterial(Renderer& renderer, glm::ivec2 size, float cellSize) {
    auto material = std::make_shared<Material>();
    material->shader = renderer.Shaders().GetOrAdd("pixelate", pixelateFragment);
    // The count may be fractional: 100 by 50 pixels in cells of 8 give 12.5 by 6.25, so the last
    // column and row are cut short. The lower limits keep both this division and the shader's away
    // from zero.
    material->uniforms["uCells"] = glm::max(glm::vec2{size} / std::max(cellSize, 1.0f), glm::vec2{1});
    return material;
}

void DropShadow(Renderer& renderer, const std::shared_ptr<Texture>& source, RenderTexture& target, glm::vec2 offset,
                Color32 color, float blurRadius) {
    haloed(renderer, source, target, offset, color, blurRadius, 1);
}

void Glow(Renderer& renderer, const std::shared_ptr<Texture>& source, RenderTexture& target, Color32 color,
          float radius) {
    // Two halos: one blurred layer alone fades too early to read as light.
    haloed(renderer, source, target, {}, color, radius, 2);
}

} // namespace engine
