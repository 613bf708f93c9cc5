/*
 * Turns record values into BSON and back through libbson. Writing runs the caller's callback
 * against a stack of open levels, where a nested object or array is built inside its parent, and
 * copies the bytes out once the stack is empty again. Reading checks the whole tree first and only
 * then hands out a root reader, so the value readers need not check the structure again. Readers
 * are views on the caller's bytes and must not be kept after the callback.
 */
#include "core/Utils/Storage/Bson.h"

#include "core/Utils/Storage/Json.h"

#include <bson/bson.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Utils {

namespace {

// Takes a stream of calls: Key before each member's value, and Begin and End calls in pairs.
// Values go into the last entry of `open`, the innermost level. Levels can point into this object,
// so it must not be moved.
class BsonDocumentWriter final : public ValueWriter {
public:
    BsonDocumentWriter() { bson_init(&root); }
    ~BsonDocumentWriter() override {
        // libbson wants a child ended before its parent, so levels left open by an exception are
        // closed from the inside out.
        while (!open.empty())
            close();
        bson_destroy(&root);
    }

    std::vector<std::uint8_t> Bytes() const {
        // Refuses a writer that never got an object or still has a level open, as those bytes are
        // not a finished document.
        if (!started || !open.empty())
            throw RecordError("a BSON document holds an object at its top");
        const std::uint8_t* data = bson_get_data(&root);
        return {data, data + root.len};
    }

    void BeginObject() override {
        // The first object becomes the root and takes no key. A second one at the top finds
        // `started` set, goes to begin() and is refused there, because no level is open.
        if (!started && open.empty()) {
            started = true;
            open.push_back({&root, nullptr, false, 0});
            return;
        }
        begin(false);
    }
    void EndObject() override { close(); }
    void BeginArray() override {
        if (open.empty())
            throw RecordError("a BSON document holds an object at its top");
        begin(true);
    }
    void EndArray() override { close(); }
    void Key(std::string_view key) override { pendingKey = std::string(key); }
    void Null() override { bson_append_null(target(), key().c_str(), -1); }
    void Bool(bool value) override { bson_append_bool(target(), key().c_str(), -1, value); }
    void Int32(std::int32_t value) override { bson_append_int32(target(), key().c_str(), -1, value); }
    void Int64(std::int64_t value) override { bson_append_int64(target(), key().c_str(), -1, value); }
    void Double(double value) override { bson_append_double(target(), key().c_str(), -1, value); }
    void String(std::string_view value) override {
        bson_append_utf8(target(), key().c_str(), -1, value.data(), static_cast<int>(value.size()));
    }
    void Date(const engine::DateTime& value) override {
        bson_append_date_time(target(), key().c_str(), -1, value.ToUnixMilliseconds());
    }
    void Bytes(std::span<const std::uint8_t> value) override {
        bson_append_binary(target(), key().c_str(), -1, BSON_SUBTYPE_BINARY, value.data(),
                           static_cast<std::uint32_t>(value.size()));
    }

private:
    struct Level {
        bson_t* document;
        // Null only for the root, which is how close() knows that there is no parent to update.
        bson_t* parent;
        bool isArray;
        std::uint32_t nextIndex;
    };
    bson_t root;
    bool started = false;
    std::vector<Level> open;
    struct alignas(128) Child {
        bson_t document;
    };
    // On the heap one by one, because `open` and libbson keep pointers to the children, which a
    // growing vector of plain values would break.
    std::vector<std::unique_ptr<Child>> children;
    std::string pendingKey;

