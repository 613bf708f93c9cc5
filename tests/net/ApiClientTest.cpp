/*
 * Runs the API client against a local test server and checks what reaches it under the player's
 * consent. A test sets the consent cell in the shared GlobalData record, calls the client directly
 * or raises an event, and then reads the outcome from the client's answer or from a freshly
 * fetched table. Events return before their work is done, so Settle comes between raising one and
 * reading a table.
 */
#include "NetTest.h"

#include "net/QKNetwork/QKApiClient.h"
#include "net/QKNetwork/RemoteResources/RemoteResourcesProvider.h"

#include "state/GlobalData.h"

#include "core/EventBus/EventBus.h"

using namespace QKNetwork;
using namespace QKNetwork::RemoteResources;

namespace {

/// Answers the consent question as told and counts what was shown.
class ScriptedConsent : public IPlayerDataConsentUI {
public:
    bool answer = false;
    int asked = 0, edited = 0;
    std::vector<std::string> notices;

    engine::Task<bool> AskUploadConsent() override {
        ++asked;
        co_return answer;
    }
    engine::Task<> EditProfile() override {
        ++edited;
        // The instance is the fixture's own record, so the new name is visible to whatever the
        // client builds from GlobalData afterwards.
        GlobalData::Instance()->PlayerInfo.Name = "改过的名字";
        co_return;
    }
    engine::Task<> ShowNotice(std::string text) override {
        notices.push_back(std::move(text));
        co_return;
    }
};

class ApiClientTest : public NetTest {
protected:
    // The record is installed before the client starts, and the puzzle is written before the
    // server that is to serve it. The client receives a plain pointer to the fixture's consent
    // object.
    void SetUp() override {
        record = std::make_shared<GlobalData>();
        record->PlayerInfo.UID = "p1";
        record->PlayerInfo.Name = "小夜";
        GlobalData::SetInstance(record);
        WritePuzzle("s1", "雪人");
        StartServer();
        QKApiClient::Init();
        QKApiClient::SetConsentUI(&consent);
        provider = std::make_unique<RemoteResourcesProvider>();
        Await(provider->InitializeService());
    }
    void TearDown() override {
        // Takes the pointer back while the consent member still exists.
        QKApiClient::SetConsentUI(nullptr);
        QKApiClient::Dispose();
        GlobalData::SetInstance(nullptr);
    }

    // Writes the saved consent state directly, without asking. As the tests use it, '2' means
    // agreed and '1' refused; '0' and a cell that was never set also block writes.
    void Consent(char cell) {
        record->SetSwitchState(GlobalData::SystemSwitchKey, GlobalData::System_UserDataAgreement, cell);
    }
    QKApiClient& Client() { return *QKApiClient::Instance(); }

    // Fetches a table as the server holds it now. Moving the clock on by 301 s first lets a second
    // call in the same test see a change, as the like test needs when it goes from 0 to 1. The
    // steps add up: two calls put the device clock 602 s ahead.
    template <class TTable>
    std::shared_ptr<const TTable> Board(const char* identifier) {
        deviceClock.Advance(std::chrono::seconds(301));
        auto& agent = *provider->GetTableAgent<TTable>(identifier);
        Await(agent.UpdateResource(false));
        return agent.ResourceHost().Content();
    }
    int Likes(const std::string& story) {
        return Board<UgcStorySortRefTable>("UgcStorySortRefTable")->details.find(story)->second.likes;
    }

