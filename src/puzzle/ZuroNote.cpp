/*
 * Builds two rich-text blocks of the reasoning note as single strings. One walks the keyword tree
 * and keeps the asked questions that count as clues; the other pairs the final questions with the
 * confirmed answers by index. Both put the separator line between entries, not before the first or
 * after the last.
 */
#include "puzzle/ZuroNote.h"

#include "puzzle/ZuroRun.h"
#include "state/SheetConfig/KeywordConfig.h"
#include "state/SheetConfig/StoryConfig.h"
#include "state/UIStrings.h"

#include <fmt/format.h>

namespace {

const std::string separator(48, '-');

std::string NoteAnswer(AnswerResult result) {
    switch (result) {
    case AnswerResult::Yes: return fmt::format("<gradient=qk_blue>{}</gradient>", UIStrings::是);
    case AnswerResult::No: return fmt::format("<gradient=qk_red>{}</gradient>", UIStrings::否);
    default: return fmt::format("<color=#A3E89E>{}</color>", UIStrings::无关);
    }
}

} // namespace

std::string GetGoodString(const StoryKeywordsDB& keywords, const ZuroProgress& progress) {
    std::string note;
    for (std::size_t m = 0; m < keywords.mainKeywords.size(); ++m) {
        const auto& subs = keywords.mainKeywords[m].subKeys;
        for (std::size_t s = 0; s < subs.size(); ++s) {
            const SubKeywordData& sub = subs[s];
            const std::string remark = sub.optionDesc.value_or("");
            // A good question is kept whatever its answer, while a No without the good mark is
            // dropped even when it has a remark.
            const bool clue = sub.good || (sub.answerResult == AnswerResult::Yes && !remark.empty());
            if (!clue || !progress.IsAsked(QuestionKey(static_cast<int>(m), static_cast<int>(s))))
                continue;
            // Testing the text built so far, not the indices, keeps the separator right when
            // earlier questions were skipped.
            if (!note.empty())
                note += separator + "\n";
            note += sub.answerStatement.value_or("") + "\n";
            note += NoteAnswer(sub.answerResult) + (sub.good ? " <sprite=27>" : "") + "\n";
            if (!remark.empty())
                note += fmt::format("<size=22>({})</size>\n", remark);
        }
    }
    return note.empty() ? UIStrings::暂未发现关键线索 : note;
}

std::string GetQuestionAnswerHistoryString(const std::vector<StoryQuestion>* questions,
                                           const std::vector<std::string>& lastConfirmed) {
    if (!questions)
        return UIStrings::未回答问题记录;
    std::string history;
    for (std::size_t i = 0; i < questions->size(); ++i) {
        if (i > 0)
            history += separator + "\n";
        // The confirmed answers may be fewer than the questions or hold empty entries. With three
        // questions and one answer, the second and third show the unanswered text.
        const std::string choice =
            i < lastConfirmed.size() && !lastConfirmed[i].empty() ? lastConfirmed[i] : UIStrings::未回答问题记录;
        history += (*questions)[i].question.value_or("") + "\n";
        history += "<gradient=qk_blue>" + choice + "</gradient>\n";
    }
    return history;
}