    bson_t* target() {
        if (open.empty())
            throw RecordError("a BSON document holds an object at its top");
        return open.back().document;
    }
    // BSON arrays are documents keyed by position, so elements get "0", "1", "2" and need no Key
    // call. In an object the pending key is taken and cleared, so it serves one value.
    std::string key() {
        Level& level = open.back();
        return level.isArray ? std::to_string(level.nextIndex++) : std::exchange(pendingKey, {});
    }
    void begin(bool isArray) {
        bson_t* parent = target();
        const std::string name = key();
        auto child = std::make_unique<Child>();
        if (isArray)
            bson_append_array_begin(parent, name.c_str(), -1, &child->document);
        else
            bson_append_document_begin(parent, name.c_str(), -1, &child->document);
        open.push_back({&child->document, parent, isArray, 0});
        children.push_back(std::move(child));
    }
    // Ending the child brings the parent's length up to date; until then the parent accepts no
    // other append.
    void close() {
        const Level level = open.back();
        open.pop_back();
        if (!level.parent)
            return;
        if (level.isArray)
            bson_append_array_end(level.parent, level.document);
        else
            bson_append_document_end(level.parent, level.document);
    }
};

/// Walks one document with libbson's iterator; an element that does not fit the bytes, an unknown element type or
/// text that is not UTF-8 fails instead of being skipped.
class BsonValueReader final : public ValueReader {
public:
    BsonValueReader(const bson_iter_t& element, std::string path, int depth)
        : element(element), path(std::move(path)), depth(depth) {}

    // Takes the iterator by value, so the caller's own does not move. The top is depth 0, so a
    // document with exactly MaxDocumentDepth levels below it still passes.
    static void CheckDocument(bson_iter_t iter, const std::string& path, int depth) {
        if (depth > MaxDocumentDepth)
            throw RecordError(path + ": BSON nests deeper than " + std::to_string(MaxDocumentDepth) + " levels");
        // Saved now, because libbson clears the iterator's length when it runs out of elements.
        const std::uint32_t length = iter.len;
        while (bson_iter_next(&iter)) {
            if (BSON_ITER_HOLDS_DOCUMENT(&iter) || BSON_ITER_HOLDS_ARRAY(&iter)) {
                bson_iter_t child;
                if (!bson_iter_recurse(&iter, &child))
                    throw RecordError(path + "." + bson_iter_key(&iter) + ": damaged BSON document");
                CheckDocument(child, path + "." + bson_iter_key(&iter), depth + 1);
            } else if (BSON_ITER_HOLDS_UTF8(&iter)) {
                std::uint32_t size = 0;
                const char* text = bson_iter_utf8(&iter, &size);
                // The `false` also refuses a zero byte inside the text.
                if (!bson_utf8_validate(text, size, false))
                    throw RecordError(path + "." + bson_iter_key(&iter) + ": text is not UTF-8");
            }
        }
        // bson_iter_next answers false both at the end and on damage, so the stop position
        // decides. A sound walk stops on the closing zero byte: an empty document has 5 bytes, the
        // walk stops at offset 4, and 4 + 1 equals 5.
        if (iter.err_off != 0 || iter.off + 1 != length)
            throw RecordError(path + ": damaged BSON document");
    }

    ValueKind Kind() const override {
        switch (bson_iter_type(&element)) {
        case BSON_TYPE_BOOL: return ValueKind::Bool;
        case BSON_TYPE_INT32:
        case BSON_TYPE_INT64: return ValueKind::Int;
        case BSON_TYPE_DATE_TIME: return ValueKind::Date;
        case BSON_TYPE_DOUBLE: return ValueKind::Double;
        case BSON_TYPE_UTF8: return ValueKind::String;
        case BSON_TYPE_BINARY: return ValueKind::Bytes;
        case BSON_TYPE_DOCUMENT: return ValueKind::Object;
        case BSON_TYPE_ARRAY: return ValueKind::Array;
        // Real nulls end here together with types that have no kind of their own, such as an
        // ObjectId.
        default: return ValueKind::Null;
        }
    }
    bool AsBool() const override { return bson_iter_bool(&element); }
    std::int64_t AsInt() const override {
        if (BSON_ITER_HOLDS_DATE_TIME(&element))
            return bson_iter_date_time(&element);
        return BSON_ITER_HOLDS_INT32(&element) ? bson_iter_int32(&element) : bson_iter_int64(&element);
    }
    double AsDouble() const override { return bson_iter_double(&element); }
    std::string AsString() const override {
        std::uint32_t size = 0;
        const char* text = bson_iter_utf8(&element, &size);
        return {text, size};
    }
    std::vector<std::uint8_t> AsBytes() const override {
        if (!BSON_ITER_HOLDS_BINARY(&element))
            Fail("expected bytes");
        bson_subtype_t subtype{};
        std::uint32_t size = 0;
        const std::uint8_t* data = nullptr;
        bson_iter_binary(&element, &subtype, &size, &data);
        return {data, data + size};
    }
    void ForEachMember(const std::function<void(std::string_view, const ValueReader&)>& visit) const override {
        bson_iter_t child;
        if (!bson_iter_recurse(&element, &child))
            Fail("expected an object");
        while (bson_iter_next(&child))
            visit(bson_iter_key(&child), BsonValueReader(child, path + "." + bson_iter_key(&child), depth + 1));
    }
    void ForEachElement(const std::function<void(const ValueReader&)>& visit) const override {
        bson_iter_t child;
        if (!bson_iter_recurse(&element, &child))
            Fail("expected a list");
        // Array keys are the indices, so the third element of `$.items` gets the path
        // `$.items[2]`.
        while (bson_iter_next(&child))
            visit(BsonValueReader(child, path + "[" + bson_iter_key(&child) + "]", depth + 1));
    }
    std::string Path() const override { return path; }

private:
    bson_iter_t element;
    std::string path;
    int depth;
};

/// The top of a document, which has no element of its own.
class BsonRootReader final : public ValueReader {
public:
    explicit BsonRootReader(const bson_t& document) : document(document) {}

