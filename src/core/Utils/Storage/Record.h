/*
 * Converts values between memory and a stored document through two templates, WriteValue and
 * ReadValue, which pick a form by type at compile time. They call themselves for the parts of a
 * container; for a record they walk the tuple from Fields(), whose entries supply a name and the
 * access to one member. Both see the format solely through ValueWriter and ValueReader. A value of
 * the wrong kind throws RecordError with the member path, and since members are set one after
 * another, the target may by then be partly filled.
 */
#pragma once

#include "engine/DateTime.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

/// A record describes its saved members once, and the same description is read and written as JSON and as BSON:
///
///     struct PlayerInfo {
///         std::string Name;
///         int Mark = 0;
///         static constexpr auto Fields() { return std::tuple{Member("Name", &PlayerInfo::Name), Member("Mark",
///         &PlayerInfo::Mark)}; }
///     };
///
/// Members are written in the order given, nulls and default values included. Reading matches element names exactly
/// first, else ignoring case, skips elements that match no member and leaves members without an element as they are.
namespace Utils {

/// A stored text that cannot be read as the record asked for; the message names the member path.
class RecordError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Holds a pointer to member, so Ref gives access to the field itself and a read can fill it in
// place without a copy.
template <class Owner, class Value>
struct MemberField {
    std::string_view name;
    Value Owner::* member;

    const Value& Get(const Owner& owner) const { return owner.*member; }
    Value& Ref(Owner& owner) const { return owner.*member; }
};

/// A saved member that is a plain field.
template <class Owner, class Value>
constexpr MemberField<Owner, Value> Member(std::string_view name, Value Owner::* member) {
    return {name, member};
}

/// A saved member read and written through functions, for values kept in another form in memory.
template <class Owner, class Value, class Getter, class Setter>
struct PropertyField {
    std::string_view name;
    Getter getter;
    Setter setter;

