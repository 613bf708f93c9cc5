/*
 * Loads a material into the GL state just before a batch is drawn: program, uniforms, extra
 * textures, then blending. The program comes first because glUniform calls act on the current one.
 * Renderer::flush then adds its own uniforms and binds the drawn texture.
 */
#include "engine/render/Material.h"

#include "engine/render/Gl.h"

#include <glm/gtc/type_ptr.hpp>

namespace engine {

void Material::Apply() const {
    glUseProgram(shader->Program());
    for (const auto& [name, value] : uniforms) {
        int location = shader->Uniform(name);
        if (location < 0)
            continue;
        std::visit(
            [location]<typename T>(const T& v) {
                // The last branch takes mat4, the one alternative left; a type added to Value
                // needs a branch of its own.
                if constexpr (std::is_same_v<T, float>)
                    glUniform1f(location, v);
                else if constexpr (std::is_same_v<T, glm::vec2>)
                    glUniform2fv(location, 1, glm::value_ptr(v));
                else if constexpr (std::is_same_v<T, glm::vec4>)
                    glUniform4fv(location, 1, glm::value_ptr(v));
                else
                    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(v));
            },
            value);
    }
    // Unit 0 holds the drawn texture.
    int unit = 1;
    for (const auto& [name, texture] : textures) {
        glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, texture ? texture->Id() : 0);
        glUniform1i(shader->Uniform(name), unit);
        ++unit;
    }
    glActiveTexture(GL_TEXTURE0);
    switch (blend) {
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // The source factor is one because shader output is already multiplied by its alpha.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Adds colour but keeps the target's alpha, so light does not make a picture more opaque.
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        break;
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    }
}

} // namespace engine
