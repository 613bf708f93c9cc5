#pragma once

#include "net/QKNetwork/Models/ApiModels.h"

#include "core/EventBus/Events/GameEvents.h"
#include "engine/async/Task.h"

#include <optional>
#include <string>

namespace QKNetwork {

/// The screens of the question whether the player's data may go to the server. The workshop's panels fill it;
/// until they are registered the question is not asked.
class IPlayerDataConsentUI {
public:
    virtual ~IPlayerDataConsentUI() = default;
    /// The agreement popup; true only for its Yes button.
    virtual engine::Task<bool> AskUploadConsent() = 0;
    /// The profile editor, filled from the saved profile; ends when the player closes it.
    virtual engine::Task<> EditProfile() = 0;
    /// A notice with no title; ends when the player closes it.
    virtual engine::Task<> ShowNotice(std::string text) = 0;
};

/// The game's one client of its REST server. Every write waits for the player's consent: without it nothing is
/// sent and the answer is false. Answers are the envelope's `success`; a failed exchange is false.
class QKApiClient {
public:
    /// Makes the client, which hears first clears and likes from then on; a second call does nothing.
    static void Init();
    /// Forgets the client: the events reach nothing until the next `Init`.
    static void Dispose();
    static QKApiClient* Instance();
    static void SetConsentUI(IPlayerDataConsentUI* ui);

    engine::Task<bool> HealthTest();
    engine::Task<bool> CreateOrUpdatePlayerInfo(CreateOrUpdatePlayerRequestBody requestBody);
    /// As above, but any error answers false.
    engine::Task<bool> CreateOrUpdatePlayerInfoWithLogging(CreateOrUpdatePlayerRequestBody requestBody,
                                                           std::string storyId, bool isUgc);
    /// Through the memory cache: a repeat within its lifetime sends nothing.
    engine::Task<std::optional<QKApiCommonResponse>> CheckPlayerExists(std::string uid);
    engine::Task<bool> CreateCreatorIfAbsent(CreateOrUpdatePlayerRequestBody requestBody);
    engine::Task<bool> UpdateCreatorInfo(UpdateCreatorInfoRequestBody requestBody);
    engine::Task<bool> LikeStory(std::string playerUid, std::string storyUid);
    engine::Task<bool> ClearZuroStage(std::string playerUid);
    engine::Task<bool> UpdatePlayerStats(std::string playerUid, UpdatePlayerStatsRequestBody requestBody);
    /// Posts to the report address of `targetPlayerUid` in the name of `playerUid`.
    engine::Task<bool> ReportPlayer(std::string playerUid, std::string targetPlayerUid);
    engine::Task<bool> SubmitIssueFeedback(std::string playerUid, SubmitIssueFeedbackRequestBody requestBody);
    engine::Task<bool> RecordStoryWrongAnswers(StoryWrongAnswersRequestBody requestBody);

    /// Asks once: a player who has answered, either way, is not asked again. Saves the progress record locally.
    engine::Task<> RequestPlayerDataUploadPermission(std::string playerUid);

    void OnClearZuro(ClearZuroEvent e);
    void OnPlayerLikeUgcStory(PlayerLikeUgcStory e);

private:
    static bool AllowUpload();
};

} // namespace QKNetwork
