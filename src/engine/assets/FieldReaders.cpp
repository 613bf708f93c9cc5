/*
 * Turns attribute text into numbers, method references, colours and text styles. Text that does
 * not parse, or a name that is not found, throws `AssetError` with that text in the message; the
 * place in a file is left to a caller that knows it. Colours and styles are copied out of the
 * theme that the context supplies.
 */
#include "engine/assets/FieldReaders.h"

namespace engine {

namespace detail {

// The result is a view into `text` and lives no longer than that; blank text gives an empty view.
std::string_view Trim(std::string_view text) {
    auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

void ReadFloats(std::string_view text, float* values, int count) {
    std::string_view rest = text;
    for (int i = 0; i < count; ++i) {
        auto comma = rest.find(',');
        // A comma must follow each number but the last. For a count of 2, "1" fails at the first
        // number for want of a comma, and "1,2,3" at the second for having one.
        if ((comma == std::string_view::npos) != (i == count - 1))
            throw AssetError(fmt::format("'{}' is not {} numbers separated by commas", text, count));
        values[i] = ReadNumber<float>(rest.substr(0, comma));
        if (comma != std::string_view::npos)
            rest.remove_prefix(comma + 1);
    }
}

MethodTarget FindMethodTarget(std::string_view reference, FieldContext& context) {
    // Split at the last colon, so "Menu/Ok:Dialog.Close" gives the path "Menu/Ok", the class
    // "Dialog" and the method "Close".
    auto colon = reference.rfind(':');
    auto path = colon == std::string_view::npos ? std::optional<std::string_view>() : reference.substr(0, colon);
    auto named = colon == std::string_view::npos ? reference : reference.substr(colon + 1);
    auto dot = named.find('.');
    if (dot == std::string_view::npos)
        throw AssetError(fmt::format("'{}' does not name Class.Method", reference));
    auto className = named.substr(0, dot);
    auto methodName = named.substr(dot + 1);
    const auto* type = ComponentRegistry::Instance().Find(className);
    if (!type)
        throw AssetError(fmt::format("no component '{}'", className));
    const auto* method = type->FindMethod(methodName);
    if (!method)
        throw AssetError(fmt::format("no method '{}' on {}", methodName, className));
    auto ofType = [type](GameObject& object) -> Component* {
        for (const auto& component : object.Components()) {
            const Component& each = *component;
            // `typeid` of a reference gives the dynamic type, so a component of a derived class
            // does not match.
            if (typeid(each) == type->Info())
                return component.get();
        }
        return nullptr;
    };
    Component* component = nullptr;
    if (path) {
        auto& object = context.Resolve(*path);
        component = ofType(object);
        if (!component)
            throw AssetError(fmt::format("no {} on '{}'", className, *path));
    } else {
        for (auto* object = &context.Node(); object && !component; object = object->Parent())
            component = ofType(*object);
        if (!component)
            throw AssetError(fmt::format("no {} on '{}' or above it", className, context.Node().Name()));
    }
    return {component, method};
}

} // namespace detail

void FieldReader<Color>::Read(std::string_view text, Color& value, FieldContext& context) {
    // The "#" alone decides: a malformed hex code fails here and is not tried as a theme name.
    if (text.starts_with('#')) {
        auto parsed = Color::FromHex(text);
        if (!parsed)
            throw AssetError(fmt::format("'{}' is not a colour #RRGGBB or #RRGGBBAA", text));
        value = *parsed;
        return;
    }
    auto named = context.GetTheme().FindColor(text);
    if (!named)
        throw AssetError(fmt::format("no colour '{}' in the theme", text));
    value = *named;
}

void FieldReader<TextStyle>::Read(std::string_view text, TextStyle& value, FieldContext& context) {
    const auto* style = context.GetTheme().FindStyle(text);
    if (!style)
        throw AssetError(fmt::format("no text style '{}' in the theme", text));
    value = *style;
}

} // namespace engine
