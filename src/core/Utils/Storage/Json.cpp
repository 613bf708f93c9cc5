/*
 * Turns records into JSON text and back, with nlohmann's ordered_json tree as the middle step both
 * ways. For writing, the caller's callback drives a ValueWriter that grows the tree, which is then
 * dumped in one go. For reading, the text is parsed completely before the callback gets a
 * ValueReader over the top value, so a syntax error surfaces before any value is handed out.
 */
#include "core/Utils/Storage/Json.h"

#include "core/Utils/Base64.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace Utils {

namespace {

using Json = nlohmann::ordered_json;

class JsonTreeWriter final : public ValueWriter {
public:
    Json root;

    void BeginObject() override { open(Json::object()); }
    void EndObject() override { stack.pop_back(); }
    void BeginArray() override { open(Json::array()); }
    void EndArray() override { stack.pop_back(); }
    void Key(std::string_view key) override { pendingKey = std::string(key); }
    void Null() override { put(nullptr); }
    void Bool(bool value) override { put(value); }
    void Int32(std::int32_t value) override { put(value); }
    void Int64(std::int64_t value) override { put(value); }
    void Double(double value) override { put(value); }
    void String(std::string_view value) override { put(std::string(value)); }
    void Bytes(std::span<const std::uint8_t> value) override { put(ToBase64(value)); }
    void Date(const engine::DateTime& value) override { put(FormatJsonDate(value)); }

private:
    // Containers still open, outermost first. With Begin and End calls properly nested, a parent
    // gets its next child only after the open one was popped, so its storage cannot move while a
    // pointer leads into it.
    std::vector<Json*> stack;
    std::string pendingKey;

    // Stores a value and returns the place where it now lives, which open() keeps for later
    // children: the root when nothing is open, the end of an open array, or the pending key of an
    // open object.
    Json& put(Json value) {
        if (stack.empty()) {
            root = std::move(value);
            return root;
        }
        Json& parent = *stack.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return parent.back();
        }
        // Taking the key also empties it, so one key serves one value: Key("Mark") and then
        // Int32(5) add "Mark": 5.
        return parent[std::exchange(pendingKey, {})] = std::move(value);
    }
    void open(Json value) { stack.push_back(&put(std::move(value))); }
};

// Refers to a node of the parsed tree without owning it, so the tree must outlive the reader. The
// path grows with each child reader, as in $.Items[2].Name.
class JsonValueReader final : public ValueReader {
public:
    JsonValueReader(const Json& value, std::string path) : value(value), path(std::move(path)) {}

    ValueKind Kind() const override {
        switch (value.type()) {
        case Json::value_t::null: return ValueKind::Null;
        case Json::value_t::boolean: return ValueKind::Bool;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return ValueKind::Int;
        case Json::value_t::number_float: return ValueKind::Double;
        case Json::value_t::string: return ValueKind::String;
        case Json::value_t::binary: return ValueKind::Bytes;
        case Json::value_t::object: return ValueKind::Object;
        case Json::value_t::array: return ValueKind::Array;
        case Json::value_t::discarded: break;
        }
        return ValueKind::Null;
    }
    bool AsBool() const override { return value.get<bool>(); }
    std::int64_t AsInt() const override {
        // Without this test a number above INT64_MAX would wrap: 9223372036854775808 would come
        // back as the lowest std::int64_t.
        if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(INT64_MAX))
            Fail("number is out of range");
        return value.get<std::int64_t>();
    }
    double AsDouble() const override { return value.get<double>(); }
    std::string AsString() const override { return value.get<std::string>(); }
    // JSON holds bytes as Base64 text; a decoding error is rethrown as RecordError so that it
    // names the value's path.
    std::vector<std::uint8_t> AsBytes() const override {
        try {
            return FromBase64(value.get<std::string>());
        } catch (const std::invalid_argument& error) {
            Fail(error.what());
        }
    }
    void ForEachMember(const std::function<void(std::string_view, const ValueReader&)>& visit) const override {
        for (const auto& [key, member] : value.items())
            visit(key, JsonValueReader(member, path + "." + key));
    }
    void ForEachElement(const std::function<void(const ValueReader&)>& visit) const override {
        std::size_t index = 0;
        for (const auto& element : value)
            visit(JsonValueReader(element, path + "[" + std::to_string(index++) + "]"));
    }
    std::string Path() const override { return path; }
    bool HonoursTypeNames() const override { return true; }

private:
    const Json& value;
    std::string path;
};

} // namespace

std::string WriteJsonText(const std::function<void(ValueWriter&)>& write, JsonStyle style) {
    JsonTreeWriter writer;
    write(writer);
    // An indent of -1 puts everything on one line. Invalid UTF-8 in a string is written as the
    // replacement character, where the library's default handler would throw.
    return writer.root.dump(style == JsonStyle::Indented ? 2 : -1, ' ', false, Json::error_handler_t::replace);
}

void ReadJsonText(std::string_view text, const std::function<void(const ValueReader&)>& read) {
    if (text.size() > MaxJsonTextSize)
        throw RecordError("JSON text of " + std::to_string(text.size()) + " bytes is larger than " +
                          std::to_string(MaxJsonTextSize));
    Json root;
    try {
        root = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
            // RecordError is not a Json::exception, so it passes the catch below with its own
            // message.
            if (depth > MaxDocumentDepth)
                throw RecordError("JSON nests deeper than " + std::to_string(MaxDocumentDepth) + " levels");
            return true;
        });
    } catch (const Json::exception& error) {
        throw RecordError(std::string("JSON text cannot be read: ") + error.what());
    }
    read(JsonValueReader(root, "$"));
}

} // namespace Utils
