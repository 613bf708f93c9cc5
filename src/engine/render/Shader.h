#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

/// A GLSL ES 3 program. Every shader takes the sprite vertex (`aPosition`, `aUv`, `aColor`, `aUv1`, `aTangent`), the
/// matrix `uViewProjection` and the texture `uTexture`, and writes premultiplied colour; a material may set further
/// uniforms.
class Shader {
public:
    /// Throws `std::runtime_error` with the compiler's log.
    Shader(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    const std::string& Name() const { return name; }
    unsigned Program() const { return program; }
    /// -1 for a uniform the program does not have, which setting then ignores.
    int Uniform(const std::string& uniform) const;

private:
    std::string name;
    unsigned program = 0;
    mutable std::unordered_map<std::string, int> uniforms;
};

/// The shaders by name. Built-in: "sprite" (texture times vertex colour), "blur" (one direction of a Gaussian
/// blur), "grayscale".
class ShaderLibrary {
public:
    ShaderLibrary();

    /// Throws `std::out_of_range` naming an unknown shader.
    std::shared_ptr<Shader> Get(const std::string& name) const;
    /// A fragment shader over the sprite vertex shader. Its source follows `fragmentPrelude`, which declares `vUv`,
    /// `vColor`, `vUv1`, `vTangent`, `uTexture` and `fragColor`, and gives `sampleSource(uv)` and `tint()` in
    /// premultiplied colour.
    std::shared_ptr<Shader> Add(const std::string& name, std::string_view fragmentSource);
    /// The shader of that name, added from `fragmentSource` on first use.
    std::shared_ptr<Shader> GetOrAdd(const std::string& name, std::string_view fragmentSource);

    static const std::string_view spriteVertexSource;
    static const std::string_view fragmentPrelude;

private:
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
};

} // namespace engine
