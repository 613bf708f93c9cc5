#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace L18N {

/// The field of `locale` ("zh-CN", "zh-TW", "en", "es", "pt-BR", "ja", compared exactly); any other tag answers the
/// Simplified Chinese field. The field is answered as it is, absent or empty.
template <typename Six>
auto& Field(Six& six, std::string_view locale) {
    if (locale == "zh-TW")
        return six.zhTW;
    if (locale == "en")
        return six.en;
    if (locale == "es")
        return six.es;
    if (locale == "pt-BR")
        return six.ptbr;
    if (locale == "ja")
        return six.ja;
    return six.zhCN;
}

} // namespace L18N

/// A text in the six locales the content was first written in.
struct L18NString {
    std::optional<std::string> zhCN, zhTW, en, es, ptbr, ja;

    L18NString() = default;
    /// The other three stay absent.
    L18NString(std::optional<std::string> zhCN, std::optional<std::string> zhTW, std::optional<std::string> en)
        : zhCN(std::move(zhCN)), zhTW(std::move(zhTW)), en(std::move(en)) {}

    const std::optional<std::string>& GetLocalized(std::string_view locale) const { return L18N::Field(*this, locale); }
};

/// A list of texts in the same six locales.
struct L18NListString {
    std::vector<std::string> zhCN, zhTW, en, es, ptbr, ja;

    L18NListString() = default;
    /// An absent list is an empty one; the other three are empty.
    L18NListString(std::optional<std::vector<std::string>> zhCN, std::optional<std::vector<std::string>> zhTW,
                   std::optional<std::vector<std::string>> en)
        : zhCN(std::move(zhCN).value_or(std::vector<std::string>{})),
          zhTW(std::move(zhTW).value_or(std::vector<std::string>{})),
          en(std::move(en).value_or(std::vector<std::string>{})) {}

    const std::vector<std::string>& GetLocalized(std::string_view locale) const { return L18N::Field(*this, locale); }
};