    // Works on a value rather than a reference, because the member may not exist in this form; a
    // change reaches the owner only through Set.
    Value Get(const Owner& owner) const { return getter(owner); }
    void Set(Owner& owner, Value value) const { setter(owner, std::move(value)); }
};

// Owner and Value appear only in the return type and cannot be deduced, so a caller names them:
// Property<Owner, Value>(name, getter, setter).
template <class Owner, class Value, class Getter, class Setter>
constexpr PropertyField<Owner, Value, Getter, Setter> Property(std::string_view name, Getter getter, Setter setter) {
    return {name, getter, setter};
}

// Satisfied by any type with a static Fields() callable without arguments. The tuple's entries are
// checked only when a value is written or read.
template <class T>
concept Record = requires { T::Fields(); };

/// A record that may be named by a type name in JSON text; other type names fail the read.
template <class T>
concept NamedRecord = Record<T> && requires {
    { T::RecordName } -> std::convertible_to<std::string_view>;
};

// These vectors are saved as one byte value and not as a list of numbers, so WriteValue and
// ReadValue must test for them before the general vector case.
template <class T>
concept ByteArray = std::same_as<T, std::vector<std::uint8_t>> || std::same_as<T, std::vector<std::byte>>;

// Keys must convert to std::string_view because they become the element names of an object. A map
// keyed by int does not qualify and ends at the static_assert.
template <class T>
concept StringMap = requires(T map, typename T::mapped_type value) {
    requires std::convertible_to<typename T::key_type, std::string_view>;
    map.insert_or_assign(typename T::key_type{}, std::move(value));
    map.begin();
    map.end();
    map.clear();
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// The kind as the format stores it, not as the record declares it: the JSON reader reports dates
// and Base64 bytes as String. Int stands for integers of every width.
enum class ValueKind { Null, Bool, Int, Double, String, Bytes, Object, Array, Date };

/// Where a record is written: a JSON tree or a BSON document.
class ValueWriter {
public:
    virtual ~ValueWriter() = default;
    // Begin and End calls must nest. Inside an object a Key call precedes each value, nested
    // objects and arrays included; inside an array no Key is given.
    virtual void BeginObject() = 0;
    virtual void EndObject() = 0;
    virtual void BeginArray() = 0;
    virtual void EndArray() = 0;
    /// Names the next value of the object being written.
    virtual void Key(std::string_view key) = 0;
    virtual void Null() = 0;
    virtual void Bool(bool value) = 0;
    virtual void Int32(std::int32_t value) = 0;
    virtual void Int64(std::int64_t value) = 0;
    virtual void Double(double value) = 0;
    virtual void String(std::string_view value) = 0;
    virtual void Bytes(std::span<const std::uint8_t> value) = 0;
    virtual void Date(const engine::DateTime& value) = 0;
};

/// One value of a stored document, being read.
class ValueReader {
public:
    virtual ~ValueReader() = default;
    // Decides which As function may be called, so it is checked first.
    virtual ValueKind Kind() const = 0;
    virtual bool AsBool() const = 0;
    // Also serves a value of kind Date, for which ReadValue takes the result as Unix milliseconds.
    virtual std::int64_t AsInt() const = 0;
    virtual double AsDouble() const = 0;
    virtual std::string AsString() const = 0;
    // Called for kind Bytes and for kind String, since a text format has to encode its bytes.
    virtual std::vector<std::uint8_t> AsBytes() const = 0;
    // Use the reader passed to `visit` only during that call; the JSON reader passes a temporary.
    virtual void ForEachMember(const std::function<void(std::string_view, const ValueReader&)>& visit) const = 0;
    virtual void ForEachElement(const std::function<void(const ValueReader&)>& visit) const = 0;
    /// The member path of this value, for error messages.
    virtual std::string Path() const = 0;
    /// JSON carries type names; BSON never does.
    virtual bool HonoursTypeNames() const { return false; }

    [[noreturn]] void Fail(std::string_view what) const { throw RecordError(Path() + ": " + std::string(what)); }
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// A date in JSON text: "2026-03-01T08:30:00.1234567", with "Z" for universal time and the offset for local time.
std::string FormatJsonDate(const engine::DateTime& date);
/// Throws RecordError for text that is not such a date.
engine::DateTime ParseJsonDate(const ValueReader& in);

/// The member under which JSON text names a record's type.
inline constexpr std::string_view TypeNameKey = "$type";

// Declared ahead because the helpers in detail call these two templates, which in turn call the
// helpers.
template <class T>
void WriteValue(ValueWriter& out, const T& value);
template <class T>
void ReadValue(const ValueReader& in, T& value);

namespace detail {

template <class Field, class T>
void WriteField(ValueWriter& out, const Field& field, const T& owner) {
    out.Key(field.name);
    WriteValue(out, field.Get(owner));
}

template <class Owner, class Value, class Object>
void ReadField(const ValueReader& in, const MemberField<Owner, Value>& field, Object& owner) {
    ReadValue(in, field.Ref(owner));
}

// Starts from the current value, so a record held by the property keeps those of its members that
// the document lacks. Set runs only after the whole value was read, so a failure leaves the
// property untouched.
template <class Owner, class Value, class Getter, class Setter, class Object>
void ReadField(const ValueReader& in, const PropertyField<Owner, Value, Getter, Setter>& field, Object& owner) {
    Value value = field.Get(owner);
    ReadValue(in, value);
    field.Set(owner, std::move(value));
}

template <class T>
void ReadRecord(const ValueReader& in, T& record) {
    if (in.Kind() != ValueKind::Object)
        in.Fail("expected an object");
    const auto fields = T::Fields();
    in.ForEachMember([&](std::string_view key, const ValueReader& member) {
        // Comes before the member matching, so in JSON a type name is never taken for a member. It
        // must equal RecordName exactly, and a record without RecordName refuses any type name.
        // Readers that do not honour type names treat the key like any other.
        if (key == TypeNameKey && in.HonoursTypeNames()) {
            if (member.Kind() != ValueKind::String)
                member.Fail("a type name must be a text");
            if constexpr (NamedRecord<T>) {
                if (member.AsString() == std::string_view(T::RecordName))
                    return;
            }
            member.Fail("type name '" + member.AsString() + "' is not a record of this game");
        }
        bool matched = false;
        // The fold tries the fields in order and stops reading at the first match.
        std::apply(
            [&](const auto&... field) {
                ((!matched && field.name == key ? (ReadField(member, field, record), matched = true) : false), ...);
            },
            fields);
        // Runs only if no name matched exactly, so a record with both "Mark" and "mark" gets each
        // element in the right member. With "Mark" alone, the elements "Mark": 1 and "mark": 2
        // both land in it and the later one stays.
        if (!matched)
            std::apply(
                [&](const auto&... field) {
                    ((!matched && EqualsIgnoringCase(field.name, key)
                          ? (ReadField(member, field, record), matched = true)
                          : false),
                     ...);
                },
                fields);
    });
}

// Accepts a whole number stored as a double, such as 3.0, and refuses 3.5. The value must also fit
// T: 300 fails for an 8-bit type instead of being cut to 44.
template <class T>
T ReadInteger(const ValueReader& in) {
    std::int64_t number = 0;
    if (in.Kind() == ValueKind::Int) {
        number = in.AsInt();
    } else if (in.Kind() == ValueKind::Double) {
        const double real = in.AsDouble();
        // The negated form also catches NaN, for which both comparisons are false. The limits lie
        // just inside the std::int64_t range and are tested first, because casting a double beyond
        // that range is undefined. Casting back reveals a lost fraction.
        if (!(real >= -9.2e18 && real <= 9.2e18) || static_cast<double>(static_cast<std::int64_t>(real)) != real)
            in.Fail("expected a whole number");
        number = static_cast<std::int64_t>(real);
    } else {
        in.Fail("expected a number");
    }
    // A 64-bit unsigned type needs its own test: its maximum cast to std::int64_t would be -1, and
    // no number would pass.
    const bool fits = std::is_unsigned_v<T> && sizeof(T) == sizeof(std::int64_t)
                          ? number >= 0
                          : number >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                                number <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
    if (!fits)
        in.Fail("number " + std::to_string(number) + " is out of range");
    return static_cast<T>(number);
}

} // namespace detail

// The order of the branches matters: bool is also an integral type, and a byte array is also a
// vector, so the narrower case has to come first.
template <class T>
void WriteValue(ValueWriter& out, const T& value) {
    if constexpr (std::same_as<T, bool>) {
        out.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        // A 4-byte unsigned value goes out as Int64, since 4,294,967,295 does not fit Int32; the
        // narrower unsigned types do fit.
        if constexpr (sizeof(T) < 4 || (sizeof(T) == 4 && std::is_signed_v<T>))
            out.Int32(static_cast<std::int32_t>(value));
        else
            out.Int64(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        out.Double(static_cast<double>(value));
    } else if constexpr (std::same_as<T, engine::DateTime>) {
        out.Date(value);
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        out.String(std::string_view(value));
    } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
        // An empty optional or shared pointer is written as null rather than left out, so its key
        // still appears.
        if (value)
            WriteValue(out, *value);
        else
            out.Null();
    } else if constexpr (ByteArray<T>) {
        // The cast lets std::byte and std::uint8_t share one path; the span views the vector's
        // memory without copying it.
        out.Bytes({reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
    } else if constexpr (Record<T>) {
        out.BeginObject();
        // A fold over the comma operator runs from left to right, which keeps the elements in the
        // order of Fields().
        std::apply([&](const auto&... field) { (detail::WriteField(out, field, value), ...); }, T::Fields());
        out.EndObject();
    } else if constexpr (StringMap<T>) {
        out.BeginObject();
        for (const auto& [key, element] : value) {
            out.Key(key);
            WriteValue(out, element);
        }
        out.EndObject();
    } else if constexpr (IsVector<T>::value) {
        out.BeginArray();
        // The cast is for std::vector<bool>, whose elements are proxy objects: it turns them into
        // bool, where WriteValue would otherwise be instantiated for the proxy type.
        for (const auto& element : value)
            WriteValue(out, static_cast<const typename T::value_type&>(element));
        out.EndArray();
    } else {
        static_assert(sizeof(T) == 0, "this type has no saved form: give it Fields()");
    }
}

template <class T>
void ReadValue(const ValueReader& in, T& value) {
    // Null resets a text, list, record or optional to T{}, unlike an absent element, which leaves
    // the member alone. Numbers, bool and enums refuse null.
    if (in.Kind() == ValueKind::Null) {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
            in.Fail("null is not a number");
        else
            value = T{};
        return;
    }
    if constexpr (std::same_as<T, bool>) {
        if (in.Kind() != ValueKind::Bool)
            in.Fail("expected true or false");
        value = in.AsBool();
    } else if constexpr (std::is_enum_v<T>) {
        // The range check is that of the underlying type, not of the named enumerators.
        value = static_cast<T>(detail::ReadInteger<std::underlying_type_t<T>>(in));
    } else if constexpr (std::is_integral_v<T>) {
        value = detail::ReadInteger<T>(in);
    } else if constexpr (std::is_floating_point_v<T>) {
        // A whole number may be stored as an integer, so 2 is accepted for a double and read as
        // 2.0.
        if (in.Kind() == ValueKind::Int)
            value = static_cast<T>(in.AsInt());
        else if (in.Kind() == ValueKind::Double)
            value = static_cast<T>(in.AsDouble());
        else
            in.Fail("expected a number");
    } else if constexpr (std::same_as<T, engine::DateTime>) {
        if (in.Kind() == ValueKind::Date)
            value = engine::DateTime::FromUnixMilliseconds(in.AsInt());
        else
            value = ParseJsonDate(in);
    } else if constexpr (std::same_as<T, std::string>) {
        if (in.Kind() != ValueKind::String)
            in.Fail("expected a text");
        value = in.AsString();
    } else if constexpr (IsOptional<T>::value) {
        // Reads into a fresh value, so nothing of the earlier content is mixed in, and assigns it
        // only after the read succeeded.
        typename T::value_type inner{};
        ReadValue(in, inner);
        value = std::move(inner);
    } else if constexpr (IsSharedPtr<T>::value) {
        // Makes a new object instead of filling the old one, so other holders of the former
        // pointer see no change.
        auto inner = std::make_shared<typename T::element_type>();
        ReadValue(in, *inner);
        value = std::move(inner);
    } else if constexpr (ByteArray<T>) {
        if (in.Kind() != ValueKind::Bytes && in.Kind() != ValueKind::String)
            in.Fail("expected bytes");
        const auto bytes = in.AsBytes();
        value.assign(reinterpret_cast<const typename T::value_type*>(bytes.data()),
                     reinterpret_cast<const typename T::value_type*>(bytes.data() + bytes.size()));
    } else if constexpr (Record<T>) {
        detail::ReadRecord(in, value);
    } else if constexpr (StringMap<T>) {
        if (in.Kind() != ValueKind::Object)
            in.Fail("expected an object");
        // The stored map replaces the old content and is not merged with it. Clearing after the
        // kind check means that a value of the wrong kind leaves the map as it was.
        value.clear();
        in.ForEachMember([&](std::string_view key, const ValueReader& element) {
            typename T::mapped_type mapped{};
            ReadValue(element, mapped);
            // If a key occurs twice, the later element wins.
            value.insert_or_assign(typename T::key_type(key), std::move(mapped));
        });
    } else if constexpr (IsVector<T>::value) {
        if (in.Kind() != ValueKind::Array)
            in.Fail("expected a list");
        value.clear();
        in.ForEachElement([&](const ValueReader& element) {
            // Reading into a separate item also suits std::vector<bool>, which has no real bool
            // element to refer to.
            typename T::value_type item{};
            ReadValue(element, item);
            value.push_back(std::move(item));
        });
    } else {
        // The condition depends on T, so it fails only when the template is instantiated for a
        // type that no branch above takes.
        static_assert(sizeof(T) == 0, "this type has no saved form: give it Fields()");
    }
}

} // namespace Utils
