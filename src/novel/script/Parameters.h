#pragma once

#include "novel/script/Expression.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace novel {

/// A parameter value that does not read as its type ("abc" for an integer), or a required one left out.
class ParameterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One parameter of a command. Its text is kept as written; values without {expressions} are checked when the
/// script is parsed, the others each time the command runs.
class ParameterBase {
public:
    virtual ~ParameterBase() = default;

    /// Whether the script (or code) gave a value; a default does not count.
    bool HasValue() const { return text.has_value(); }
    bool IsDynamic() const { return dynamic; }
    const std::optional<std::string>& Text() const { return text; }
    /// The text after its {expressions} are evaluated.
    Value Evaluate(const IExpressionContext& context) const;

    /// Takes the text of the parameter as written, quotes already removed. Throws ParameterError.
    void Assign(std::string value);
    void Reset() {
        text.reset();
        interpolated.reset();
        onReset();
    }

protected:
    /// Reads `value` when it holds no expression; throws ParameterError when it does not fit.
    virtual void onAssign(const std::string& value) = 0;
    virtual void onReset() = 0;
    /// Whether braces in the text hold expressions; a condition is an expression as a whole.
    virtual bool interpolates() const { return true; }

private:
    std::optional<std::string> text;
    std::optional<InterpolatedText> interpolated;
    bool dynamic = false;
};

/// A single value: std::string, int, float or bool.
template <typename T>
class Parameter : public ParameterBase {
public:
    Parameter() = default;
    explicit Parameter(T defaultValue) : defaultValue(defaultValue), value(defaultValue) {}

    /// The value given, else the default. Throws ParameterError when an expression yields a value that does not fit.
    T Get(const IExpressionContext& context) const;
    /// The value without expressions: the static value, else the default.
    const T& Static() const { return value; }
    void Set(T newValue) {
        Assign(ToText(newValue));
        value = std::move(newValue);
    }

    static T Convert(const Value& value);
    static std::string ToText(const T& value);

protected:
    void onAssign(const std::string& text) override;
    void onReset() override { value = defaultValue; }

private:
    T defaultValue{};
    T value{};
};

// Each kind of value converts in its own way (Parameters.cpp); declared here so that no source that uses one makes
// the general form instead.
template <>
std::string Parameter<std::string>::Convert(const Value& value);
template <>
int Parameter<int>::Convert(const Value& value);
template <>
float Parameter<float>::Convert(const Value& value);
template <>
bool Parameter<bool>::Convert(const Value& value);
template <>
std::string Parameter<std::string>::ToText(const std::string& value);
template <>
std::string Parameter<int>::ToText(const int& value);
template <>
std::string Parameter<float>::ToText(const float& value);
template <>
std::string Parameter<bool>::ToText(const bool& value);

using StringParameter = Parameter<std::string>;
using IntegerParameter = Parameter<int>;
using DecimalParameter = Parameter<float>;
using BooleanParameter = Parameter<bool>;

/// Comma-separated values. An element left empty ("1,,3") is absent, not a default.
template <typename T>
class ListParameter : public ParameterBase {
public:
    using List = std::vector<std::optional<T>>;

    List Get(const IExpressionContext& context) const;
    /// The elements given, absent ones left out.
    std::vector<T> GetPresent(const IExpressionContext& context) const;
    const List& Static() const { return value; }

protected:
    void onAssign(const std::string& text) override;
    void onReset() override { value.clear(); }

private:
    List value;
};

using StringListParameter = ListParameter<std::string>;
using DecimalListParameter = ListParameter<float>;

/// A name and an optional value after the first ".": "Day.Intro", "主持人.微笑", ".Intro".
struct NamedString {
    std::string name;
    std::optional<std::string> value;
    friend bool operator==(const NamedString&, const NamedString&) = default;
};

class NamedStringParameter : public ParameterBase {
public:
    NamedString Get(const IExpressionContext& context) const;
    const NamedString& Static() const { return value; }
    static NamedString Split(const std::string& text);

protected:
    void onAssign(const std::string& text) override;
    void onReset() override { value = {}; }

private:
    NamedString value;
};

/// A condition, written `if:count>2` or with braces, `if:{count > 2}`.
class ExpressionParameter : public ParameterBase {
public:
    /// True when no expression was given.
    bool IsTrue(const IExpressionContext& context) const;
    const std::optional<Expression>& Get() const { return expression; }

protected:
    void onAssign(const std::string& text) override;
    void onReset() override { expression.reset(); }
    bool interpolates() const override { return false; }

private:
    std::optional<Expression> expression;
};

/// Splits at commas outside quotes and braces.
std::vector<std::string> SplitList(const std::string& text);

} // namespace novel
