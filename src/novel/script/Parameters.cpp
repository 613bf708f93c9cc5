/*
 * Turns the text of command parameters into typed values and back. Assign decides once whether a
 * text holds expressions: if not, the subclass's onAssign converts it at once and Get returns the
 * stored value; if so, each Get evaluates it against the context it is given. The Get methods that
 * evaluate translate ExpressionError into ParameterError. Lists reuse the single-value Convert for
 * their elements, while conditions skip interpolation and go whole to the expression parser.
 */
#include "novel/script/Parameters.h"

#include <cmath>
#include <fmt/format.h>

namespace novel {

// What an earlier assignment left is cleared first, so a dynamic parameter can become static
// again. A brace alone does not make the value dynamic: the parsed text must contain an
// expression.
void ParameterBase::Assign(std::string value) {
    interpolated.reset();
    dynamic = false;
    if (interpolates() && value.find('{') != std::string::npos) {
        try {
            auto parsed = InterpolatedText::Parse(value);
            if (parsed.HasExpressions()) {
                interpolated = std::move(parsed);
                dynamic = true;
            }
        } catch (const ExpressionError& error) {
            throw ParameterError(fmt::format("bad expression in '{}': {}", value, error.what()));
        }
    }
    // Comes before the move below because it still needs the text. When it throws, the former text
    // stays in place.
    if (!dynamic)
        onAssign(value);
    text = std::move(value);
}

Value ParameterBase::Evaluate(const IExpressionContext& context) const {
    if (interpolated)
        return interpolated->Evaluate(context);
    return text ? Value(*text) : Value();
}

template <>
std::string Parameter<std::string>::Convert(const Value& value) {
    return value.AsText();
}

// Goes through text so that a number and a text that reads as one are treated alike. The range
// test must precede the cast, which is undefined for values outside int. 2.0 gives 2 and 2.5 is
// refused; testing the absolute value refuses -2147483648 too.
template <>
int Parameter<int>::Convert(const Value& value) {
    auto number = Value::FromText(value.AsText());
    if (!number.IsNumber() || std::trunc(number.AsNumber()) != number.AsNumber() ||
        std::fabs(number.AsNumber()) > 2147483647.0)
        throw ParameterError(fmt::format("'{}' is not an integer", value.AsText()));
    return static_cast<int>(number.AsNumber());
}

template <>
float Parameter<float>::Convert(const Value& value) {
    auto number = Value::FromText(value.AsText());
    if (!number.IsNumber())
        throw ParameterError(fmt::format("'{}' is not a number", value.AsText()));
    return static_cast<float>(number.AsNumber());
}

template <>
bool Parameter<bool>::Convert(const Value& value) {
    auto text = value.AsText();
    if (text == "true" || text == "True")
        return true;
    if (text == "false" || text == "False")
        return false;
    throw ParameterError(fmt::format("'{}' is not true or false", text));
}

template <>
std::string Parameter<std::string>::ToText(const std::string& value) {
    return value;
}
template <>
std::string Parameter<int>::ToText(const int& value) {
    return fmt::format("{}", value);
}
template <>
std::string Parameter<float>::ToText(const float& value) {
    return fmt::format("{}", value);
}
template <>
std::string Parameter<bool>::ToText(const bool& value) {
    return value ? "true" : "false";
}

template <typename T>
void Parameter<T>::onAssign(const std::string& text) {
    value = Convert(Value(text));
}

template <typename T>
T Parameter<T>::Get(const IExpressionContext& context) const {
    if (!IsDynamic())
        return value;
    try {
        return Convert(Evaluate(context));
    } catch (const ExpressionError& error) {
        throw ParameterError(error.what());
    }
}

// The template bodies live in this source, so each type in use needs an instantiation here. A new
// type also needs its own Convert and ToText.
template class Parameter<std::string>;
template class Parameter<int>;
template class Parameter<float>;
template class Parameter<bool>;

// Quotes, braces and spaces stay in the items. "1,,3" gives "1", "" and "3"; an empty text gives
// one empty item.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> items(1);
    int braces = 0;
    char quote = 0;
    for (char c : text) {
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"') {
            quote = c;
        } else if (c == '{') {
            ++braces;
        } else if (c == '}') {
            --braces;
        } else if (c == ',' && braces == 0) {
            items.emplace_back();
            continue;
        }
        items.back() += c;
    }
    return items;
}

namespace {

template <typename T>
typename ListParameter<T>::List readList(const std::string& text, auto&& readItem) {
    typename ListParameter<T>::List list;
    // Without this, the single empty item from SplitList would turn an empty text into a list with
    // one absent element.
    if (text.empty())
        return list;
    for (auto& item : SplitList(text)) {
        if (item.empty())
            list.emplace_back(std::nullopt);
        else
            list.emplace_back(readItem(item));
    }
    return list;
}

} // namespace

template <typename T>
void ListParameter<T>::onAssign(const std::string& text) {
    value = readList<T>(text, [](const std::string& item) { return Parameter<T>::Convert(Value(item)); });
}

template <typename T>
typename ListParameter<T>::List ListParameter<T>::Get(const IExpressionContext& context) const {
    if (!IsDynamic())
        return value;
    try {
        // The raw text is split before evaluation, so a comma in an expression's result does not
        // start a new element. An element is absent by its written text; one whose expression
        // yields nothing still goes to Convert.
        return readList<T>(*Text(), [&](const std::string& item) {
            return Parameter<T>::Convert(InterpolatedText::Parse(item).Evaluate(context));
        });
    } catch (const ExpressionError& error) {
        throw ParameterError(error.what());
    }
}

template <typename T>
std::vector<T> ListParameter<T>::GetPresent(const IExpressionContext& context) const {
    std::vector<T> present;
    for (auto& item : Get(context))
        if (item)
            present.push_back(std::move(*item));
    return present;
}

template class ListParameter<std::string>;
template class ListParameter<float>;

// "a.b.c" splits into "a" and "b.c". "a." has a value that is present but empty, while "a" has
// none.
NamedString NamedStringParameter::Split(const std::string& text) {
    auto dot = text.find('.');
    if (dot == std::string::npos)
        return {text, std::nullopt};
    return {text.substr(0, dot), text.substr(dot + 1)};
}

void NamedStringParameter::onAssign(const std::string& text) {
    value = Split(text);
}

NamedString NamedStringParameter::Get(const IExpressionContext& context) const {
    if (!IsDynamic())
        return value;
    try {
        // Evaluated whole and then split, so the dot may come out of an expression.
        return Split(Evaluate(context).AsText());
    } catch (const ExpressionError& error) {
        throw ParameterError(error.what());
    }
}

void ExpressionParameter::onAssign(const std::string& text) {
    // Braces are optional around a condition; with them it may hold spaces.
    std::string_view inner = text;
    if (inner.size() >= 2 && inner.front() == '{' && inner.back() == '}')
        inner = inner.substr(1, inner.size() - 2);
    try {
        expression = Expression::Parse(inner);
    } catch (const ExpressionError& error) {
        throw ParameterError(fmt::format("bad condition '{}': {}", text, error.what()));
    }
}

bool ExpressionParameter::IsTrue(const IExpressionContext& context) const {
    return !expression || expression->Evaluate(context).AsBool();
}

} // namespace novel
