/*
 * Draws full-frame effects as textured quads whose fragment shaders do the work. DrawDepthOfField
 * mixes a sharp and a blurred picture of one camera's view. PostProcessor::Apply sends a finished
 * frame through an optional bloom stage, then through one grading pass that handles colour,
 * vignette and speed lines and writes the target. The bloom stage leaves its result in `bloomed`,
 * which the grading pass then reads in place of the frame. Both functions open render passes
 * themselves, so neither may be called inside one.
 */
#include "engine/render/PostProcessing.h"

#include "engine/render/SpriteMesh.h"

#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

namespace {

// With a threshold of 0.9, a pixel whose brightest channel is 0.95 has a spill of 0.5 and passes
// at half strength; at 0.9 or below it turns black. The 0.0001 keeps a threshold of 1 from
// dividing by zero.
constexpr std::string_view brightPassFragment = R"(
uniform float uThreshold;
void main() {
    vec4 color = sampleSource(vUv);
    float brightest = max(color.r, max(color.g, color.b));
    // Scaled so that full white passes whole, whatever the threshold.
    float spill = max(brightest - uThreshold, 0.0) / max(1.0 - uThreshold, 0.0001);
    fragColor = vec4(color.rgb * min(spill, 1.0), 1.0) * tint();
}
)";

// The uniform can scale above 1, which the vertex colour, held in normalised bytes, cannot.
constexpr std::string_view scaledFragment = R"(
uniform float uScale;
void main() {
    fragColor = sampleSource(vUv) * tint() * uScale;
}
)";

// Grading, then the vignette, then the speed lines, each switched by its own flag.
constexpr std::string_view gradingFragment = R"(
precision highp float;
uniform float uGrade;
uniform float uExposure;
uniform float uContrast;
uniform vec4 uColorFilter;
uniform float uHueShift;
uniform float uSaturation;
uniform float uVignette;
uniform vec4 uVignetteColor;
uniform vec2 uVignetteCenter;
uniform float uVignetteIntensity;
uniform float uVignetteSmoothness;
uniform float uVignetteRounded;
uniform float uAspect;
uniform float uSpeedLines;
uniform float uSpeedTiling;
uniform float uSpeedScale;
uniform vec4 uSpeedColor;
uniform float uTime;

vec3 hueRotate(vec3 color, float radians) {
    const vec3 axis = vec3(0.57735);
    float c = cos(radians);
    return color * c + cross(axis, color) * sin(radians) + axis * dot(axis, color) * (1.0 - c);
}
float hash(float n) {
    return fract(sin(n * 12.9898) * 43758.5453);
}

void main() {
    vec4 source = sampleSource(vUv);
    vec3 color = source.a > 0.0 ? source.rgb / source.a : vec3(0.0);
    if (uGrade > 0.5) {
        color *= exp2(uExposure);
        color = (color - 0.5) * (1.0 + uContrast / 100.0) + 0.5;
        color *= uColorFilter.rgb;
        color = hueRotate(color, radians(uHueShift));
        float luma = dot(color, vec3(0.2126, 0.7152, 0.0722));
        color = mix(vec3(luma), color, 1.0 + uSaturation / 100.0);
        color = max(color, 0.0);
    }
    vec2 fromCenter = vUv - uVignetteCenter;
    if (uVignette > 0.5) {
        vec2 d = fromCenter * 2.0;
        if (uVignetteRounded > 0.5)
            d.x *= uAspect;
        float amount = clamp(dot(d, d) * uVignetteIntensity, 0.0, 1.0);
        float shade = pow(amount, mix(3.0, 0.5, clamp(uVignetteSmoothness, 0.0, 1.0)));
        color = mix(color, uVignetteColor.rgb, shade * uVignetteColor.a);
    }
    if (uSpeedLines > 0.5) {
        vec2 p = (vUv - 0.5) * vec2(uAspect, 1.0);
        float slot = floor((atan(p.y, p.x) / 6.2831853 + 0.5) * uSpeedTiling);
        float flicker = hash(slot + floor(uTime * 12.0) * 7.0);
        float reach = smoothstep(1.0 - uSpeedScale, 1.2 - uSpeedScale, length((vUv - 0.5) * 2.0));
        float line = step(0.6, flicker) * reach;
        color = mix(color, uSpeedColor.rgb, line * uSpeedColor.a);
    }
    fragColor = vec4(color * source.a, source.a) * tint();
}
)";

