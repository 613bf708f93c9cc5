#pragma once

#include "engine/Color.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A named look for text, from the theme.
struct TextStyle {
    std::string font;
    float size = 32;
    Color color = Color::White();
    bool bold = false;
    bool italic = false;
    float characterSpacing = 0;
    float lineSpacing = 0;
};

/// The game's colours and text styles, from the one theme asset ("Theme", an XML file):
///
///     <Theme>
///       <Color name="Ink" value="#2B2118"/>
///       <TextStyle name="Title" font="LXGWWenKai" size="48" color="Ink" bold="true"/>
///     </Theme>
class Theme {
public:
    /// Loads the asset "Theme" on first use; without one the theme is empty.
    static const Theme& Instance();
    /// Reads a theme from its text; `file` names it in errors. Throws `AssetError`.
    static Theme Parse(std::string_view xml, std::string_view file);
    /// Replaces the shared theme, for tests; `std::nullopt` loads the asset again on next use.
    static void Replace(std::optional<Theme> theme);

    std::optional<Color> FindColor(std::string_view name) const;
    const TextStyle* FindStyle(std::string_view name) const;

private:
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, TextStyle, std::less<>> styles;
};

} // namespace engine
