#pragma once

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

enum class BlendMode { Alpha, Additive, Opaque };

/// A shader with its uniform values. Draws that share a material (by identity) and a texture go out together.
struct Material {
    using Value = std::variant<float, glm::vec2, glm::vec4, glm::mat4>;

    std::shared_ptr<Shader> shader;
    std::map<std::string, Value> uniforms;
    /// Further pictures the shader samples by these names, beside the drawn texture. They are taken as
    /// premultiplied, as render textures are.
    std::map<std::string, std::shared_ptr<Texture>> textures;
    BlendMode blend = BlendMode::Alpha;

    /// Uses the program and sets its uniforms.
    void Apply() const;
};

} // namespace engine
