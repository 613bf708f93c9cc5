/*
 * Gives the word, voice and typing delay for an answer, and records a question as asked. The
 * recording writes to the run's progress and the saved record, then returns what the caller has to
 * show: an opened main keyword and a reward.
 */
#include "puzzle/ZuroQuestions.h"

#include "puzzle/ZuroRun.h"
#include "state/GlobalData.h"
#include "state/UIStrings.h"

std::string AnswerWord(AnswerResult result) {
    switch (result) {
    case AnswerResult::Yes: return UIStrings::是;
    case AnswerResult::No: return UIStrings::否;
    case AnswerResult::Unrelated: return UIStrings::无关;
    case AnswerResult::Why: break;
    }
    return "";
}

std::optional<std::string> AnswerVoice(AnswerResult result, bool isDay) {
    const char* word = nullptr;
    switch (result) {
    case AnswerResult::Yes: word = "yes"; break;
    case AnswerResult::No: word = "no"; break;
    case AnswerResult::Unrelated: word = "unrelated"; break;
    case AnswerResult::Why: return std::nullopt;
    }
    return std::string("Sys/") + (isDay ? "day_" : "night_") + word;
}

std::chrono::duration<float> StatementCharDelay(int length) {
    constexpr float normal = 0.03f;
    constexpr float budget = 0.5f;
    // 16 characters take 0.48 seconds and keep the normal delay; 50 would take 1.5, so each gets
    // 0.01. A length of zero stays under the budget and does not reach the division.
    if (static_cast<float>(length) * normal > budget)
        return std::chrono::duration<float>(budget / static_cast<float>(length));
    return std::chrono::duration<float>(normal);
}

AskedQuestion RecordAskedQuestion(const AskContext& run, StoryKeywordsDB& keywords, int mainKeyword, int subKeyword) {
    // Both indices are checked by at(), which throws before anything has been recorded.
    SubKeywordData& question = keywords.mainKeywords.at(mainKeyword).subKeys.at(subKeyword);
    const int key = QuestionKey(mainKeyword, subKeyword);
    if (!run.nonPersistent)
        ++run.record.KeywordAskCount;
    if (run.builtIn)
        run.record.lastActiveSenario = run.storyId;

    AskedQuestion asked;
    run.progress.MarkAsked(key);
    // A lock that ContainsLock does not find is left unrecorded.
    if (question.unlock && !question.unlock->empty())
        if (auto [found, main] = keywords.ContainsLock(question.unlock); found) {
            run.progress.Open(*question.unlock);
            asked.unlocked = main;
        }
    if (question.good && run.builtIn && run.growth && run.record.goodQuestionRewardManager)
        asked.reward =
            run.growth->HandleGoodQuestionReward(true, run.storyId, key, *run.record.goodQuestionRewardManager);
    return asked;
}
