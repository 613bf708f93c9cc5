/*
 * Turns pending OpenGL errors into an exception.
 */
#include "engine/render/Gl.h"

#include <fmt/format.h>

#include <stdexcept>

namespace engine {

void CheckGl(const char* what) {
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        // Drains the remaining error flags, so that a later check does not report them.
        while (glGetError() != GL_NO_ERROR) {
        }
        throw std::runtime_error(fmt::format("OpenGL error 0x{:04X} in {}", error, what));
    }
}

} // namespace engine
