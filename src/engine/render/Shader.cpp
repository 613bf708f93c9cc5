/*
 * Compiles GLSL sources into linked programs and keeps them in a library by name. Library programs
 * share one vertex source, and each fragment body is joined behind a common prelude before
 * `ShaderLibrary::Add` hands both to the `Shader` constructor. That compiles the two stages, links
 * them and throws with the driver's log if a step fails. Uniform locations are asked from GL on
 * first request and then served from a map in the shader. Creating and destroying shaders calls
 * GL, so a context must be current at both moments, also when the last shared owner lets go.
 */
#include "engine/render/Shader.h"

#include "engine/render/Gl.h"

#include <fmt/format.h>

#include <vector>

namespace engine {

namespace {

// Returns a shader object that the caller must delete. On failure the object is deleted here
// before the throw, because the caller never receives its id.
unsigned compile(GLenum stage, std::string_view source, const std::string& name) {
    unsigned shader = glCreateShader(stage);
    const char* text = source.data();
    auto length = static_cast<GLint>(source.size());
    // The length is passed along because a `string_view` need not end in a null character.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::vector<char> log(4096);
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("shader '{}' does not compile: {}", name, log.data()));
    }
    return shader;
}

} // namespace

Shader::Shader(std::string name, std::string_view vertexSource, std::string_view fragmentSource)
    : name(std::move(name)) {
    unsigned vertex = compile(GL_VERTEX_SHADER, vertexSource, this->name);
    unsigned fragment = compile(GL_FRAGMENT_SHADER, fragmentSource, this->name);
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute bindings take effect only at the next link, so they must come before
    // `glLinkProgram`. The numbers match the `layout(location = ...)` lines of
    // `spriteVertexSource`; change both together, as a layout in the source wins over a binding.
    glBindAttribLocation(program, 0, "aPosition");
    glBindAttribLocation(program, 1, "aUv");
    glBindAttribLocation(program, 2, "aColor");
    glBindAttribLocation(program, 3, "aUv1");
    glBindAttribLocation(program, 4, "aTangent");
    glLinkProgram(program);
    // The stages are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::vector<char> log(4096);
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        // A constructor that throws never runs its destructor, so the program has to be deleted
        // here.
        glDeleteProgram(program);
        throw std::runtime_error(fmt::format("shader '{}' does not link: {}", this->name, log.data()));
    }
}

Shader::~Shader() {
    glDeleteProgram(program);
}

// Asks GL once per name and caches the answer, -1 included, so a missing uniform costs no second
// query. The cache stays valid because the program is linked only once, in the constructor.
int Shader::Uniform(const std::string& uniform) const {
    auto found = uniforms.find(uniform);
    if (found == uniforms.end())
        found = uniforms.emplace(uniform, glGetUniformLocation(program, uniform.c_str())).first;
    return found->second;
}

const std::string_view ShaderLibrary::spriteVertexSource = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aUv1;
layout(location = 4) in vec4 aTangent;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec4 vUv1;
out vec4 vTangent;
void main() {
    vUv = aUv;
    vColor = aColor;
    vUv1 = aUv1;
    vTangent = aTangent;
    gl_Position = uViewProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Blending works on premultiplied colour, so that pictures drawn into a transparent render texture keep their
// colours when it is drawn in turn. Pictures from files are straight; render textures are already premultiplied.
const std::string_view ShaderLibrary::fragmentPrelude = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vUv1;
in vec4 vTangent;
uniform sampler2D uTexture;
uniform float uPremultiplied;
out vec4 fragColor;
vec4 sampleSource(vec2 uv) {
    vec4 texel = texture(uTexture, uv);
    return uPremultiplied > 0.5 ? texel : vec4(texel.rgb * texel.a, texel.a);
}
vec4 tint() {
    return vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

namespace {

// The product of two premultiplied colours is premultiplied by both alphas. A straight red texel
// of alpha 0.5 becomes (0.5, 0, 0, 0.5); a white tint of alpha 0.5 turns it into (0.25, 0, 0,
// 0.25).
constexpr std::string_view spriteFragment = R"(
void main() {
    fragColor = sampleSource(vUv) * tint();
}
)";

// Nine taps of a Gaussian along uDirection (texels), weights for a sigma of about two taps.
constexpr std::string_view blurFragment = R"(
uniform vec2 uDirection;
void main() {
    const float weights[5] = float[](0.2270270, 0.1945946, 0.1216216, 0.0540541, 0.0162162);
    vec4 sum = sampleSource(vUv) * weights[0];
    for (int i = 1; i < 5; ++i) {
        sum += sampleSource(vUv + uDirection * float(i)) * weights[i];
        sum += sampleSource(vUv - uDirection * float(i)) * weights[i];
    }
    fragColor = sum * tint();
}
)";

// Luma is a linear sum, so taking it from premultiplied colour gives premultiplied grey and needs
// no division by alpha. Half-opaque red (0.5, 0, 0, 0.5) becomes grey 0.1495 with alpha 0.5.
constexpr std::string_view grayscaleFragment = R"(
void main() {
    vec4 color = sampleSource(vUv) * tint();
    float luma = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    fragColor = vec4(vec3(luma), color.a);
}
)";

// Marks a mask's shape in the stencil: the picture's half-opaque part, whatever its tint.
constexpr std::string_view maskShapeFragment = R"(
void main() {
    if (texture(uTexture, vUv).a < 0.5)
        discard;
    fragColor = vec4(0.0);
}
)";

} // namespace

// Compiles the built-in shaders at once, so building a library needs a current context and throws
// if one of them fails.
ShaderLibrary::ShaderLibrary() {
    Add("sprite", spriteFragment);
    Add("maskShape", maskShapeFragment);
    Add("blur", blurFragment);
    Add("grayscale", grayscaleFragment);
}

std::shared_ptr<Shader> ShaderLibrary::Get(const std::string& name) const {
    auto found = shaders.find(name);
    if (found == shaders.end())
        throw std::out_of_range(fmt::format("no shader named '{}'", name));
    return found->second;
}

// The prelude must come first because it holds the `#version` line, which GLSL wants ahead of all
// other code; `fragmentSource` must not bring its own. An existing shader of this name is replaced
// in the map, while holders of the old pointer keep the old program. If compiling throws, the map
// is unchanged.
std::shared_ptr<Shader> ShaderLibrary::Add(const std::string& name, std::string_view fragmentSource) {
    std::string source(fragmentPrelude);
    source += fragmentSource;
    auto shader = std::make_shared<Shader>(name, spriteVertexSource, source);
    shaders[name] = shader;
    return shader;
}

// The name alone decides: when it is already taken, `fragmentSource` is ignored, even if it
// differs from the source used before.
std::shared_ptr<Shader> ShaderLibrary::GetOrAdd(const std::string& name, std::string_view fragmentSource) {
    auto found = shaders.find(name);
    return found != shaders.end() ? found->second : Add(name, fragmentSource);
}

} // namespace engine