// Each pixel's ray from the camera meets the canvases' plane z = 0; how far along the view axis that lies sets
// how much of the blurred picture shows. A ray that never meets the plane looks into the far distance.
constexpr std::string_view depthOfFieldFragment = R"(
precision highp float;
uniform sampler2D uBlurred;
uniform mat4 uInverseViewProjection;
uniform vec4 uViewport;
uniform vec4 uEye;
uniform vec4 uAxis;
uniform float uFocusDistance;

float defocus() {
    vec2 ndc = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(ndc, 1.0, 1.0);
    vec3 from = nearPoint.xyz / nearPoint.w;
    vec3 ray = farPoint.xyz / farPoint.w - from;
    if (abs(ray.z) < 1e-6)
        return 1.0;
    float along = -from.z / ray.z;
    float distance = dot(from + ray * along - uEye.xyz, uAxis.xyz);
    if (along < 0.0 || distance <= 0.0)
        return 1.0;
    return min(abs(distance - uFocusDistance) / distance, 1.0);
}

void main() {
    fragColor = mix(sampleSource(vUv), texture(uBlurred, vUv), defocus()) * tint();
}
)";

} // namespace

// The share of the blurred picture is |distance - focus| / distance, capped at 1. With a focus of
// 10, a point at 20 gets half of it, one at 40 three quarters, and one at 5 or nearer all of it.
// The distance is measured from uEye along uAxis, not along the pixel's own ray.
void DrawDepthOfField(Renderer& renderer, RenderTexture* target, glm::ivec2 windowPixels,
                      const std::shared_ptr<Texture>& sharp, const std::shared_ptr<Texture>& blurred,
                      const Camera& camera, const DepthOfFieldSettings& settings) {
    glm::ivec2 size = target ? target->Size() : windowPixels;
    Rect viewport = camera.PixelViewport(size);
    // Rounded the way Renderer::Begin rounds it. The shader turns gl_FragCoord back into clip
    // coordinates with this rectangle, so it has to match the viewport really in use.
    viewport = {glm::round(viewport.min), glm::round(viewport.max)};
    Material lens;
    lens.shader = renderer.Shaders().GetOrAdd("depth of field", depthOfFieldFragment);
    lens.textures["uBlurred"] = blurred;
    lens.uniforms = {{"uInverseViewProjection", glm::inverse(camera.ViewProjection(size))},
                     {"uViewport", glm::vec4{viewport.min, viewport.Size()}},
                     {"uEye", glm::vec4{camera.position, 1}},
                     {"uAxis", glm::vec4{camera.Forward(), 0}},
                     {"uFocusDistance", settings.focusDistance}};
    Quads quad;
    AppendSimpleSprite(quad, Sprite::Whole(sharp), {{-1, -1}, {1, 1}}, Color32{255});
    // Clip space as it stands: the quad fills the viewport.
    renderer.Begin(target, windowPixels, glm::mat4{1}, viewport);
    renderer.Draw(sharp, &lens, quad);
    // The quad is drawn here, while `lens` is still alive; the renderer holds no more than a
    // pointer to it.
    renderer.End();
}

// The shaders are made on first use: a game that never turns an effect on pays for none.
PostProcessor::PostProcessor(Renderer& renderer) : renderer(renderer) {}

