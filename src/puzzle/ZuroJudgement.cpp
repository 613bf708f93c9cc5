/*
 * Judges the final answers and applies the result to the run and the saved record. ApplyJudgement
 * compares the answers through JudgeAnswers, then either counts a failure or records the clear and
 * works out its reward. ClearAchievement and CalculateFinalAdRewardSta are separate steps for what
 * follows a clear.
 */
#include "puzzle/ZuroJudgement.h"

#include "puzzle/ZuroRun.h"
#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/InventoryGrowthService.h"
#include "state/SheetConfig/ChapterConfig.h"
#include "state/UIStrings.h"

#include <algorithm>
#include <cmath>
#include <utility>

// Index 0 is the right answer, and anything else counts as wrong. For the selection 0, 2, -1,
// where the second question has three answers, wrongCount is 2 but only one text is collected,
// since -1 has none. An index beyond the questions or answers is also wrong without a text.
JudgedAnswers JudgeAnswers(const std::vector<StoryQuestion>& questions, const std::vector<int>& selection) {
    JudgedAnswers judged;
    for (std::size_t i = 0; i < selection.size(); ++i) {
        const int chosen = selection[i];
        if (chosen == 0)
            continue;
        judged.clear = false;
        ++judged.wrongCount;
        if (chosen < 0 || i >= questions.size() || !questions[i].answers)
            continue;
        if (const auto& answers = *questions[i].answers; static_cast<std::size_t>(chosen) < answers.size())
            judged.wrongAnswers.push_back(answers[static_cast<std::size_t>(chosen)]);
    }
    return judged;
}

namespace {

/// A player-made puzzle's refund counts the failures of its own run, not the saved ones of the built-in story.
bool SetUgcClearWithOwnFailures(GlobalData& record, const std::string& id, int failures) {
    // SetUgcClear runs while the record holds this run's failures; the built-in story's count is
    // put back right after.
    const int saved = std::exchange(record.StoryQuestionErrorCount, failures);
    const bool first = record.SetUgcClear(id);
    record.StoryQuestionErrorCount = saved;
    return first;
}

} // namespace

JudgementOutcome ApplyJudgement(const JudgeContext& run, const std::vector<StoryQuestion>& questions,
                                const std::vector<int>& selection) {
    JudgementOutcome outcome;
    outcome.answers = JudgeAnswers(questions, selection);
    // A reference into the progress, so the increment below lasts into the next judgement.
    int& failures = run.progress.FailedJudgements();
    if (!run.nonPersistent)
        ++run.record.JudgeCount;

    if (!outcome.answers.clear) {
        const StoryInfo* story = run.builtIn ? FindIn(run.record.storyInfos, run.storyId) : nullptr;
        // Tested before the increment, so only the first failed judgement of a story not yet
        // cleared is reported.
        outcome.reportWrongAnswers = story && !story->clear && failures == 0 && !outcome.answers.wrongAnswers.empty();
        ++failures;
        return outcome;
    }

    outcome.clearText = UIStrings::完全正确;
    // A non-persistent run gets the plain result line and leaves the record's clears and rewards
    // alone.
    if (run.nonPersistent)
        return outcome;
    ++run.record.JudgeSuccessCount;
    outcome.firstClear = run.builtIn ? run.record.SetStoryClear(run.storyId)
                                     : SetUgcClearWithOwnFailures(run.record, run.storyId, failures);
    if (outcome.firstClear) {
        outcome.raiseClearEvent = !run.venueDebugMode;
        if (run.growth) {
            int small =
                run.growth->GetCurrentStageClearSmallPieceBonus(InventoryGrowthService::BaseStageClearSmallPieceReward);
            if (!run.builtIn && !run.workshopTest) {
                const OrderedMap<int, bool> asked = run.progress.Asked();
                small += run.growth->CountAskedGoodQuestions(run.keywords, &asked);
            }
            // The all-correct bonus depends on the failures before this clear and adds one piece
            // on top of the small ones.
            const bool allCorrect = run.growth->ShouldGrantStageAllCorrectBonus(true, failures);
            outcome.clearText = run.growth->GetStageClearSuccessDesc(small, failures, allCorrect ? 1 : 0);
            outcome.smallPieces = small + (allCorrect ? 1 : 0);
        }
    }
    // Runs for repeated clears too, not just the first.
    if (run.builtIn)
        run.record.lastActiveSenario = "";
    outcome.save = true;
    return outcome;
}

std::optional<std::string> ClearAchievement(bool playerMade, GlobalData& record, const ChapterConfig* chapters,
                                            const std::string& storyId) {
    if (playerMade)
        return "UGC_PLAY";
    if (!chapters)
        return std::nullopt;
    const auto chapterId = chapters->GetChapterAndInd(storyId).first;
    // Only the one-character ids 1 to 8 have an achievement.
    if (!chapterId || chapterId->size() != 1 || (*chapterId)[0] < '1' || (*chapterId)[0] > '8')
        return std::nullopt;
    // The counts come from the record, so the clear has to be recorded before this is called.
    const auto [cleared, total] = record.GetChapterClearCount(*chapterId);
    if (cleared < total)
        return std::nullopt;
    return "CP" + *chapterId;
}

int CalculateFinalAdRewardSta(int consumedSta) {
    const int spent = consumedSta - GlobalDB::QuestionCost;
    if (spent <= 16)
        return GlobalDB::FinalAdRewardMinSta;
    if (spent <= 20)
        return spent;
    // Above 20, each started step adds one until the maximum caps it. Up to 16 spent gives the
    // minimum, and 17 to 20 gives back the amount itself, so 18 returns 18.
    const float steps =
        std::ceil(static_cast<float>(spent - 20) / static_cast<float>(GlobalDB::FinalAdRewardExtraCostStep));
    return std::min(GlobalDB::FinalAdRewardMaxSta, 20 + static_cast<int>(steps));
}