    ValueKind Kind() const override { return ValueKind::Object; }
    bool AsBool() const override { Fail("expected an object"); }
    std::int64_t AsInt() const override { Fail("expected an object"); }
    double AsDouble() const override { Fail("expected an object"); }
    std::string AsString() const override { Fail("expected an object"); }
    std::vector<std::uint8_t> AsBytes() const override { Fail("expected an object"); }
    void ForEachMember(const std::function<void(std::string_view, const ValueReader&)>& visit) const override {
        bson_iter_t iter;
        bson_iter_init(&iter, &document);
        while (bson_iter_next(&iter))
            visit(bson_iter_key(&iter), BsonValueReader(iter, std::string("$.") + bson_iter_key(&iter), 1));
    }
    void ForEachElement(const std::function<void(const ValueReader&)>&) const override { Fail("expected a list"); }
    std::string Path() const override { return "$"; }

private:
    const bson_t& document;
};

} // namespace

std::vector<std::uint8_t> WriteBsonDocument(const std::function<void(ValueWriter&)>& write) {
    BsonDocumentWriter writer;
    write(writer);
    return writer.Bytes();
}

void ReadBsonDocument(std::span<const std::uint8_t> bytes, const std::function<void(const ValueReader&)>& read) {
    bson_t document;
    // The smallest document has 5 bytes: a 4-byte length and the closing zero. bson_init_static
    // copies nothing and refuses a length field that differs from the given size, so trailing
    // bytes fail here too.
    if (bytes.size() < 5 || !bson_init_static(&document, bytes.data(), bytes.size()))
        throw RecordError("$: " + std::to_string(bytes.size()) + " bytes are not one whole BSON document");
    bson_iter_t iter;
    if (!bson_iter_init(&iter, &document))
        throw RecordError("$: damaged BSON document");
    // Must come before `read`: the readers do not look at the iterator's error state, so damage
    // would pass for a normal end.
    BsonValueReader::CheckDocument(iter, "$", 0);
    read(BsonRootReader(document));
}

std::span<std::uint8_t> CopyBsonDocument(std::span<const std::uint8_t> document, std::span<std::uint8_t> buffer) {
    // A document of 300 bytes throws for a buffer of 256; with 1024 it answers the first 300 and
    // leaves the rest untouched.
    if (document.size() > buffer.size())
        throw RecordError("a document of " + std::to_string(document.size()) + " bytes does not fit the buffer of " +
                          std::to_string(buffer.size()));
    std::copy(document.begin(), document.end(), buffer.begin());
    return buffer.first(document.size());
}

void CheckBsonArgument(std::span<const std::uint8_t> bsonData) {
    if (bsonData.empty())
        throw std::invalid_argument("bsonData is empty");
}

} // namespace Utils
