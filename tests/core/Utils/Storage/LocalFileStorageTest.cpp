/*
 * Drives the record store end to end: values go out through a codec into a BSON envelope in a
 * cache folder and come back by name. Some tests read or write the files with libbson or as raw
 * bytes, so the format is checked from outside the store's own code. Failure cases look at the
 * returned value, the log and the file left on disk. The home folder, the captured log and the
 * Record path helper come from the fixture's base.
 */
#include "core/Utils/Storage/LocalFileStorage.h"
#include "core/Utils/Storage/StorageExtension.h"
#include "core/Utils/Storage/StoreFolderTest.h"

#include "engine/Log.h"

#include <bson/bson.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// Fields pairs each stored name with its member, and the serialiser works from that list; the
// defaulted comparison lets a test check a whole round trip at once.
struct CacheEntry {
    std::string url;
    std::int64_t expires = 0;
    std::vector<std::uint8_t> body;
    static constexpr auto Fields() {
        return std::tuple{Utils::Member("url", &CacheEntry::url), Utils::Member("expires", &CacheEntry::expires),
                          Utils::Member("body", &CacheEntry::body)};
    }
    bool operator==(const CacheEntry&) const = default;
};

// CustomCodec overrides the default choice, so this type travels as JSON text inside the envelope
// instead of as a native object.
struct JsonNote {
    std::string text;
    using CustomCodec = JsonInlineCodec<JsonNote>;
    static constexpr auto Fields() { return std::tuple{Utils::Member("text", &JsonNote::text)}; }
};

struct BsonNote {
    std::string text;
    using CustomCodec = BsonInlineCodec<BsonNote>;
    static constexpr auto Fields() { return std::tuple{Utils::Member("text", &BsonNote::text)}; }
};

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The stream is a temporary, closed at the end of the statement, so the bytes can be read back as
// soon as this returns.
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class LocalFileStorageTest : public StoreFolderTest {
protected:
};

// 1LL << 40 is 1,099,511,627,776, too large for 32 bits, which forces expires into a 64-bit BSON
// element.
const CacheEntry entry{"https://example.invalid/a", 1LL << 40, {1, 2, 3}};

TEST_F(LocalFileStorageTest, WritesAValidBsonDocumentThatLibbsonReads) {
    ASSERT_TRUE(LocalFileStorage::SaveDataToLocal(entry, "7.cache"));
    EXPECT_EQ(LocalFileStorage::CacheFolder(), home.string() + "/Caches");
    const auto bytes = ReadFile(Record("7.cache"));
    bson_t* document = bson_new_from_data(bytes.data(), bytes.size());
    ASSERT_NE(document, nullptr);
    std::size_t offset = 0;
    EXPECT_TRUE(bson_validate(document, BSON_VALIDATE_UTF8, &offset));
    bson_iter_t iter;
    ASSERT_TRUE(bson_iter_init(&iter, document) && bson_iter_next(&iter));
    EXPECT_STREQ(bson_iter_key(&iter), "payloadKind");
    EXPECT_EQ(bson_iter_int32(&iter), 0);
    // The search runs forward from payloadKind, so nativeObject has to follow it; the dotted path
    // then steps into the nested document.
    EXPECT_TRUE(bson_iter_find_descendant(&iter, "nativeObject.expires", &iter) && BSON_ITER_HOLDS_INT64(&iter));
    bson_destroy(document);
    EXPECT_EQ(LocalFileStorage::LoadDataFromLocal<CacheEntry>("7.cache"), entry);
    EXPECT_FALSE(std::filesystem::exists(Record("7.cache.tmp")));
}

TEST_F(LocalFileStorageTest, ReadsADocumentThatLibbsonWrote) {
    bson_t* document = bson_new();
    BSON_APPEND_INT32(document, "payloadKind", 0);
    bson_t native;
    BSON_APPEND_DOCUMENT_BEGIN(document, "nativeObject", &native);
    // The key differs in case from url, expires is only 32 bits wide and body is absent; the load
    // has to accept all three.
    BSON_APPEND_UTF8(&native, "URL", "u");
    BSON_APPEND_INT32(&native, "expires", 9);
    // libbson needs the nested document closed before the parent takes another element.
    bson_append_document_end(document, &native);
    BSON_APPEND_NULL(document, "inlineBytes");
    Utils::MakeDir(LocalFileStorage::CacheFolder());
    WriteFile(Record("8.cache"), {bson_get_data(document), bson_get_data(document) + document->len});
    bson_destroy(document);
    CacheEntry loaded;
    ASSERT_TRUE(LocalFileStorage::TryLoadDataFromLocal("8.cache", loaded));
    EXPECT_EQ(loaded, (CacheEntry{"u", 9, {}}));
}