    std::shared_ptr<GlobalData> record;
    ScriptedConsent consent;
    std::unique_ptr<RemoteResourcesProvider> provider;
    engine::LogCapture log;
};

TEST_F(ApiClientTest, WithoutConsentNoWriteLeavesTheClient) {
    for (const char cell : {'\0', '0', '1'}) {
        // The first round leaves the cell unset, to cover a player who was never asked.
        if (cell)
            Consent(cell);
        EXPECT_FALSE(Await(Client().LikeStory("p1", "s1"))) << cell;
        EXPECT_FALSE(Await(Client().CreateOrUpdatePlayerInfo(CreateOrUpdatePlayerRequestBody::CreateFromGlobalData())));
        EXPECT_FALSE(Await(Client().RecordStoryWrongAnswers({"1", "zh-CN", {"错"}})));
    }
    EXPECT_EQ(Likes("s1"), 0);
    // The lookup is answered, with "not found", and the health test passes. Both show that the
    // server was reachable, so the refusals above were not network failures.
    EXPECT_FALSE(Await(Client().CheckPlayerExists("p1"))->success);
    EXPECT_TRUE(Await(Client().HealthTest()));
}

TEST_F(ApiClientTest, AFirstClearReachesTheBoard) {
    Consent('2');
    // No profile is uploaded by hand here; the event alone must bring the player onto the board,
    // under the name from SetUp.
    EventBus::Global().Raise(ClearZuroEvent("s1", true));
    Settle();
    const auto board = Board<MobilePlayerLeaderboard>("MobilePlayerLeaderboard");
    ASSERT_EQ(board->stageClearRankIds.size(), 1u);
    EXPECT_EQ(board->details.find("p1")->second.userName, "小夜");
}

TEST_F(ApiClientTest, APlayerWhoAsksTooLittleIsNotListed) {
    Consent('2');
    // With two cleared puzzles, 9 asks are refused and 10 accepted, which fixes the limit for this
    // record from both sides.
    record->UgcClearRecords = std::vector<std::string>{"a", "b"};
    record->KeywordAskCount = 9;
    EXPECT_FALSE(Await(Client().CreateOrUpdatePlayerInfo(CreateOrUpdatePlayerRequestBody::CreateFromGlobalData())));
    record->KeywordAskCount = 10;
    EXPECT_TRUE(Await(Client().CreateOrUpdatePlayerInfo(CreateOrUpdatePlayerRequestBody::CreateFromGlobalData())));
}

TEST_F(ApiClientTest, ALikeOfALikedStoryIsCountedOnce) {
    Consent('2');
    // The record holds no like for the story yet, so the event by itself must not count.
    EventBus::Global().Raise(PlayerLikeUgcStory("s1"));
    Settle();
    EXPECT_EQ(Likes("s1"), 0);

    record->AddUgcLikeRecord("s1");
    // Raised twice on purpose: two events for one recorded like must still give a count of 1.
    EventBus::Global().Raise(PlayerLikeUgcStory("s1"));
    EventBus::Global().Raise(PlayerLikeUgcStory("s1"));
    Settle();
    EXPECT_EQ(Likes("s1"), 1);
}

TEST_F(ApiClientTest, AFailedExchangeIsFalseAndAMissingConfigurationFailsTheTask) {
    Consent('2');
    StopServer();
    Configure(RefusedRoot());
    EXPECT_FALSE(Await(Client().ReportPlayer("p1", "p2")));

    // Without a configuration the plain call throws through Await, while the variant with logging
    // turns the same condition into false.
    QKNetworkConfig::Init(std::nullopt);
    EXPECT_THROW(Await(Client().ClearZuroStage("p1")), std::logic_error);
    EXPECT_FALSE(Await(Client().CreateOrUpdatePlayerInfoWithLogging(CreateOrUpdatePlayerRequestBody{}, "s1", true)));
}

TEST_F(ApiClientTest, ARefusalIsFinalAndSaved) {
    consent.answer = false;
    Await(Client().RequestPlayerDataUploadPermission("p1"));
    EXPECT_EQ(record->GetSwitchState(GlobalData::SystemSwitchKey, 0), '1');
    EXPECT_EQ(consent.edited, 0);
    EXPECT_TRUE(consent.notices.empty());

    // The answer would now be yes, but the saved '1' must stop the question from being put again,
    // so asked stays at 1.
    consent.answer = true;
    Await(Client().RequestPlayerDataUploadPermission("p1"));
    EXPECT_EQ(consent.asked, 1);
    EXPECT_FALSE(Await(Client().CheckPlayerExists("p1"))->success);
}

TEST_F(ApiClientTest, AgreeingSendsTheEditedProfileThenShowsTheWayBack) {
    consent.answer = true;
    Await(Client().RequestPlayerDataUploadPermission("p1"));
    EXPECT_EQ(record->GetSwitchState(GlobalData::SystemSwitchKey, 0), '2');
    EXPECT_EQ(consent.edited, 1);
    ASSERT_EQ(consent.notices.size(), 1u);
    EXPECT_NE(consent.notices[0].find("选项"), std::string::npos);
    const auto board = Board<MobilePlayerLeaderboard>("MobilePlayerLeaderboard");
    // The edited name on the board shows that the upload was built after EditProfile had finished,
    // not from the record as it was before.
    EXPECT_EQ(board->details.find("p1")->second.userName, "改过的名字");
}

TEST_F(ApiClientTest, APlayerLookupIsRememberedOnlyWhenItWasAnswered) {
    Consent('2');
    ASSERT_TRUE(Await(Client().CreateOrUpdatePlayerInfo(CreateOrUpdatePlayerRequestBody::CreateFromGlobalData())));
    EXPECT_TRUE(Await(Client().CheckPlayerExists("p1"))->success);
    StopServer();
    // The server is down, so this answer can only come from the lookup remembered a moment ago.
    EXPECT_TRUE(Await(Client().CheckPlayerExists("p1"))->success);
    Configure(RefusedRoot());
    // A failed exchange gives an empty result, unlike an answered "not found", which is an object
    // whose success is false.
    EXPECT_FALSE(Await(Client().CheckPlayerExists("p2")));
}

} // namespace
