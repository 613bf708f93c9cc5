/*
 * Tests the mapping between C++ structs and JSON or BSON, driven by each type's Fields list.
 * Sample fills one Story with members of many kinds, and the round trips compare it whole; other
 * tests feed hand-made text or bytes to the readers and expect a RecordError for wrong shapes,
 * excess depth, excess size or damage. FromBson and ToBson wrap the callback-style BSON calls so
 * that tests can use them like the JSON pair.
 */
#include "core/Utils/Storage/Bson.h"
#include "core/Utils/Storage/Json.h"

#include <gtest/gtest.h>

#include "core/OrderedMap.h"

namespace {

// The gap at 1 means that a value stored by position would not come back as Angry.
enum class Mood : std::uint8_t { Calm = 0, Angry = 2 };

struct Author {
    std::string Name;
    int Mark = 0;
    // The name that a "$type" member must equal when FromJson reads this type; Story declares none
    // and rejects this same name.
    static constexpr std::string_view RecordName = "Vrellin.Author";
    static constexpr auto Fields() {
        return std::tuple{Utils::Member("Name", &Author::Name), Utils::Member("Mark", &Author::Mark)};
    }
    bool operator==(const Author&) const = default;
};

struct Story {
    std::string id;
    bool cleared = false;
    std::int64_t ticks = 0;
    std::uint32_t asks = 0;
    double rate = 0;
    Mood mood = Mood::Calm;
    std::optional<std::string> comment;
    std::vector<int> keys;
    std::vector<std::uint8_t> picture;
    OrderedMap<std::string, Author> authors;
    Author author;
    engine::DateTime syncedAt;
    static constexpr auto Fields() {
        using Utils::Member;
        return std::tuple{Member("id", &Story::id),           Member("cleared", &Story::cleared),
                          Member("ticks", &Story::ticks),     Member("asks", &Story::asks),
                          Member("rate", &Story::rate),       Member("mood", &Story::mood),
                          Member("comment", &Story::comment), Member("keys", &Story::keys),
                          Member("picture", &Story::picture), Member("authors", &Story::authors),
                          Member("author", &Story::author),   Member("syncedAt", &Story::syncedAt)};
    }
    bool operator==(const Story&) const = default;
};

// The values expose narrowing and sorting: 4000000000 exceeds the signed 32-bit maximum of
// 2147483647, 1LL << 40 needs more than 32 bits, and the map holds b before a.
Story Sample() {
    return {"7",          true,
            1LL << 40,    4000000000u,
            0.35,         Mood::Angry,
            std::nullopt, {1, 2, 3},
            {0, 255, 7},  {{"b", {"Bo", 1}}, {"a", {"安", 2}}},
            {"Ann", 9},   engine::DateTime(2026, 3, 1, 8, 30, 5, 250, engine::DateTimeKind::Utc)};
}

Story FromBson(std::span<const std::uint8_t> bytes) {
    Story story;
    Utils::ReadBsonDocument(bytes, [&](const Utils::ValueReader& in) { Utils::ReadValue(in, story); });
    return story;
}

std::vector<std::uint8_t> ToBson(const Story& story) {
    return Utils::WriteBsonDocument([&](Utils::ValueWriter& out) { Utils::WriteValue(out, story); });
}

TEST(Record, RoundTripsThroughJsonAndBson) {
    const Story story = Sample();
    EXPECT_EQ(Utils::FromJson<Story>(Utils::ToJson(story)), story);
    EXPECT_EQ(Utils::FromJson<Story>(Utils::ToJson(story, Utils::JsonStyle::Compact)), story);
    EXPECT_EQ(FromBson(ToBson(story)), story);
}

TEST(Record, WritesMembersInDeclarationOrderWithNulls) {
    EXPECT_EQ(Utils::ToJson(Author{"Ann", 3}, Utils::JsonStyle::Compact), R"({"Name":"Ann","Mark":3})");
    const std::string json = Utils::ToJson(Sample(), Utils::JsonStyle::Compact);
    EXPECT_NE(json.find(R"("comment":null)"), std::string::npos) << json;
    EXPECT_LT(json.find(R"("b":)"), json.find(R"("a":)")) << "a map keeps its order";
}

TEST(Record, MatchesNamesExactlyFirstThenIgnoringCaseAndSkipsUnknownOnes) {
    // The exact Name wins although name comes first; MARK has no exact partner and falls back to
    // Mark; extra is skipped with its nested content.
    const auto author = Utils::FromJson<Author>(R"({"name":"low","Name":"exact","MARK":5,"extra":[1,{}]})");
    EXPECT_EQ(author.Name, "exact");
    EXPECT_EQ(author.Mark, 5);
    EXPECT_EQ(Utils::FromJson<Author>(R"({"Mark":2})"), (Author{"", 2})) << "a missing member keeps its value";
}

TEST(Record, HonoursOnlyItsOwnTypeName) {
    EXPECT_EQ(Utils::FromJson<Author>(R"({"$type":"Vrellin.Author","Name":"A"})").Name, "A");
    // The first name belongs to neither type; in the second the author's own name is fine, but the
    // outer one names Author where a Story is read.
    for (const char* json : {R"({"$type":"System.Diagnostics.Process","Name":"A"})",
                             R"({"author":{"$type":"Vrellin.Author"},"$type":"Vrellin.Author"})"})
        EXPECT_THROW(Utils::FromJson<Story>(json), Utils::RecordError) << json;
}

/// A document that names a type the way JSON text does.
struct Typed {
    std::string type;
    std::string Name;
    static constexpr auto Fields() {
        return std::tuple{Utils::Member("$type", &Typed::type), Utils::Member("Name", &Typed::Name)};
    }
};

TEST(Record, TheStoresSerializerNeitherHonoursNorFailsOnTypeNames) {
    // Unlike FromJson, this serialiser lets both the matching and the foreign name pass and reads
    // just the members.
    for (const char* type : {"Vrellin.Author", "System.Diagnostics.Process"}) {
        const auto document = Utils::SharedJsonSerializer.Serialize(Typed{type, "A"});
        EXPECT_EQ(Utils::SharedJsonSerializer.Deserialize<Author>(document), (Author{"A", 0})) << type;
    }
}

TEST(Record, RejectsTextOfTheWrongShape) {
    // Nothing is converted to fit: quoted digits, null and 1.5 are no int, and 3000000000 exceeds
    // 2147483647.
    for (const char* json : {R"({"Name":5})", R"({"Mark":"5"})", R"({"Mark":null})", R"({"Mark":1.5})",
                             R"({"Mark":3000000000})", R"([1,2])", R"({"Name":"cut)", ""})
        EXPECT_THROW(Utils::FromJson<Author>(json), Utils::RecordError) << json;
    try {
        Utils::FromJson<Story>(R"({"author":{"Mark":"x"}})");
        FAIL();
    } catch (const Utils::RecordError& error) {
        // The message gives the path from the root, so a fault inside a nested record can be
        // located.
        EXPECT_STREQ(error.what(), "$.author.Mark: expected a number");
    }
}

TEST(Record, WritesDatesAsIsoTextInJson) {
    struct Stamp {
        engine::DateTime at;
        static constexpr auto Fields() { return std::tuple{Utils::Member("at", &Stamp::at)}; }
    };
    // Ticks are 100 ns, so adding 1234567 of them gives the seven decimals .1234567, finer than
    // the millisecond argument allows.
    const auto utc =
        engine::DateTime(engine::DateTime(2026, 3, 1, 8, 30, 5).TicksCount() + 1234567, engine::DateTimeKind::Utc);
    EXPECT_EQ(Utils::ToJson(Stamp{utc}, Utils::JsonStyle::Compact), R"({"at":"2026-03-01T08:30:05.1234567Z"})");
    // The dates differ in kind (UTC, none stated, local), and the text has to carry enough to
    // restore ticks and kind alike.
    for (const auto& date : {utc, engine::DateTime(2026, 3, 1), utc.ToLocalTime()}) {
        const auto back = Utils::FromJson<Stamp>(Utils::ToJson(Stamp{date})).at;
        EXPECT_EQ(back.TicksCount(), date.TicksCount()) << Utils::ToJson(Stamp{date});
        EXPECT_EQ(back.Kind(), date.Kind());
    }
    // 10:30:05 at two hours ahead is 08:30:05 in UTC.
    EXPECT_EQ(Utils::FromJson<Stamp>(R"({"at":"2026-03-01T10:30:05+02:00"})").at.ToUniversalTime(),
              engine::DateTime(2026, 3, 1, 8, 30, 5));
    for (const char* bad : {R"({"at":"2026-13-01T00:00:00"})", R"({"at":"yesterday"})",
                            R"({"at":"2026-03-01T00:00:00Q"})", R"({"at":5})"})
        EXPECT_THROW(Utils::FromJson<Stamp>(bad), Utils::RecordError) << bad;
}

TEST(Record, RejectsDeepNestingAndOversizedText) {
    EXPECT_THROW(Utils::FromJson<Author>(std::string(Utils::MaxJsonTextSize + 1, ' ')), Utils::RecordError);
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The arrays sit under a member Author does not have, so the depth limit must hold while
    // skipping too.
    EXPECT_THROW(Utils::FromJson<Author>(R"({"extra":)" + deep + "}"), Utils::RecordError);

    std::vector<std::uint8_t> bson{5, 0, 0, 0, 0};
    // Each level adds 8 bytes (4 length, 3 type and key, 1 end), so 2000 of them turn 5 bytes into
    // 16005.
    for (int level = 0; level < 2000; ++level) {
        std::vector<std::uint8_t> outer(4);
        outer.insert(outer.end(), {0x03, 'd', 0});
        outer.insert(outer.end(), bson.begin(), bson.end());
        outer.push_back(0);
        const auto length = static_cast<std::uint32_t>(outer.size());
        for (int i = 0; i < 4; ++i)
            outer[i] = static_cast<std::uint8_t>(length >> (8 * i));
        bson = std::move(outer);
    }
    EXPECT_THROW(FromBson(bson), Utils::RecordError);
}

TEST(Record, RejectsTruncatedOrDamagedBson) {
    const auto bytes = ToBson(Sample());
    // The cuts leave nothing, the length field alone, half the document, and all but the closing
    // zero.
    for (std::size_t cut : {std::size_t{0}, std::size_t{4}, bytes.size() / 2, bytes.size() - 1})
        EXPECT_THROW(FromBson({bytes.data(), cut}), Utils::RecordError) << cut;
    auto damaged = bytes;
    damaged[4] = 0x7F; // the first element's type
    EXPECT_THROW(FromBson(damaged), Utils::RecordError);
    auto badLength = bytes;
    // After the type at 4 and the key id with its zero at 5 to 7, the text length fills 8 to 11;
    // its 2 becomes 16,711,682.
    badLength[10] = 0xFF; // the first text's length
    EXPECT_THROW(FromBson(badLength), Utils::RecordError);
}

} // namespace
