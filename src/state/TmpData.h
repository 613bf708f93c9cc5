#pragma once

#include "state/Dates.h"
#include "state/SceneLoadMode.h"

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class PersistentUgcInfo;
namespace engine {
struct Sprite;
}

/// The player-made puzzle handed to the puzzle scene, valid from `Setup` until `Dispose`.
class UgcDataToPlay {
public:
    bool IsValid = false;
    std::shared_ptr<PersistentUgcInfo> Content;
    /// The scene that handed the puzzle over, and to which the puzzle returns.
    SceneLoadMode DataSourceScene = SceneLoadMode::None;
    /// The puzzle's own story and truth pictures, as the hand-over cut them; null for the default pictures.
    std::shared_ptr<const engine::Sprite> BackgroundSprite;
    std::shared_ptr<const engine::Sprite> TruthSprite;

    /// Releases the previous puzzle first, and remembers `storyUid` as the puzzle played last.
    void Setup(const std::string& storyUid, std::shared_ptr<PersistentUgcInfo> content, SceneLoadMode dataSourceScene,
               std::shared_ptr<const engine::Sprite> backgroundSprite = nullptr,
               std::shared_ptr<const engine::Sprite> truthSprite = nullptr);
    /// Lets go of the puzzle and its pictures.
    void Dispose();
};

/// A player chosen on a ranking list for a report.
struct PlayerToReport {
    std::string playerUid;
    std::string playerName;
};

/// What lives only while the game runs: made anew at every process start and never saved.
class TmpData {
public:
    static TmpData& Instance();
    /// Replaces the instance with a new one.
    static void Reset();

    static constexpr float InterstitialAdCooldownSeconds = 360;
    static constexpr float InterstitialAdRewardWatchedCooldownSeconds = 600;

    int AACode = -1;
    bool scriptRunning = false;
    /// Locale forced by the boot object, read once by the locale service.
    std::optional<std::string> LanguageOverride;
    bool debugMode = false;
    /// Exhibition mode: stamina is never short, ad offers pay without an ad, a first clear records nothing.
    bool VenueDebugMode = false;
    UgcDataToPlay ugcDataToPlay;
    std::optional<PlayerToReport> playerToReport;
    bool ScriptEndSignal = false;
    std::set<std::string> reportedPlayers;
    bool HasSentIssueFeedbackThisSession = false;
    std::optional<std::string> LastActiveUgcKey;
    std::optional<std::string> LastActiveUgcMode;
    SceneLoadMode LastActiveUgcSceneMode = SceneLoadMode::None;
    std::optional<std::string> PathTruthSelectionCache;
    std::map<std::string, int> UgcVars;
    std::map<int, bool> UgcKeywordCheckFlag;
    int UgcHintFlag = 0;
    std::map<std::string, bool> GoodQuestionRewardClaimed;
    /// Real seconds since start-up.
    float LastInterstitialAdTime = -std::numeric_limits<float>::infinity();
    bool HasWatchedRewardAdThisSession = false;
    int InterstitialAdStageClearCount = 0;
    engine::DateTime LastNetDateTime;
    std::optional<std::vector<std::string>> ScriptReturn;
    bool hadClickedDayCharacter = false;
    bool hadClickedNightCharacter = false;
    /// The download folder of listed puzzles; nothing sets it.
    std::optional<std::string> downloadUgcPath;
    /// The reward pack was bought in this run of the game.
    bool RewardPackPurchased = false;

    /// True once per story and question in a run of the game; false for a missing story id.
    bool TryAddGoodQuestionRewardClaim(const std::optional<std::string>& storyId, int questionId);
};
