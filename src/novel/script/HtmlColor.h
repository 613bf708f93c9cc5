#pragma once

#include "engine/Color.h"

#include <optional>
#include <string_view>

namespace novel {

/// A colour as scripts write it: "#" and 3, 4, 6 or 8 hexadecimal digits (RGB, RGBA, RRGGBB, RRGGBBAA; opaque
/// without alpha), or a name such as "black" or "red", in any case. Absent for anything else.
std::optional<engine::Color> ParseHtmlColor(std::string_view text);

} // namespace novel