TEST_F(LocalFileStorageTest, AnswersEmptyForMissingRecordsAndLogsNothing) {
    // Starts filled, so an empty result shows that a failed load resets its output.
    CacheEntry loaded{"stale", 1, {}};
    EXPECT_FALSE(LocalFileStorage::TryLoadDataFromLocal("none", loaded));
    EXPECT_EQ(loaded, CacheEntry{});
    EXPECT_EQ(LocalFileStorage::LoadDataFromLocal<CacheEntry>("none"), CacheEntry{});
    LocalFileStorage::Delete("none");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(LocalFileStorage::SaveDataToLocal(std::shared_ptr<CacheEntry>(), "none"));
    EXPECT_FALSE(std::filesystem::exists(Record("none")));
}

TEST_F(LocalFileStorageTest, RejectsNamesThatLeaveTheCacheFolder) {
    for (const char* name : {"", ".", "..", "../escape", "a/b", "a\\b"})
        EXPECT_THROW(LocalFileStorage::SaveDataToLocal(entry, name), std::invalid_argument) << name;
}

TEST_F(LocalFileStorageTest, ABadRecordFileFailsToReadAndStaysAsItWas) {
    ASSERT_TRUE(LocalFileStorage::SaveDataToLocal(entry, "good"));
    const auto good = ReadFile(Record("good"));
    // Five bytes form the smallest BSON document: a length of 5 and the closing zero. Each pass
    // wraps the last result in 19 more bytes (4 length, 14 type and key, 1 end), giving 24, then
    // 43.
    std::vector<std::uint8_t> deep{5, 0, 0, 0, 0};
    for (int level = 0; level < 200; ++level) {
        std::vector<std::uint8_t> outer(4);
        outer.insert(outer.end(), {0x03, 'n', 'a', 't', 'i', 'v', 'e', 'O', 'b', 'j', 'e', 'c', 't', 0});
        outer.insert(outer.end(), deep.begin(), deep.end());
        outer.push_back(0);
        // The length is known only now and goes in little-endian: 24 becomes 24, 0, 0, 0.
        for (int i = 0; i < 4; ++i)
            outer[i] = static_cast<std::uint8_t>(outer.size() >> (8 * i));
        deep = std::move(outer);
    }
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> files = {
        {"empty", {}},
        {"truncated", {good.begin(), good.begin() + good.size() / 2}},
        {"deep", deep},
        {"oversized", std::vector<std::uint8_t>(LocalFileStorage::BuffSize4MB + 10, 0x20)},
    };
    for (const auto& [name, bytes] : files) {
        WriteFile(Record(name), bytes);
        // Clearing here ties each message found below to the file under test.
        log.Clear();
        EXPECT_EQ(LocalFileStorage::LoadDataFromLocal<CacheEntry>(name), CacheEntry{}) << name;
        EXPECT_TRUE(Logged(std::string("数据 ") + name + " 读取失败：")) << name;
        CacheEntry loaded;
        EXPECT_FALSE(LocalFileStorage::TryLoadDataFromLocal(name, loaded)) << name;
        EXPECT_TRUE(Logged("数据读取失败：")) << name;
        EXPECT_EQ(ReadFile(Record(name)), bytes) << name;
    }
}

TEST_F(LocalFileStorageTest, BadJsonInsideARecordFailsToReadAndStaysAsItWas) {
    for (const std::string& json : {std::string("{\"text\": \"cut"), std::string(200, '[') + std::string(200, ']')}) {
        // The envelope is valid BSON, so the failure has to come from the JSON within: one text
        // cut inside a string, one nested 200 deep.
        FileEnvelope<JsonNote> envelope;
        envelope.payloadKind = FileEnvelopePayloadKind::InlineJson;
        envelope.inlineJson = json;
        const auto bytes = Utils::SerializeToBson(envelope);
        Utils::MakeDir(LocalFileStorage::CacheFolder());
        WriteFile(Record("note"), bytes);
        JsonNote loaded{"stale"};
        EXPECT_FALSE(LocalFileStorage::TryLoadDataFromLocal("note", loaded)) << json;
        EXPECT_EQ(loaded.text, "");
        EXPECT_EQ(ReadFile(Record("note")), bytes);
    }
}

