/*
 * Turns game actions into requests to the REST server. A write first passes the consent gate in
 * AllowUpload, then takes its address from QKApiRoutes, gets an agent from QKWebRequest and ends
 * in Send, which reduces the reply to a bool. The two reads, HealthTest and CheckPlayerExists,
 * skip the gate. Bus events enter through free functions that forward to the current client, so
 * Init must have run for them to have an effect. The consent panel is shared state apart from the
 * client and survives Dispose.
 */
#include "net/QKNetwork/QKApiClient.h"

#include "net/QKNetwork/QKApiRoutes.h"
#include "net/QKNetwork/QKNetworkService.h"
#include "net/QKNetwork/QKWebRequest.h"

#include "state/GlobalData.h"
#include "state/UIStrings.h"

#include "core/EventBus/EventBus.h"
#include "engine/Log.h"

#include <algorithm>
#include <memory>

namespace QKNetwork {
namespace {

std::unique_ptr<QKApiClient> instance;
// Stays true after Dispose, so that a later Init makes a new client without registering the
// handlers a second time, which would send each like twice.
bool registered = false;
// Not owned. Null means that the question cannot be asked yet.
IPlayerDataConsentUI* consentUI = nullptr;

// The handlers stay registered for the process and act only while a client exists: the bus may be gone before
// the services when the process ends, so nothing unregisters from it then.
void OnClearZuroStatic(ClearZuroEvent e) {
    if (instance)
        instance->OnClearZuro(std::move(e));
}
void OnPlayerLikeUgcStoryStatic(PlayerLikeUgcStory e) {
    if (instance)
        instance->OnPlayerLikeUgcStory(std::move(e));
}

// A missing envelope and one whose `success` is false give the same answer, so callers cannot tell
// a failed exchange from a refusal.
bool Succeeded(const std::optional<QKApiCommonResponse>& envelope) {
    return envelope && envelope->success;
}

// Takes the agent by value: the coroutine frame then holds a share of it until the reply is in,
// even if the caller has dropped its own.
engine::Task<bool> Send(std::shared_ptr<BaseApiRequestAgent<QKApiCommonResponse>> agent) {
    co_return Succeeded(co_await agent->SubmitThenRelease());
}

} // namespace

void QKApiClient::Init() {
    if (instance)
        return;
    instance = std::make_unique<QKApiClient>();
    if (registered)
        return;
    registered = true;
    EventBus::Global().Register(EventListener<ClearZuroEvent>(&OnClearZuroStatic));
    EventBus::Global().Register(EventListener<PlayerLikeUgcStory>(&OnPlayerLikeUgcStoryStatic));
}

void QKApiClient::Dispose() {
    instance.reset();
}

// Null before Init and after Dispose. The client stays owned here, so a caller must not delete the
// pointer or keep it past Dispose.
QKApiClient* QKApiClient::Instance() {
    return instance.get();
}

// Keeps the bare pointer: the panel must outlive any question in progress, because
// RequestPlayerDataUploadPermission reads it again after its awaits.
void QKApiClient::SetConsentUI(IPlayerDataConsentUI* ui) {
    consentUI = ui;
}

// No loaded record counts as no consent. The record is looked up at each call, so a changed answer
// or a replaced record counts from the next write on.
bool QKApiClient::AllowUpload() {
    const auto* record = GlobalData::Instance();
    return record && record->AllowUploadPlayerData();
}

// The body must equal "ok" exactly; this route answers with plain text, not with the envelope the
// other calls read.
engine::Task<bool> QKApiClient::HealthTest() {
    const auto body = co_await QKWebRequest::GetText(QKApiRoutes::Get().Health.Build({}))->SubmitThenRelease();
    co_return body == "ok";
}

engine::Task<bool> QKApiClient::CreateOrUpdatePlayerInfo(CreateOrUpdatePlayerRequestBody requestBody) {
    // Two gates: the player's consent, then the body's own veto. Either one answers false before a
    // request is built.
    if (!AllowUpload() || requestBody.ShouldBlockUpload())
        co_return false;
    co_return co_await Send(QKWebRequest::ApiPost<QKApiCommonResponse, CreateOrUpdatePlayerRequestBody>(
        QKApiRoutes::Get().Players.Build({}), requestBody));
}

engine::Task<bool> QKApiClient::CreateOrUpdatePlayerInfoWithLogging(CreateOrUpdatePlayerRequestBody requestBody,
                                                                    std::string, bool) {
    // Meant for callers that do not await the result, as OnClearZuro does: an ordinary error ends
    // here as false.
    try {
        co_return co_await CreateOrUpdatePlayerInfo(std::move(requestBody));
    } catch (const engine::Cancelled&) {
        // Cancellation must pass through. This handler has to stand before the general one, which
        // could otherwise swallow it and turn a cancelled task into a plain false.
        throw;
    } catch (const std::exception&) {
    }
    co_return false;
}

// Returns the whole envelope rather than a bool, so the caller can tell no answer (nothing) from
// an answer whose `success` is false.
engine::Task<std::optional<QKApiCommonResponse>> QKApiClient::CheckPlayerExists(std::string uid) {
    auto agent = QKWebRequest::ApiGet<QKApiCommonResponse>(QKApiRoutes::Get().SpecifiedPlayers.Build({uid}));
    // The cache has to be attached before the agent is submitted.
    agent->WithCacheService(CacheServiceAgentFactory::CreateMemoryCacheService());
    co_return co_await agent->SubmitThenRelease();
}

engine::Task<bool> QKApiClient::CreateCreatorIfAbsent(CreateOrUpdatePlayerRequestBody requestBody) {
    if (!AllowUpload())
        co_return false;
    co_return co_await Send(QKWebRequest::ApiPost<QKApiCommonResponse, CreateOrUpdatePlayerRequestBody>(
        QKApiRoutes::Get().Creators.Build({}), requestBody));
}

// Posts to the same address as CreateCreatorIfAbsent; only the type of the body differs.
engine::Task<bool> QKApiClient::UpdateCreatorInfo(UpdateCreatorInfoRequestBody requestBody) {
    if (!AllowUpload())
        co_return false;
    co_return co_await Send(QKWebRequest::ApiPost<QKApiCommonResponse, UpdateCreatorInfoRequestBody>(
        QKApiRoutes::Get().Creators.Build({}), requestBody));
}

engine::Task<bool> QKApiClient::LikeStory(std::string playerUid, std::string storyUid) {
    if (!AllowUpload())
        co_return false;
    // The path names the story and WithPlayerUid names the player who likes it. Story "a/b" gives
    // "ugc/stories/a%2Fb/like" under the API base.
    auto agent = QKWebRequest::ApiPost<QKApiCommonResponse>(QKApiRoutes::Get().LikeStory.Build({storyUid}));
    agent->WithPlayerUid(playerUid);
    co_return co_await Send(agent);
}

engine::Task<bool> QKApiClient::ClearZuroStage(std::string playerUid) {
    if (!AllowUpload())
        co_return false;
    co_return co_await Send(
        QKWebRequest::ApiPost<QKApiCommonResponse>(QKApiRoutes::Get().PlayerClearUgcStage.Build({playerUid})));
}

engine::Task<bool> QKApiClient::UpdatePlayerStats(std::string playerUid, UpdatePlayerStatsRequestBody requestBody) {
    if (!AllowUpload())
        co_return false;
    co_return co_await Send(QKWebRequest::ApiPost<QKApiCommonResponse, UpdatePlayerStatsRequestBody>(
        QKApiRoutes::Get().PlayerStats.Build({playerUid}), requestBody));
}

engine::Task<bool> QKApiClient::ReportPlayer(std::string playerUid, std::string targetPlayerUid) {
    if (!AllowUpload())
        co_return false;
    // The path takes the reported player, the agent the reporting one. Both are plain strings, so
    // the compiler will not notice if they are swapped.
    auto agent = QKWebRequest::ApiPost<QKApiCommonResponse>(QKApiRoutes::Get().ReportPlayer.Build({targetPlayerUid}));
    agent->WithPlayerUid(playerUid);
    co_return co_await Send(agent);
}

engine::Task<bool> QKApiClient::SubmitIssueFeedback(std::string playerUid, SubmitIssueFeedbackRequestBody requestBody) {
    if (!AllowUpload())
        co_return false;
    auto agent = QKWebRequest::ApiPost<QKApiCommonResponse, SubmitIssueFeedbackRequestBody>(
        QKApiRoutes::Get().PlayerFeedback.Build({playerUid}), requestBody);
    // Here the same player stands in the path and on the agent.
    agent->WithPlayerUid(playerUid);
    co_return co_await Send(agent);
}

engine::Task<bool> QKApiClient::RecordStoryWrongAnswers(StoryWrongAnswersRequestBody requestBody) {
    if (!AllowUpload())
        co_return false;
    co_return co_await Send(QKWebRequest::ApiPost<QKApiCommonResponse, StoryWrongAnswersRequestBody>(
        QKApiRoutes::Get().StoryWrongAnswers.Build({}), requestBody));
}

engine::Task<> QKApiClient::RequestPlayerDataUploadPermission(std::string) {
    auto* record = GlobalData::Instance();
    if (!record)
        co_return;
    auto& system = record->GetOrCreateSwitchVariable(GlobalData::SystemSwitchKey, 8, '0');
    // '0' means not answered yet; '1' is no and '2' is yes. Anything but '0' ends the call, which
    // is what keeps the question from being asked twice.
    if (system.GetState(GlobalData::System_UserDataAgreement) != '0')
        co_return;
    // Leaves the state at '0', so a later call can still ask once a panel is set.
    if (!consentUI) {
        engine::Log::Warning("[QKApiClient] the consent question has no panel yet; not asked");
        co_return;
    }
    const bool agreed = co_await consentUI->AskUploadConsent();
    // The popup may have outlived a restored backup: write to the record of now.
    record = GlobalData::Instance();
    record->SetSwitchState(GlobalData::SystemSwitchKey, GlobalData::System_UserDataAgreement, agreed ? '2' : '1');
    if (agreed) {
        // The editor is awaited before the body is built, so the upload carries the profile as the
        // player left it. The upload's result is dropped: the notice follows whether it gave true
        // or false.
        co_await consentUI->EditProfile();
        co_await CreateOrUpdatePlayerInfo(CreateOrUpdatePlayerRequestBody::CreateFromGlobalData());
        co_await consentUI->ShowNotice(UIStrings::工坊返回提示);
    }
    // Reached after a yes and after a no, so a refusal is remembered too.
    GlobalData::Save(false);
}

// The event's content is not used: a clear sends the whole profile as the record holds it now. The
// body is built before the task starts, and consent is checked inside the call.
void QKApiClient::OnClearZuro(ClearZuroEvent) {
    if (!GlobalData::Instance())
        return;
    CreateOrUpdatePlayerInfoWithLogging(CreateOrUpdatePlayerRequestBody::CreateFromGlobalData(), {}, false).Forget();
}

// The event alone is not enough: the story must also be in the record's list of likes. One that is
// not there sends nothing.
void QKApiClient::OnPlayerLikeUgcStory(PlayerLikeUgcStory e) {
    const auto* record = GlobalData::Instance();
    if (!record || !record->UgcLikeRecords)
        return;
    const auto& likes = *record->UgcLikeRecords;
    // The saved player's UID, which the event would read through the same record.
    if (std::find(likes.begin(), likes.end(), e.storyUid) != likes.end())
        LikeStory(record->PlayerInfo.UID.value_or(""), e.storyUid).Forget();
}

} // namespace QKNetwork
