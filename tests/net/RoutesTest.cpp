/*
 * Checks how request addresses are put together and how the network configuration and the JSON
 * bodies behave, without sending anything. A template is split into fixed and slot tokens, slot
 * values are escaped, and a route joins them to the configured root. That configuration is static
 * state shared by the whole process, so tests that set it must clear it again.
 */
#include "NetTest.h"

#include "net/QKNetwork/Models/ApiModels.h"
#include "net/QKNetwork/QKApiRoutes.h"

using namespace QKNetwork;

namespace {

// A slash or question mark in a value would otherwise change the address around it. Dots are kept
// inside "u-1_A.~", but ".." is escaped whole, since it would read as a step up the path. Other
// characters go byte by byte, so "雪" becomes its three UTF-8 bytes.
TEST(EscapePathSegment, KeepsOnlyUnreservedBytes) {
    for (auto [value, escaped] : {std::pair{"u-1_A.~", "u-1_A.~"},
                                  {"a/b?c", "a%2Fb%3Fc"},
                                  {"..", "%2E%2E"},
                                  {"h\n", "h%0A"},
                                  {"雪", "%E9%9B%AA"},
                                  {"", ""}})
        EXPECT_EQ(EscapePathSegment(value), escaped) << value;
}

TEST(ParseTemplate, SplitsAtEverySlashKeepingEmptySegments) {
    const auto tokens = ParseTemplate("a//:storyUid/:other");
    ASSERT_EQ(tokens.size(), 4u);
    EXPECT_EQ(tokens[1].token, "");
    // A known slot name gets its own type; an unknown one such as ":other" is still a slot, but
    // typed None.
    EXPECT_EQ(tokens[2].slotType, ApiRouteSlot::StoryUid);
    EXPECT_TRUE(tokens[3].isSlot);
    EXPECT_EQ(tokens[3].slotType, ApiRouteSlot::None);
}

class RoutesTest : public ::testing::Test {
protected:
    RoutesTest() { ConfigureNetwork("http://127.0.0.1:1"); }
    // Clears the static configuration so that later tests do not inherit this address.
    ~RoutesTest() override { QKNetworkConfig::Init(std::nullopt); }
};

TEST_F(RoutesTest, BuildsAddressesOnTheConfiguredBase) {
    const std::string base = "http://127.0.0.1:1/api/v1/vrellin";
    auto& routes = QKApiRoutes::Get();
    EXPECT_EQ(routes.Health.Build({}), "http://127.0.0.1:1/healthz");
    // Comparing addresses, not text, shows that a repeated Build returns the same stored string.
    // The same holds for a route with a slot, as long as the value is the same; "u2" gets its own
    // address.
    EXPECT_EQ(&routes.Players.Build({}), &routes.Players.Build({}));
    EXPECT_EQ(routes.ReportPlayer.Build({"u1"}), base + "/players/u1/report");
    EXPECT_EQ(&routes.ReportPlayer.Build({"u1"}), &routes.ReportPlayer.Build({"u1"}));
    EXPECT_EQ(routes.ReportPlayer.Build({"u2"}), base + "/players/u2/report");
    EXPECT_EQ(routes.LikeStory.Build({"a/b?c"}), base + "/ugc/stories/a%2Fb%3Fc/like");
    // A slot without a value throws instead of leaving a gap in the address.
    EXPECT_THROW(routes.SpecifiedPlayers.Build({}), std::invalid_argument);
    EXPECT_EQ(QKCosRoute{"hash/x.hash"}.Url(), "http://127.0.0.1:1/cos/hash/x.hash");
}

TEST(QKNetworkConfigAsset, ChoosesTheActiveItemElseTheFirstProductionOne) {
    auto item = [](std::string name, bool production, bool custom = false,
                   ClientPlatform platform = ClientPlatform::Mobile) {
        NetworkConfigItem made;
        made.configName = std::move(name);
        made.isProduction = production;
        made.useCustomPlatformHeader = custom;
        made.overrideClientPlatformHeader = platform;
        made.apiServerRootUrl = "R-" + made.configName;
        return made;
    };
    // Two items are named "dev". The first is taken although it is not for production, and its
    // Desktop override is ignored because its custom header flag is off, so the platform stays
    // "mobile".
    const QKNetworkConfigAsset asset{"dev",
                                     {item("live", true), item("dev", false, false, ClientPlatform::Desktop),
                                      item("dev", true), item("web", false, true, ClientPlatform::WebGL)}};
    const auto chosen = asset.BuildRuntime();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->apiServerBaseUrl, "R-dev/api/v1/vrellin");
    EXPECT_EQ(chosen->playerPlatform, "mobile");
    // No item is called "none", so the first production item, "live", steps in.
    EXPECT_EQ(QKNetworkConfigAsset({"none", asset.configs}).BuildRuntime()->apiServerRootUrl, "R-live");
    EXPECT_EQ(QKNetworkConfigAsset({"web", asset.configs}).BuildRuntime()->playerPlatform, "webgl");