void PostProcessor::Apply(const std::shared_ptr<Texture>& frame, RenderTexture* target, glm::ivec2 pixels,
                          const PostProcessProfile& profile, float seconds) {
    glm::ivec2 size = target ? target->Size() : pixels;
    Rect area{{0, 0}, glm::vec2{size}};
    auto camera = OrthographicCamera::Showing(area);
    auto source = frame;

    // When bloom is skipped, `source` stays the frame itself and no extra picture is made.
    if (profile.bloom.active && profile.bloom.intensity > 0) {
        // Kept between calls and remade when the output size changes. It is cleared before each
        // use, so nothing carries over from the frame before.
        if (!bloomed || bloomed->Size() != size)
            bloomed = std::make_unique<RenderTexture>(size);
        // The bright parts at a quarter size, blurred wide, then added over the frame.
        glm::ivec2 small = glm::max(size / 4, glm::ivec2{1});
        // Halving twice lets each filtered tap average four pixels, so thin bright text does not flicker.
        RenderTexture half(glm::max(size / 2, glm::ivec2{1}));
        // A frame of 1920 by 1080 goes to 960 by 540 here and to 480 by 270 in the bright pass.
        // The lower limit of 1 on both sizes keeps a very small target from giving an empty
        // picture.
        Blit(renderer, frame, half);
        RenderTexture bright(small);
        RenderTexture soft(small);
        if (!brightPass)
            brightPass = renderer.Shaders().GetOrAdd("bright pass", brightPassFragment);
        Material pass;
        pass.shader = brightPass;
        pass.blend = BlendMode::Opaque;
        pass.uniforms["uThreshold"] = profile.bloom.threshold;
        Blit(renderer, half.Color(), bright, &pass);
        // The radius follows the height, so the glow covers the same share of the frame at any
        // resolution. At a height of 270 it is 45 pixels of the small picture, which Blur spreads
        // over six passes.
        Blur(renderer, bright.Color(), soft, static_cast<float>(small.y) / 6.0f);

        Material add;
        add.shader = renderer.Shaders().GetOrAdd("scaled", scaledFragment);
        add.blend = BlendMode::Additive;
        add.uniforms["uScale"] = profile.bloom.intensity;
        Quads whole;
        AppendSimpleSprite(whole, Sprite::Whole(frame), area, Color32{255});
        // The small blurred picture is stretched over the full area; its linear filter smooths the
        // enlargement.
        Quads glow;
        AppendSimpleSprite(glow, Sprite::Whole(soft.Color()), area, Color32{255});
        renderer.Begin(bloomed.get(), size, camera);
        renderer.Clear({0, 0, 0, 0});
        renderer.Draw(frame, nullptr, whole);
        // Comes after the frame, since it adds to what is already there. Additive blending leaves
        // alpha alone, so the glow brightens the frame without changing its coverage.
        renderer.Draw(soft.Color(), &add, glow);
        renderer.End();
        source = bloomed->Color();
    }

    const auto& adjust = profile.colorAdjustments;
    // The amount is the squared distance from the centre, counted in half frames, times the
    // intensity. With a centred vignette and intensity 0.5, a corner gives 2 * 0.5 = 1 and takes
    // the full colour. Smoothness 0 raises the amount to the power 3, which keeps the shade near
    // the edges; smoothness 1 uses 0.5, which spreads it inwards.
    const auto& vignette = profile.vignette;
    // The shader cuts the circle into `tiling` slots and gives each a hash that changes twelve
    // times a second; a slot shows while its hash is at least 0.6. A scale of 0.5 starts the lines
    // at half the distance to the edge and has them full at 0.7.
    const auto& lines = profile.speedLines;
    // This pass runs whatever is switched on, because it is the one that writes the target; with
    // the three flags off it passes the source through.
    if (!grading)
        grading = renderer.Shaders().GetOrAdd("post grading", gradingFragment);
    Material grade;
    grade.shader = grading;
    grade.blend = BlendMode::Opaque;
    // Colour is divided by alpha before these steps and multiplied back after them. An exposure of
    // 1 doubles it, a contrast of 50 stretches it around 0.5 by 1.5, so that 0.7 becomes 0.8, and
    // a saturation of -100 leaves the luma alone.
    grade.uniforms = {{"uGrade", adjust.active ? 1.0f : 0.0f},
                      {"uExposure", adjust.postExposure},
                      {"uContrast", adjust.contrast},
                      {"uColorFilter", adjust.colorFilter},
                      {"uHueShift", adjust.hueShift},
                      {"uSaturation", adjust.saturation},
                      {"uVignette", vignette.active ? 1.0f : 0.0f},
                      {"uVignetteColor", vignette.color},
                      {"uVignetteCenter", vignette.center},
                      {"uVignetteIntensity", vignette.intensity},
                      {"uVignetteSmoothness", vignette.smoothness},
                      {"uVignetteRounded", vignette.rounded ? 1.0f : 0.0f},
                      {"uAspect", static_cast<float>(size.x) / static_cast<float>(size.y)},
                      {"uSpeedLines", lines.active ? 1.0f : 0.0f},
                      {"uSpeedTiling", lines.tiling},
                      {"uSpeedScale", lines.scale},
                      {"uSpeedColor", lines.color},
                      {"uTime", seconds}};
    Quads quad;
    AppendSimpleSprite(quad, Sprite::Whole(source), area, Color32{255});
    // No clear is needed: the quad covers the whole target and blending is off, so every old pixel
    // is replaced.
    renderer.Begin(target, pixels, camera);
    renderer.Draw(source, &grade, quad);
    renderer.End();
}

} // namespace engine
