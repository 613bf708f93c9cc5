#include "core/PatternString.h"

#include "core/StringExtension.h"

std::vector<PatternString::Part> PatternString::Split(std::string_view pattern) {
    std::vector<Part> parts;
    int depth = 0;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '{' && depth == 0) {
            if (i > partStart)
                parts.push_back({PART_TEXT, std::string(pattern.substr(partStart, i - partStart))});
            partStart = i;
            depth = 1;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}' && depth >= 2) {
            --depth;
        } else if (c == '}' && depth == 1) {
            if (i - partStart >= 3)
                parts.push_back({PART_EXPR, std::string(pattern.substr(partStart + 1, i - partStart - 1))});
            partStart = i + 1;
            depth = 0;
        }
    }
    if (depth > 0) {
        const auto position = StringExtension::ToUtf16(pattern.substr(0, partStart)).size();
        throw std::logic_error("Unterminated expression at position " + std::to_string(position) + " in '" +
                               std::string(pattern) + "'.");
    }
    if (partStart < pattern.size())
        parts.push_back({PART_TEXT, std::string(pattern.substr(partStart))});
    return parts;
}
