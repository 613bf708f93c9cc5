#pragma once

#include "core/OrderedMap.h"
#include "core/PropValue.h"
#include "state/DailyRewards.h"
#include "state/Dates.h"
#include "state/GoodQuestionRewardManager.h"
#include "state/LiveTokenManager.h"
#include "state/PlatformGateway.h"
#include "state/SwitchVariable.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class GlobalDB;

/// The value under `key`, or null. The pointer lasts until the map grows.
template <class Map, class Key>
auto* FindIn(Map& map, const Key& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}
struct StoryKeywordsDB;

/// Progress of one built-in story.
struct StoryInfo {
    /// Not saved: set by the new game, null in a loaded record.
    std::optional<std::string> ID;
    bool clear = false;
    /// 1 locked, 0 opened by its unlock animation, -1 never locked.
    int locked = -1;
    /// Bits of the hints already unlocked.
    int hintShown = 0;
    /// Good questions already counted for small pieces, at most 8.
    int good = 0;
};

struct ChpaterInfo {
    bool Unlocked = false;
};

/// The player's public profile. The statistics are derived from the current record and never saved.
struct PlayerInfo {
    std::optional<std::string> Name;
    std::optional<std::string> Portriat = "101";
    std::optional<std::string> Mark = "201";
    std::optional<std::string> UID;
    bool SourceOriginal = false;
    std::optional<std::string> Comment = "";

    PlayerInfo();
    int QuestionCount() const;
    float AnswerCorrectRate() const;
    int StageClearTotalCount() const;
};

/// Clears and rates for the screens and the ranking.
struct StoryPlayStates {
    int dayStoryClearCount = 0;
    int nightStoryClearCount = 0;
    float judgeRate = 0;
    float clearRate = 0;
};

/// The player's saved progress: one record per installation. Everything runs on the main thread, and screens
/// read `Instance` anew each time, since a restored backup replaces it.
class GlobalData {
public:
    static constexpr const char* RedDotSwitchKey = "red_dot";
    static constexpr int RedDot_Collection = 0;
    static constexpr int RedDot_Pymon = 1;
    static constexpr int RedDot_Workshop = 2;
    static constexpr int RedDot_Community = 3;
    static constexpr int RedDot_DayNightChange = 4;
    static constexpr int RedDot_Promotion = 5;
    static constexpr const char* SystemSwitchKey = "system";
    static constexpr int System_UserDataAgreement = 0;
    static constexpr int System_WorkshopEnable = 1;
    static constexpr int System_CtrlHint = 2;
    static constexpr int System_UserTermAgreement = 3;
    static constexpr int System_PwdUnlocked = 4;
    static constexpr int System_FirstWorkshopPublishFaqShown = 5;
    static constexpr int System_QuickStart = 6;
    static constexpr int System_GoodNoteGuide = 7;
    static constexpr int System_RatingGuide = 8;
    static constexpr int MAX_GAME_TOKEN_COUNT = 999;
    /// The saved form of stamina and pieces is the value minus these; they must never change.
    static constexpr int StamMask = 0x5EED1234;
    static constexpr int PieceMask = 0x2C6A9E17;

    GlobalData() = default;
    GlobalData(const GlobalData&) = delete;
    GlobalData& operator=(const GlobalData&) = delete;

    /// The one record, or null before the engine has loaded its global state.
    static GlobalData* Instance();
    static std::shared_ptr<GlobalData> SharedInstance();
    static void SetInstance(std::shared_ptr<GlobalData> record);

