/*
 * Exercises the Gemini client on two levels: the static functions that describe a record as a
 * schema, build a request and read a reply are called directly, while the calls over HTTP run
 * against a ScriptedServer on loopback. GeminiServiceTest points the ai.serviceRoot setting at
 * that peer, and a test fills answers before it awaits a call, because the route picks its reply
 * from that list. Await advances the virtual clock frame by frame, so waiting between attempts
 * costs little real time. TearDown then searches the captured log for the key.
 */
#include "NetTest.h"

#include "net/ai/GeminiAPI.h"

#include "engine/io/Settings.h"

using namespace GeminiAI;

namespace {

// Has one field for each shape the generator must tell apart: text, whole number, list, text-keyed
// map and number-keyed map.
struct Glossary {
    std::string Name;
    int Count = 0;
    std::vector<std::string> Aliases;
    std::map<std::string, double> Weights;
    std::map<int, std::string> ById;

    // The tuple's order is the order of both "properties" and "required" in the expected text, so
    // moving an entry here changes the schema.
    static constexpr auto Fields() {
        return std::tuple{Utils::Member("Name", &Glossary::Name), Utils::Member("Count", &Glossary::Count),
                          Utils::Member("Aliases", &Glossary::Aliases), Utils::Member("Weights", &Glossary::Weights),
                          Utils::Member("ById", &Glossary::ById)};
    }
};

TEST(OpenSchemaGenerator, DescribesARecordByItsFieldsInOrder) {
    engine::LogCapture log;
    EXPECT_EQ(
        OpenSchemaGenerator::GetSchemaJson<Glossary>(),
        R"({"type": "OBJECT", "properties": {"Name": {"type": "STRING"}, "Count": {"type": "INTEGER"}, )"
        R"("Aliases": {"type": "ARRAY", "items": {"type": "STRING"}}, )"
        R"("Weights": {"type": "OBJECT", "additionalProperties": {"type": "NUMBER"}}, "ById": {"type": "OBJECT"}}, )"
        R"("required": ["Name", "Count", "Aliases", "Weights", "ById"]})");
    // ById, keyed by int, comes out as a bare OBJECT without a value type, and the whole record
    // may log just one warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST(GeminiAPI, BuildsOneUserContentWithTheInstructionFirst) {
    const TranslationPayload payload{"译成英文", {{"scene", "雪"}}, "雪人"};
    const auto withInstruction =
        GeminiAPI::BuildGeminiRequest("k", "m", payload, "只答JSON", "low", R"({"type":"STRING"})", false);
    const auto& parts = withInstruction.request["contents"][0]["parts"];
    // An ASSERT, because the lines below index parts[1].
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0]["text"], "只答JSON");
    // The payload travels as JSON text inside a text part, so it is parsed a second time before
    // Content can be compared.
    EXPECT_EQ(Json::parse(parts[1]["text"].get<std::string>())["Content"], "雪人");
    // The schema goes in as a string but must be embedded as parsed JSON, or there would be no
    // "type" to look up.
    EXPECT_EQ(withInstruction.request["generationConfig"]["responseSchema"]["type"], "STRING");
    EXPECT_EQ(withInstruction.request["tools"][0]["googleSearch"], Json::object());

    const auto plain = GeminiAPI::BuildGeminiRequest("k", "m", payload, "", std::nullopt, "", false);
    EXPECT_EQ(plain.request["contents"][0]["parts"].size(), 1u);
    // An empty schema string and an absent thinking level must both read as null, not as empty
    // text.
    EXPECT_TRUE(plain.request["generationConfig"]["responseSchema"].is_null());
    EXPECT_TRUE(plain.request["generationConfig"]["thinkingConfig"]["thinkingLevel"].is_null());
}

