/*
 * Parses the theme's XML into named colours and text styles, and keeps one shared theme for the
 * program. The shared theme is parsed on the first request and then reused until it is replaced.
 * Parsing is a single pass in document order, so a style can name only colours that stand above
 * it. Errors leave as AssetError with the file and line in front.
 */
#include "engine/assets/Theme.h"

#include "engine/Errors.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/FieldReaders.h"

#include <pugixml.hpp>

namespace engine {

namespace {

std::optional<Theme>& shared() {
    static std::optional<Theme> theme;
    return theme;
}

int lineOf(std::string_view text, std::ptrdiff_t offset) {
    int line = 1;
    for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i)
        line += text[static_cast<std::size_t>(i)] == '\n';
    return line;
}

} // namespace

const Theme& Theme::Instance() {
    auto& theme = shared();
    // A parse that throws leaves the slot empty, so the next call tries again; a catalogue without
    // the asset stores a default theme, which stays.
    if (!theme) {
        auto& catalogue = Catalogue::Instance();
        auto text = catalogue.ReadText("Theme");
        theme = text ? Parse(*text, catalogue.FileOf("Theme").value_or("Theme")) : Theme();
    }
    return *theme;
}

// An empty optional makes the next Instance call read the asset again. The old theme is
// overwritten or destroyed, so don't keep style pointers from it across this call.
void Theme::Replace(std::optional<Theme> theme) {
    shared() = std::move(theme);
}

Theme Theme::Parse(std::string_view xml, std::string_view file) {
    pugi::xml_document document;
    // load_buffer parses a copy, so xml stays intact for lineOf to count in.
    auto parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed)
        throw AssetError(fmt::format("{}:{}: {}", file, lineOf(xml, parsed.offset), parsed.description()));
    auto root = document.document_element();
    if (std::string_view(root.name()) != "Theme")
        throw AssetError(fmt::format("{}:{}: the root is not <Theme>", file, lineOf(xml, root.offset_debug())));
    Theme theme;
    auto fail = [&](const pugi::xml_node& node, const std::string& message) {
        return AssetError(fmt::format("{}:{}: {}", file, lineOf(xml, node.offset_debug()), message));
    };
    // A repeated name replaces the earlier entry whole; styles are not merged.
    for (auto node : root.children()) {
        // Comments and stray text between entries are passed over.
        if (node.type() != pugi::node_element)
            continue;
        std::string_view kind = node.name();
        std::string name = node.attribute("name").value();
        if (name.empty())
            throw fail(node, "a theme entry needs a name");
        if (kind == "Color") {
            auto color = Color::FromHex(node.attribute("value").value());
            if (!color)
                throw fail(node, fmt::format("colour '{}' is not #RRGGBB or #RRGGBBAA", name));
            theme.colors[name] = *color;
        } else if (kind == "TextStyle") {
            TextStyle style;
            for (auto attribute : node.attributes()) {
                std::string_view field = attribute.name();
                std::string_view value = attribute.value();
                try {
                    // Already read as the entry's key; without this it would fail below as an
                    // unknown field.
                    if (field == "name")
                        continue;
                    if (field == "font")
                        style.font = value;
                    else if (field == "size")
                        style.size = detail::ReadNumber<float>(value);
                    else if (field == "color") {
                        // Hex is tried first, then the colours read so far.
                        if (auto hex = Color::FromHex(value))
                            style.color = *hex;
                        else if (auto named = theme.FindColor(value))
                            style.color = *named;
                        else
                            throw AssetError(fmt::format("no colour '{}' in the theme", value));
                    } else if (field == "bold")
                        style.bold = value == "true";
                    else if (field == "italic")
                        style.italic = value == "true";
                    else if (field == "characterSpacing")
                        style.characterSpacing = detail::ReadNumber<float>(value);
                    else if (field == "lineSpacing")
                        style.lineSpacing = detail::ReadNumber<float>(value);
                    else
                        throw AssetError(fmt::format("no field '{}' on TextStyle", field));
                } catch (const AssetError& error) {
                    // Errors from the value readers don't carry this place, so they are rethrown
                    // with the line of the style's element.
                    throw fail(node, error.what());
                }
            }
            theme.styles[name] = style;
        } else {
            throw fail(node, fmt::format("unknown theme entry <{}>", kind));
        }
    }
    return theme;
}

std::optional<Color> Theme::FindColor(std::string_view name) const {
    auto found = colors.find(name);
    if (found == colors.end())
        return std::nullopt;
    return found->second;
}

// The pointer leads into this theme and lives no longer than it does; null when no style has the
// name.
const TextStyle* Theme::FindStyle(std::string_view name) const {
    auto found = styles.find(name);
    return found == styles.end() ? nullptr : &found->second;
}

} // namespace engine
