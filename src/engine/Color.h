#pragma once

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A colour with straight alpha, each channel 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    /// "#RRGGBB" or "#RRGGBBAA"; absent for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    std::string ToHex() const;
    glm::vec4 ToVec4() const { return {r, g, b, a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    friend bool operator==(const Color&, const Color&) = default;
};

} // namespace engine