    // --- Saved fields, in their saved order.
    std::optional<std::string> uid;
    bool gameStarted = false;
    std::optional<std::string> lastActiveUgcKey;
    std::optional<std::string> lastActiveSenario;
    OrderedMap<std::string, ChpaterInfo> chapterInfos;
    OrderedMap<std::string, StoryInfo> storyInfos;
    /// Asked questions of the story in progress: main position × 100 + sub position.
    OrderedMap<int, bool> KeywordCheckFlag;
    OrderedMap<std::string, int> CGFlag;
    OrderedMap<std::string, int> HintShown;
    OrderedMap<std::string, SwitchVariable> SwitchVariables;
    bool UserCheat = false;
    bool isDay = true;
    bool hasNewItemHint = false;
    bool hasPymonHint = false;
    float GamePlayTime = 0;
    std::optional<std::vector<std::string>> UnlockedAchievementIds = std::vector<std::string>{};
    std::unique_ptr<GoodQuestionRewardManager> goodQuestionRewardManager;
    int StoryQuestionErrorCount = 0;
    OrderedMap<std::string, int> dependData;
    /// A record made by the constructor holds the stored number 0 in both.
    IntPropValue stam{StamMask, StamMask};
    std::unique_ptr<LiveTokenManager> liveStamMgr;
    IntPropValue piece{PieceMask, PieceMask};
    int gameTokenInverted = MAX_GAME_TOKEN_COUNT - 5;
    int KeywordAskCount = 0;
    int JudgeSuccessCount = 0;
    int JudgeCount = 0;
    ::PlayerInfo PlayerInfo;
    std::optional<std::vector<std::string>> UgcClearRecords = std::vector<std::string>{};
    std::optional<std::vector<std::string>> UgcLikeRecords = std::vector<std::string>{};
    int AgeRange = -1;
    int DailyAdCount = 0;
    int DailyPieceToStaExchangeCount = 0;
    int DailyHintUsePieceCount = 0;
    std::unique_ptr<DailyAdRewardState> dailyAdRewardState = std::make_unique<DailyAdRewardState>();
    std::unique_ptr<DailyRewardClaimTokens> dailyRewardClaimTokens;
    std::string localDailyBusinessDayKey;
    std::string trustedStaminaBusinessDayKey;
    engine::DateTime TrustedUtcTime;
    engine::DateTime TrustedSyncLocalUtcTime;

    // --- Plain accessors.
    int TotalSta() const { return stam.Value(); }
    int GameToken() const { return MAX_GAME_TOKEN_COUNT - gameTokenInverted; }
    bool AllowUploadPlayerData() const;
    /// The story scripts' variable "g_game_cleared": the game has been played to its end.
    bool Clear() const;
    bool UserTermAgreement();
    SwitchVariable* GetSwitch(const std::string& key) { return FindIn(SwitchVariables, key); }
    /// '0' for a switch that does not exist; nothing is created.
    char GetSwitchState(const std::string& key, int offset);
    void SetSwitchState(const std::string& key, int offset, char value);
    void ClearSwitchState(const std::string& key);
    void AddSwitchIfNull(const std::string& key, int initialLength, char initialValue);
    SwitchVariable& GetOrCreateSwitchVariable(const std::string& key, int initialLength, char initialValue);

    // --- Saving (the platform's global save provider, asked at each call).
    /// Answers `Cancelled` while saves are held.
    static engine::Task<GlobalSaveOperationResult> SaveAsync(bool cloudUpload);
    /// Starts a save without waiting; a failure is only logged by the provider.
    static void Save(bool cloudUpload) { SaveAsync(cloudUpload).Forget(); }
    static engine::Task<GlobalSaveOperationResult> Load(bool cloudDownload);
    static engine::Task<GlobalSaveOperationResult> SaveGlobalBakAsync();
    static void SaveGlobalBak() { SaveGlobalBakAsync().Forget(); }
    /// Restores the backup slot; `Instance` is then a new record on which the set-up has run.
    static engine::Task<GlobalSaveOperationResult> LoadGlobalBakAsync();

    /// Holds back every save while it lives, for checks that change the record only to look at it.
    class SaveHold {
    public:
        SaveHold() { ++savesHeld; }
        ~SaveHold() { --savesHeld; }
        SaveHold(const SaveHold&) = delete;
        SaveHold& operator=(const SaveHold&) = delete;
    };
    static bool SavesHeld() { return savesHeld > 0; }

