#pragma once

#include "core/Utils/Storage/Record.h"

#include <functional>
#include <string>
#include <string_view>

namespace Utils {

enum class JsonStyle { Indented, Compact };

/// Nesting deeper than this fails the read, so hostile text cannot exhaust the stack.
inline constexpr int MaxDocumentDepth = 64;
/// Longer JSON text fails the read unparsed.
inline constexpr std::size_t MaxJsonTextSize = 32 * 1024 * 1024;

std::string WriteJsonText(const std::function<void(ValueWriter&)>& write, JsonStyle style);
/// Parses `text` and hands its top value to `read`. Malformed, truncated, oversized or too deeply nested text throws
/// RecordError.
void ReadJsonText(std::string_view text, const std::function<void(const ValueReader&)>& read);

/// The value as JSON text; the game's files are indented unless they say otherwise.
template <class T>
std::string ToJson(const T& value, JsonStyle style = JsonStyle::Indented) {
    return WriteJsonText([&](ValueWriter& out) { WriteValue(out, value); }, style);
}

/// Reads a value from JSON text. A type name is honoured only when it names the record being read.
template <class T>
T FromJson(std::string_view text) {
    T value{};
    ReadJsonText(text, [&](const ValueReader& in) { ReadValue(in, value); });
    return value;
}

} // namespace Utils