TEST_F(LocalFileStorageTest, ASaveTooLargeKeepsTheOldRecord) {
    ASSERT_TRUE(LocalFileStorage::SaveDataToLocal(entry, "big"));
    const auto before = ReadFile(Record("big"));
    CacheEntry huge = entry;
    // The body alone is as long as the 4 MB limit, so the other members push the record over it.
    huge.body.resize(LocalFileStorage::BuffSize4MB);
    EXPECT_FALSE(LocalFileStorage::SaveDataToLocal(huge, "big"));
    EXPECT_TRUE(Logged("数据 big 保存失败："));
    EXPECT_EQ(ReadFile(Record("big")), before);
    EXPECT_FALSE(std::filesystem::exists(Record("big.tmp")));

    CacheEntry second = entry;
    second.url = "second";
    ASSERT_TRUE(LocalFileStorage::SaveDataToLocal(second, "big"));
    EXPECT_EQ(LocalFileStorage::LoadDataFromLocal<CacheEntry>("big"), second);
    LocalFileStorage::Delete("big");
    EXPECT_FALSE(std::filesystem::exists(Record("big")));
}

TEST_F(LocalFileStorageTest, TypesMayNameTheirOwnCodec) {
    ASSERT_TRUE(LocalFileStorage::SaveDataToLocal(JsonNote{"你好"}, "json"));
    ASSERT_TRUE(LocalFileStorage::SaveDataToLocal(BsonNote{"hi"}, "bson"));
    EXPECT_EQ(LocalFileStorage::LoadDataFromLocal<JsonNote>("json").text, "你好");
    EXPECT_EQ(LocalFileStorage::LoadDataFromLocal<BsonNote>("bson").text, "hi");
    const auto envelope = Utils::DeserializeFromBson<FileEnvelope<JsonNote>>(ReadFile(Record("json")));
    EXPECT_EQ(envelope.payloadKind, FileEnvelopePayloadKind::InlineJson);
    // The text is indented and keeps its Chinese characters unescaped.
    EXPECT_EQ(envelope.inlineJson, "{\n  \"text\": \"你好\"\n}");
}

struct Profile : ISavable {};

TEST_F(LocalFileStorageTest, ASavableStaysDirtyUntilASaveSucceeds) {
    Profile profile;
    StorageExtension::SaveWithLocalFileStorage(profile, entry, "profile");
    EXPECT_FALSE(std::filesystem::exists(Record("profile"))) << "clean and not forced";
    StorageExtension::MarkDirty(profile);
    // A directory in the record's place makes the save fail, and the flag must survive that for
    // the next save to write anything.
    std::filesystem::create_directories(Record("blocked"));
    StorageExtension::SaveWithLocalFileStorage(profile, entry, "blocked");
    EXPECT_TRUE(profile.IsDirty) << "the change is still to be written";
    StorageExtension::SaveWithLocalFileStorage(profile, entry, "profile");
    EXPECT_FALSE(profile.IsDirty);
    EXPECT_TRUE(std::filesystem::exists(Record("profile")));
}

TEST_F(LocalFileStorageTest, WritersWriteOnlyTheirCapacityAndReadersNeedABuffer) {
    {
        // The scope returns a buffer of 0xAB bytes, so stale content beyond the ten requested
        // would show up in the file.
        BinaryWriter dirty(16);
        std::fill(dirty.Buffer().begin(), dirty.Buffer().end(), 0xAB);
    }
    BinaryWriter writer(10);
    std::fill(writer.Buffer().begin(), writer.Buffer().end(), 1);
    writer.WriteBuffer(home / "ten");
    EXPECT_EQ(ReadFile(home / "ten"), std::vector<std::uint8_t>(10, 1)) << "nothing an earlier renter left";
    EXPECT_THROW(BinaryReader(0), std::invalid_argument);
    BinaryReader reader(16);
    EXPECT_TRUE(reader.Read(home / "missing").empty());
    EXPECT_TRUE(Logged("missing"));
    // The file exists, so the throw comes from the lost buffer and not from the path.
    EXPECT_THROW(reader.Read(home / "ten"), std::logic_error) << "a failed read gives the buffer back";
}

TEST(Bson, ReadsFromAnOffsetToTheEnd) {
    const auto bytes = Utils::SerializeToBson(entry);
    // Three filler bytes precede the document; reading them as its length would fail, so the
    // offset must be honoured.
    std::vector<std::uint8_t> padded(3, 0xEE);
    padded.insert(padded.end(), bytes.begin(), bytes.end());
    EXPECT_EQ(Utils::DeserializeFromBson<CacheEntry>(padded, 3), entry);
    EXPECT_THROW(Utils::DeserializeFromBson<CacheEntry>(std::vector<std::uint8_t>{}), std::invalid_argument);
    // One byte short of the needed size has to be refused rather than cut off.
    std::vector<std::uint8_t> small(bytes.size() - 1);
    EXPECT_THROW(Utils::SerializeToBson(entry, small), Utils::RecordError);
}

} // namespace