    // --- Stamina.
    /// Spends `amount` when there is enough; nothing to spend answers true.
    bool TryConsumeSta(int amount);

    // --- Daily refresh and daily rewards.
    /// Both refreshes; starts a local save and answers true when either changed something.
    bool ApplyDailyRefreshIfNeeded();
    bool IsTrustedStaminaRefreshPending() const;
    void SaveTrustedTimeState(const PlatformTimeManager& timeManager);
    bool TryConsumePieceToStaExchange();
    int GetRemainingPieceToStaExchangeCount() const;
    bool TryConsumePieceToUnlockHint();
    int GetRemainingHintUsePieceCount() const;
    bool TryConsumeDailyFirstHintFree();
    void RecordRewardAdWatchWithDailyFirstBonus();
    void RecordRewardAdWatch();
    bool TryClaimDailyAdReward(DailyAdRewardResult& reward);
    void ApplyDailyAdReward(const DailyAdRewardResult& reward);
    static int RollDailyAdReward(int minAmount, int maxAmount, float minChance, float lowChance, float midChance);
    static int RollDailyAdRewardSmallPiece();

    // --- Story, chapter and switch progress.
    bool SetStoryClear(const std::string& id);
    bool SetUgcClear(const std::string& id);
    bool AddUgcLikeRecord(const std::string& id) { return addUnique(UgcLikeRecords, id); }
    bool AddAchievement(const std::string& id) { return addUnique(UnlockedAchievementIds, id); }
    bool HasAchievement(const std::string& id) const;
    std::vector<std::string> GetUnlockedAchievements() const {
        return UnlockedAchievementIds.value_or(std::vector<std::string>{});
    }
    /// (cleared, total) of the chapter's stories.
    std::pair<int, int> GetChapterClearCount(const std::string& chapterId);
    int GetStoryClearNumber(const std::string& chapterId) { return GetChapterClearCount(chapterId).first; }
    bool CheckChapterClear(const std::string& key);
    /// Opens chapters, story switches and red dots by the clears; answers the stories cleared in all.
    int UpdateChapterProgress();
    StoryPlayStates GetStoryPlayStatesAndRefresh();
    void SyncUnlockableState();
    void SetActiveRedDot(int offset, bool active);
    bool GetActiveRedDot(int offset);
    void ResetDayStory();
    void ResetNightStory();
    void ResetAllStory();
    void ResetViewedStory(bool force);
    void ResetChapterStoriesClearNumber(const std::string& chapterId);

    // --- New game and set-up.
    void CheckNewGame();
    void Setup();
    void InitializePlatformNewGameData();
    void SetupPlatformLiveStamina();
    void SetupPlatformData();

    /// Adds or removes pieces and notifies the piece listeners once, changed or not.
    void AddPiecesAndNotify(int pieces);

    friend void to_json(nlohmann::ordered_json& json, const GlobalData& record);
    /// Fills a record made by the constructor: missing keys keep its values.
    friend void from_json(const nlohmann::ordered_json& json, GlobalData& record);

private:
    static inline int savesHeld = 0;
    static bool addUnique(std::optional<std::vector<std::string>>& list, const std::string& id);
    bool applyLocalDailyRefresh(PlatformTimeManager* clock);
    bool applyTrustedDailyRefresh(PlatformTimeManager* clock);
    int stageClearRefund() const;
    void unlockChapter(const std::string& id);
};

/// Sets the inventory item's detail cells in its switch: `UnlockItem` makes locked cells available ('1' for a
/// detail that costs tokens, '2' for a free one), `UnlockItem2` makes the covered cells owned. "id_n" covers only
/// the first n details. Both rebuild the growth stats.
namespace ItemUnlocks {
void UnlockItem(GlobalData& record, const std::string& itemId);
void UnlockItem2(GlobalData& record, const std::string& itemId);
} // namespace ItemUnlocks