    engine::LogCapture log;
    // The only item neither has the active name nor is for production, so there is no result and
    // an error is logged.
    EXPECT_FALSE(QKNetworkConfigAsset({"dev", {item("x", false)}}).BuildRuntime());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "QKNetworkConfigAsset: 没有选中有效的网络配置"));
}

TEST(QKNetworkConfig, ReadingItUnsetThrows) {
    QKNetworkConfig::Init(std::nullopt);
    EXPECT_THROW(QKNetworkConfig::CosBaseUrl(), std::logic_error);
}

TEST(RequestBodies, RecordRuleAndFieldOrder) {
    // The cases fit one rule: an upload is blocked when there are fewer than five questions per
    // stage clear. Two clears need 10, so 9 is blocked and 10 is not; with no clears, 0 questions
    // pass.
    for (auto [clears, questions, blocked] :
         {std::tuple{1, 4, true}, {1, 5, false}, {0, 0, false}, {3, 14, true}, {2, 9, true}, {2, 10, false}}) {
        CreateOrUpdatePlayerRequestBody body;
        body.stageClearTotalCount = clears;
        body.questionCount = questions;
        EXPECT_EQ(body.ShouldBlockUpload(), blocked) << clears << " clears, " << questions << " questions";
    }
    EXPECT_EQ(Utils::ToJson(UpdateCreatorInfoRequestBody{"u", "p", "m", "", "", ""}, Utils::JsonStyle::Compact),
              R"({"uid":"u","portrait":"p","mark":"m","userName":"","comment":"","language":""})");
    // A code of 0 does not imply success: the absent success member keeps its default of false.
    const auto envelope = Utils::FromJson<QKApiCommonResponse>(R"({"code":0,"extra":[1]})");
    EXPECT_FALSE(envelope.success);
}

TEST(ResponseEnvelope, APayloadFollowsTheFourMembersAndTheRefusalIsOneSharedFailure) {
    const auto answer = Utils::FromJson<GetPlayerStatsResponse>(
        R"({"success":true,"message":"ok","data":{"questionCount":12,"answerCorrectRate":0.5},"more":1})");
    EXPECT_TRUE(answer.success);
    EXPECT_EQ(answer.message, "ok");
    EXPECT_EQ(answer.data.questionCount, 12);
    EXPECT_FLOAT_EQ(answer.data.answerCorrectRate, 0.5f);
    EXPECT_EQ(
        Utils::ToJson(GetPlayerStatsResponse{}, Utils::JsonStyle::Compact),
        R"({"success":false,"code":0,"result":false,"message":"","data":{"questionCount":0,"answerCorrectRate":0.0}})");

    const auto& refused = QKApiCommonResponse::UploadNotAllowed();
    // The refusal is one shared object, so callers get a reference to the same instance each time.
    EXPECT_EQ(&refused, &QKApiCommonResponse::UploadNotAllowed());
    EXPECT_FALSE(refused.success);
    EXPECT_FALSE(refused.result);
    EXPECT_EQ(refused.message, "Data upload is not allowed for this player");
}

} // namespace
