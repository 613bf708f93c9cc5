#pragma once

#include "state/InventoryGrowthService.h"
#include "state/SheetConfig/KeywordConfig.h"

#include <chrono>
#include <optional>
#include <string>

class GlobalData;
class ZuroProgress;

/// The answer word: "是", "否", "无关", or nothing for a question that asks why.
std::string AnswerWord(AnswerResult result);

/// The answer's voice under "Sys/", by day or night; none for a question that asks why.
std::optional<std::string> AnswerVoice(AnswerResult result, bool isDay);

/// The delay per character that types a statement of `length` characters in within half a second.
std::chrono::duration<float> StatementCharDelay(int length);

/// Everything a newly asked question changes, besides the stamina its caller has already taken.
struct AskedQuestion {
    /// The main keyword that this answer opened, if any.
    const MainKeywordData* unlocked = nullptr;
    /// The good-question reward of a built-in story; unhandled otherwise.
    InventoryGrowthGoodQuestionRewardResult reward;
};

/// The run a question is asked in.
struct AskContext {
    GlobalData& record;
    ZuroProgress& progress;
    bool builtIn = true;
    bool nonPersistent = false;
    std::string storyId;
    /// Absent in tests that leave rewards out.
    InventoryGrowthService* growth = nullptr;
};

/// Records the question `key` as asked. The lock it opens is recorded in the same step, so a quit or an error
/// before its unlock line is shown cannot leave that keyword hidden for good.
AskedQuestion RecordAskedQuestion(const AskContext& run, StoryKeywordsDB& keywords, int mainKeyword, int subKeyword);
