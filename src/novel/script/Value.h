#pragma once

#include <string>
#include <variant>

namespace novel {

/// A value of the script language: a boolean, a number or a text.
class Value {
public:
    enum class Kind { Bool, Number, Text };

    Value() : data(std::string{}) {}
    Value(bool value) : data(value) {}
    Value(double value) : data(value) {}
    Value(int value) : data(static_cast<double>(value)) {}
    Value(std::string value) : data(std::move(value)) {}
    Value(const char* value) : data(std::string(value)) {}

    /// Reads script text the way a parameter does: "true"/"false" and numbers become those kinds.
    static Value FromText(const std::string& text);

    Kind GetKind() const { return static_cast<Kind>(data.index()); }
    bool IsBool() const { return GetKind() == Kind::Bool; }
    bool IsNumber() const { return GetKind() == Kind::Number; }
    bool IsText() const { return GetKind() == Kind::Text; }

    /// Throws ExpressionError when the value is no boolean and no text that reads as one.
    bool AsBool() const;
    /// Throws ExpressionError when the value is no number and no text that reads as one.
    double AsNumber() const;
    /// Whole numbers print without a fraction: 3, not 3.000000.
    std::string AsText() const;

    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<bool, double, std::string> data;
};

} // namespace novel
