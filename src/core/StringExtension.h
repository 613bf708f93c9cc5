#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Functions on texts. An absent text (`std::nullopt`) counts as empty where a test asks.
namespace StringExtension {

bool IsNullOrEmpty(const std::optional<std::string>& str);
inline bool IsNullOrEmpty(std::string_view str) {
    return str.empty();
}
bool IsNotNullOrEmpty(const std::optional<std::string>& str);
inline bool IsNotNullOrEmpty(std::string_view str) {
    return !str.empty();
}
std::string OrIfNullOrEmpty(const std::optional<std::string>& self, std::string fallback);

/// No translation takes place here: the key comes back unchanged.
inline std::string Translate(std::string_view key) {
    return std::string(key);
}
inline std::string Translate(std::string_view key, std::string_view /*replaceKey*/) {
    return std::string(key);
}

/// 32-bit FNV-1a over the text's UTF-16 code units; stored file names depend on exactly this value.
std::int32_t GetFnv1aHashCode(std::string_view str);

/// True for the code points that Unicode counts as white space, the ideographic space U+3000 included.
bool IsUnicodeWhiteSpace(char32_t codePoint);
/// The text without Unicode white space at either end.
std::string_view TrimUnicode(std::string_view text);
bool IsBlank(std::string_view text);

/// The text's UTF-16 code units; malformed UTF-8 counts as U+FFFD.
std::u16string ToUtf16(std::string_view text);

} // namespace StringExtension
