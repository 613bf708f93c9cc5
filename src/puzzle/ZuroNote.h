#pragma once

#include <string>
#include <vector>

class ZuroProgress;
struct StoryKeywordsDB;
struct StoryQuestion;

/// The reasoning note's clues: every asked question that is good, or answered Yes with a remark, in keyword order.
std::string GetGoodString(const StoryKeywordsDB& keywords, const ZuroProgress& progress);

/// The final questions with the answers confirmed last, "？？？" for one not answered yet.
std::string GetQuestionAnswerHistoryString(const std::vector<StoryQuestion>* questions,
                                           const std::vector<std::string>& lastConfirmed);
