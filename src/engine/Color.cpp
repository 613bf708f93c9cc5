/*
 * Converts colours to and from hex text, one byte for each channel.
 */
#include "engine/Color.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.size() != 7 && text.size() != 9)
        return std::nullopt;
    if (text.front() != '#')
        return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Pair i starts at 1 + 2i; seven characters give three pairs and leave alpha at its preset 1.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        auto digits = text.substr(1 + i * 2, 2);
        auto [end, error] = std::from_chars(digits.data(), digits.data() + 2, value, 16);
        // Both characters must be digits: "1G" stops after one and is refused.
        if (error != std::errc() || end != digits.data() + 2)
            return std::nullopt;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
    // Clamping keeps each channel to two digits; 0.5 becomes 127.5, rounds to 128 and prints as
    // 80.
    auto byte = [](float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255)); };
    if (a >= 1)
        return fmt::format("#{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b));
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

} // namespace engine
