#pragma once

#include "state/SheetConfig/StoryConfig.h"

#include <optional>
#include <string>
#include <vector>

class GlobalData;
class InventoryGrowthService;
class ZuroProgress;
struct StoryKeywordsDB;

/// The player's final answers compared with the right ones, which always come first.
struct JudgedAnswers {
    bool clear = true;
    int wrongCount = 0;
    /// The texts of the wrong answers chosen, in question order; an unanswered question adds none.
    std::vector<std::string> wrongAnswers;
};

/// `selection` holds the chosen answer index per final question, -1 for none.
JudgedAnswers JudgeAnswers(const std::vector<StoryQuestion>& questions, const std::vector<int>& selection);

/// The run a judgement is paid in.
struct JudgeContext {
    GlobalData& record;
    ZuroProgress& progress;
    bool builtIn = true;
    bool nonPersistent = false;
    /// A workshop test play: the good questions asked earn nothing at the clear.
    bool workshopTest = false;
    std::string storyId;
    const StoryKeywordsDB* keywords = nullptr;
    InventoryGrowthService* growth = nullptr;
    bool venueDebugMode = false;
};

/// What a judgement changed, for the page to show.
struct JudgementOutcome {
    JudgedAnswers answers;
    /// A failed judgement whose wrong answers go to the statistics.
    bool reportWrongAnswers = false;
    bool firstClear = false;
    /// Raise the clear event: a first clear outside venue-debug mode.
    bool raiseClearEvent = false;
    /// Small pieces granted on a first clear, good questions and all-correct bonus included.
    int smallPieces = 0;
    /// The result line of a clear.
    std::string clearText;
    /// Save with cloud upload: a correct judgement of a persistent run.
    bool save = false;
};

/// Counts and records the judgement after its cost was paid. A failed judgement is not saved. The story in
/// progress is let go only by a clear of that very built-in story, so a player-made puzzle never touches it.
JudgementOutcome ApplyJudgement(const JudgeContext& run, const std::vector<StoryQuestion>& questions,
                                const std::vector<int>& selection);

class ChapterConfig;

/// The achievement a first clear earns: "UGC_PLAY" for a player-made puzzle, "CP1" to "CP8" for the clear that
/// completes chapter 1 to 8, none otherwise.
std::optional<std::string> ClearAchievement(bool playerMade, GlobalData& record, const ChapterConfig* chapters,
                                            const std::string& storyId);

/// Stamina offered for an ad after a clear: the more the visit cost, the more comes back.
int CalculateFinalAdRewardSta(int consumedSta);