TEST(GeminiAPI, ExtractsTheTextOrSaysWhyThereIsNone) {
    EXPECT_EQ(
        GeminiAPI::ExtractTextFromResponse(R"({"candidates":[{"content":{"parts":[{"text":"a"},{"text":"b"}]}}]})"),
        "ab");
    // The three bodies stop at successive depths: no candidate, a candidate without content, and
    // text that is only a blank, which counts as empty.
    for (auto [body, message] :
         {std::pair{R"({})", "Gemini returned no candidates."},
          {R"({"candidates":[{}]})", "Gemini returned empty content (Check if response was blocked)."},
          {R"({"candidates":[{"content":{"parts":[{"text":" "}]}}]})", "Gemini returned empty text content."}}) {
        try {
            GeminiAPI::ExtractTextFromResponse(body);
            ADD_FAILURE() << body;
        } catch (const GeminiError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
    // The stream is one array of chunks. The {} in the middle adds nothing and is no error,
    // although the same {} as a whole plain reply is refused above.
    EXPECT_EQ(
        GeminiAPI::ExtractTextFromStreamingResponse(
            R"([{"candidates":[{"content":{"parts":[{"text":"雪"}]}}]},{},{"candidates":[{"content":{"parts":[{"text":"人"}]}}]}])"),
        "雪人");
}

/// A scripted text service on loopback.
class GeminiServiceTest : public NetTest {
protected:
    void SetUp() override {
        // The pattern accepts the plain and the streaming method, but only for the model "m1".
        peer.http.Post(R"(/v1beta/models/m1:(generateContent|streamGenerateContent))",
                       [this](const httplib::Request& request, httplib::Response& response) {
                           // Requests take the answers in turn and the last one repeats: with two
                           // answers, requests 0, 1 and 2 read entries 0, 1 and 1. An empty list
                           // would wrap size() - 1 to a huge value and make at() throw, so a test
                           // must fill it first.
                           const auto& [status, body] = answers.at(std::min<std::size_t>(calls++, answers.size() - 1));
                           response.status = status;
                           response.set_content(body, "application/json");
                           key = request.get_param_value("key");
                       });
        // The value carries its own quotes because it is written as a JSON string, the counterpart
        // of the bare null in TearDown.
        engine::Settings::Instance().Set("ai.serviceRoot", "\"" + peer.Start() + "\"");
    }
    void TearDown() override {
        // Idle connections go first, so that stopping the peer need not wait for a worker still
        // holding one open.
        QKNetwork::CurlHttp().CloseIdleConnections();
        peer.Stop();
        engine::Settings::Instance().Set("ai.serviceRoot", "null");
        for (const auto& entry : log.Entries())
            EXPECT_EQ(entry.text.find(Secret), std::string::npos) << entry.text;
    }
    engine::Task<std::string> Call() { return GeminiAPI::CallAPIAsync(Secret, "m1", {}, "", std::nullopt, ""); }

    static constexpr const char* Secret = "secret-key-1";
    // The reply's text is itself JSON, hence the second level of escaping; extracted, it reads
    // {"ok":1}.
    static constexpr const char* Good = R"({"candidates":[{"content":{"parts":[{"text":"{\"ok\":1}"}]}}]})";
    ScriptedServer peer;
    std::vector<std::pair<int, std::string>> answers;
    std::size_t calls = 0;
    std::string key;
    engine::LogCapture log;
};

TEST_F(GeminiServiceTest, ARefusalIsTriedOnceMoreAfterTenSecondsOfGameTime) {
    answers = {{429, "slow down"}, {200, Good}};
    const auto started = engine::Time::Now();
    EXPECT_EQ(Await(Call()), R"({"ok":1})");
    // The wait passes on the virtual clock: at about 16.7 ms a frame, ten seconds take some 600
    // frames, each with a millisecond of real sleep in Await.
    EXPECT_GE((engine::Time::Now() - started).count(), 10.0);
    EXPECT_EQ(calls, 2u);
    EXPECT_EQ(key, Secret);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(GeminiServiceTest, TwoRefusalsFailWithTheStatus) {
    // One entry is enough for both attempts, since the last answer repeats.
    answers = {{503, "down"}};
    try {
        Await(Call());
        ADD_FAILURE();
    } catch (const GeminiError& error) {
        EXPECT_STREQ(error.what(), "Gemini API Request Failed after 2 attempts: ServiceUnavailable");
    }
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Gemini API Error (Attempt 2/2): ServiceUnavailable\nResponse: down"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "HttpClient Exception (Attempt 3/2)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HttpClient Exception after 2 attempts"));
}

TEST_F(GeminiServiceTest, AnAnswerWithoutCandidatesIsTriedAgainThenPassedOn) {
    answers = {{200, "{}"}};
    EXPECT_THROW(Await(Call()), GeminiError);
    // A successful status does not end the attempts: a 200 without candidates uses up a try just
    // as a refusal does.
    EXPECT_EQ(calls, 2u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "JSON Parsing Error: Gemini returned no candidates."));
}

TEST_F(GeminiServiceTest, StreamingCollectsTheLinesAndReportsProgress) {
    // The line break falls between two array elements, so neither line is valid JSON alone and the
    // text can be read only from the joined lines.
    answers = {{200,
                "[{\"candidates\":[{\"content\":{\"parts\":[{\"text\":\"雪\"}]}}]},\n{\"candidates\":[{\"content\":"
                "{\"parts\":[{\"text\":\"人\"}]}}]}]\n"}};
    auto progress = std::make_shared<ProgressInfo>();
    EXPECT_EQ(Await(GeminiAPI::CallAPIStreamingAsync(Secret, "m1", {}, "", std::nullopt, "", progress)), "雪人");
    EXPECT_TRUE(progress->Message.starts_with("完成！"));
    EXPECT_EQ(progress->Result, "雪人");
}

} // namespace
