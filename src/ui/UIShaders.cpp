#include "ui/UIShaders.h"

#include "engine/host/GameLoop.h"
#include "engine/render/Renderer.h"

#include <map>
#include <string_view>

namespace {

engine::Renderer* current = nullptr;

// The band runs across the sprite at `_ShineRotate` radians; `_ShineLocation` 0 puts it just before the sprite and 1
// just past it, so a sweep enters and leaves cleanly. The light is added, scaled by the sprite's own coverage.
constexpr std::string_view shineFragment = R"(
uniform vec4 _ShineColor;
uniform float _ShineLocation;
uniform float _ShineRotate;
uniform float _ShineWidth;
uniform float _ShineGlow;
uniform float _MinXUV;
uniform float _MaxXUV;
uniform float _MinYUV;
uniform float _MaxYUV;
void main() {
    vec4 base = sampleSource(vUv) * tint();
    vec2 p = vec2((vUv.x - _MinXUV) / max(_MaxXUV - _MinXUV, 1e-5), (vUv.y - _MinYUV) / max(_MaxYUV - _MinYUV, 1e-5));
    vec2 across = vec2(cos(_ShineRotate), sin(_ShineRotate));
    float along = dot(p - 0.5, across) / (abs(across.x) + abs(across.y)) + 0.5;
    float centre = mix(-_ShineWidth, 1.0 + _ShineWidth, _ShineLocation);
    float band = 1.0 - smoothstep(0.0, _ShineWidth, abs(along - centre));
    vec3 light = _ShineColor.rgb * _ShineColor.a * band * _ShineGlow * base.a;
    fragColor = vec4(min(base.rgb + light, vec3(base.a)), base.a);
}
)";

constexpr std::string_view edgeFadeFragment = R"(
uniform vec4 _UvRect;
uniform float _HorizontalFade;
uniform float _VerticalFade;
uniform float _FadePower;
uniform float _BlackStrength;
float edge(float t, float margin) {
    return margin > 0.0 ? clamp(min(t, 1.0 - t) / margin, 0.0, 1.0) : 1.0;
}
void main() {
    vec4 base = sampleSource(vUv) * tint();
    vec2 p = (vUv - _UvRect.xy) / max(_UvRect.zw, vec2(1e-5));
    float light = pow(edge(p.x, _HorizontalFade) * edge(p.y, _VerticalFade), _FadePower);
    fragColor = vec4(base.rgb * mix(1.0, light, _BlackStrength), base.a);
}
)";

// `uParams.x` is the progress (0 whole, 1 gone) and `uParams.y` the width of the glowing edge. The pattern follows
// the screen rather than the texture, so a sliced picture, whose middle stretches one strip of texture, dissolves
// as evenly as its corners.
constexpr std::string_view dissolveFragment = R"(
precision highp float;
uniform vec4 uParams;
uniform vec4 uEdgeColor;
float hash(vec2 p) {
    p = fract(p * vec2(123.34, 456.21));
    p += dot(p, p + 45.32);
    return fract(p.x * p.y);
}
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x),
               u.y);
}
void main() {
    vec4 base = sampleSource(vUv) * tint();
    vec2 p = gl_FragCoord.xy / 360.0;
    // Layered noise bunches up around one half; spread it so that progress eats the picture evenly.
    float n = noise(p * 7.0) * 0.6 + noise(p * 19.0) * 0.3 + noise(p * 41.0) * 0.1;
    n = clamp((n - 0.25) / 0.5, 0.0, 1.0);
    float edgeWidth = max(uParams.y, 1e-4);
    float t = n + edgeWidth - uParams.x * (1.0 + edgeWidth);
    float keep = smoothstep(0.0, 0.015, t);
    float glow = (1.0 - smoothstep(0.0, edgeWidth, t)) * step(1e-4, uParams.x);
    vec3 colour = mix(base.rgb, uEdgeColor.rgb * base.a, glow);
    fragColor = vec4(colour, base.a) * keep;
}
)";

const std::map<std::string, std::string_view, std::less<>>& sources() {
    static const std::map<std::string, std::string_view, std::less<>> table{
        {"Hidden/QKFX/UIShine", shineFragment},
        {"QKFX/UIRawEdgeFadeToBlack", edgeFadeFragment},
        {"QKFX/UIDissolve", dissolveFragment},
    };
    return table;
}

} // namespace

void UIShaders::Use(engine::Renderer* renderer) {
    current = renderer;
}

engine::Renderer* UIShaders::Current() {
    if (current)
        return current;
    // Without one given, the canvases are drawn by the running loop's renderer.
    auto* loop = engine::GameLoop::Current();
    return loop ? &loop->GetRenderer() : nullptr;
}

std::shared_ptr<engine::Shader> UIShaders::Find(const std::string& name) {
    auto* renderer = Current();
    if (!renderer)
        return nullptr;
    auto source = sources().find(name);
    if (source == sources().end())
        return nullptr;
    return renderer->Shaders().GetOrAdd(name, source->second);
}
