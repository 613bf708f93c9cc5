#pragma once

#include "engine/Color.h"
#include "engine/Delegate.h"
#include "engine/Errors.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/Theme.h"
#include "engine/render/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

#include <fmt/format.h>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

/// The name of an asset that must be in the catalogue for the load to succeed.
struct AssetName {
    std::string name;

    bool IsEmpty() const { return name.empty(); }
    friend bool operator==(const AssetName&, const AssetName&) = default;
};

namespace detail {

std::string_view Trim(std::string_view text);

template <class Number>
Number ReadNumber(std::string_view text) {
    text = Trim(text);
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw AssetError(fmt::format("'{}' is not a number", text));
    return value;
}

/// "x,y" and so on, `count` numbers.
void ReadFloats(std::string_view text, float* values, int count);

/// The object that `reference` ("[path:]Class.Method") binds to, and the component class and method it names.
struct MethodTarget {
    Component* component;
    const ComponentType::Method* method;
};
MethodTarget FindMethodTarget(std::string_view reference, FieldContext& context);

} // namespace detail

template <>
struct FieldReader<std::string> {
    static void Read(std::string_view text, std::string& value, FieldContext&) { value = text; }
};

template <>
struct FieldReader<bool> {
    static void Read(std::string_view text, bool& value, FieldContext&) {
        if (text == "true")
            value = true;
        else if (text == "false")
            value = false;
        else
            throw AssetError(fmt::format("'{}' is neither true nor false", text));
    }
};

template <class Number>
    requires(std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>)
struct FieldReader<Number> {
    static void Read(std::string_view text, Number& value, FieldContext&) { value = detail::ReadNumber<Number>(text); }
};

template <class Enum>
    requires std::is_enum_v<Enum>
struct FieldReader<Enum> {
    static void Read(std::string_view text, Enum& value, FieldContext&) {
        std::string known;
        for (const auto& [name, each] : EnumNames<Enum>::values) {
            if (name == text) {
                value = each;
                return;
            }
            known += known.empty() ? "" : ", ";
            known += name;
        }
        throw AssetError(fmt::format("'{}' is not one of {}", text, known));
    }
};

template <int N>
struct FieldReader<glm::vec<N, float>> {
    static void Read(std::string_view text, glm::vec<N, float>& value, FieldContext&) {
        detail::ReadFloats(text, &value[0], N);
    }
};

/// "x,y,width,height", its lower left corner first.
template <>
struct FieldReader<Rect> {
    static void Read(std::string_view text, Rect& value, FieldContext&) {
        glm::vec4 corner{};
        detail::ReadFloats(text, &corner[0], 4);
        if (corner.z < 0 || corner.w < 0)
            throw AssetError(fmt::format("'{}' has a negative width or height", text));
        value = Rect::FromSize({corner.x, corner.y}, {corner.z, corner.w});
    }
};

/// "#RRGGBB", "#RRGGBBAA" or the name of a colour of the theme.
template <>
struct FieldReader<Color> {
    static void Read(std::string_view text, Color& value, FieldContext& context);
};

/// The name of a text style of the theme.
template <>
struct FieldReader<TextStyle> {
    static void Read(std::string_view text, TextStyle& value, FieldContext& context);
};

template <>
struct FieldReader<AssetName> {
    static void Read(std::string_view text, AssetName& value, FieldContext& context) {
        if (!text.empty())
            context.RequireAsset(text);
        value.name = text;
    }
};

template <class T>
struct FieldReader<std::optional<T>> {
    static void Read(std::string_view text, std::optional<T>& value, FieldContext& context) {
        FieldReader<T>::Read(text, value.emplace(), context);
    }
};

/// Items separated by ";", each read as a field of its own; the empty text is no items.
template <class T>
struct FieldReader<std::vector<T>> {
    static void Read(std::string_view text, std::vector<T>& value, FieldContext& context) {
        std::vector<std::string_view> items;
        for (std::size_t start = 0; !text.empty() && start <= text.size();) {
            auto end = std::min(text.find(';', start), text.size());
            items.push_back(detail::Trim(text.substr(start, end - start)));
            start = end + 1;
        }
        // Sized first: readers that resolve later keep a reference to their item.
        value.assign(items.size(), T{});
        for (std::size_t i = 0; i < items.size(); ++i)
            FieldReader<T>::Read(items[i], value[i], context);
    }
    static void Remap(std::vector<T>& value, const CloneMap& map)
        requires requires(T& item) { FieldReader<T>::Remap(item, map); }
    {
        for (auto& item : value)
            FieldReader<T>::Remap(item, map);
    }
};

/// A path from the root of the file to an object; the handle takes its component of type T (or the object).
/// The empty text is no object.
template <class T>
struct FieldReader<Handle<T>> {
    static void Read(std::string_view text, Handle<T>& value, FieldContext& context) {
        if (text.empty()) {
            value.Reset();
            return;
        }
        context.Later([&value, &context, path = std::string(text)] {
            auto& object = context.Resolve(path);
            if constexpr (std::is_same_v<T, GameObject>) {
                value = &object;
            } else {
                auto* found = object.GetComponent<T>();
                if (!found) {
                    const auto* type = ComponentRegistry::Instance().Find(typeid(T));
                    throw AssetError(fmt::format("no {} on '{}'", type ? type->Name() : "such component", path));
                }
                value = found;
            }
        });
    }
    static void Remap(Handle<T>& value, const CloneMap& map) {
        if (auto* copy = map.Find(value.Get()))
            value = dynamic_cast<T*>(copy);
    }
};

/// "[path:]Class.Method": adds that method of the component as a listener. Without a path, the component is the
/// nearest of its class up from the node.
template <class... Args>
struct FieldReader<Delegate<Args...>> {
    static void Read(std::string_view text, Delegate<Args...>& value, FieldContext& context) {
        context.Later([&value, &context, reference = std::string(text)] {
            auto target = detail::FindMethodTarget(reference, context);
            if (!target.method->bind(*target.component, &value, typeid(Delegate<Args...>)))
                throw AssetError(fmt::format("{} does not take what this event gives", reference));
        });
    }
    static void Remap(Delegate<Args...>& value, const CloneMap& map) { value.Retarget(map); }
};

} // namespace engine
