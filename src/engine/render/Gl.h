#pragma once

#include <GLES3/gl3.h>

namespace engine {

/// Throws `std::runtime_error` naming `what` if OpenGL reports an error since the last check.
void CheckGl(const char* what);

} // namespace engine
