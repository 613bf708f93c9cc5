/*
 * Checks the two texts the player can look back on: the list of clues found so far and the answers
 * last confirmed. Both are compared whole, tags and line breaks included, so a change of markup
 * shows up here.
 */
#include "PuzzleFixture.h"

#include "puzzle/ZuroNote.h"
#include "state/SheetConfig/StoryConfig.h"

namespace {

class NoteTest : public PuzzleTest {};

TEST_F(NoteTest, ListsAskedGoodQuestionsAndRemarkedYesAnswersInKeywordOrder) {
    EXPECT_EQ(GetGoodString(keywords, *builtInStore), "暂未发现关键线索");
    // The key of the second keyword is marked first, yet its entry comes last below: the list
    // follows the order of the keywords, not the order of asking.
    for (const int key : {QuestionKey(1, 0), QuestionKey(0, 1), QuestionKey(0, 2), QuestionKey(0, 3)})
        builtInStore->MarkAsked(key);
    // 0/1 is a No with a remark and 0/3 a Yes without one: neither is a clue. 0/0 is good but not asked.
    EXPECT_EQ(GetGoodString(keywords, *builtInStore), "有毒\n"
                                                      "<color=#A3E89E>无关</color> <sprite=27>\n"
                                                      "------------------------------------------------\n"
                                                      "坏了\n"
                                                      "<gradient=qk_blue>是</gradient>\n"
                                                      "<size=22>(温度失控)</size>\n");
}

TEST(ZuroAnswerHistory, ShowsTheLastConfirmedChoices) {
    const std::vector<StoryQuestion> questions = {StoryQuestion("谁", std::vector<std::string>{"厨师"}),
                                                  StoryQuestion("何时", std::vector<std::string>{"清晨"})};
    // Two questions but one stored choice: the second question is still listed, with the
    // placeholder as its answer. Without a question list the placeholder is all there is.
    EXPECT_EQ(GetQuestionAnswerHistoryString(&questions, {"厨师"}), "谁\n"
                                                                    "<gradient=qk_blue>厨师</gradient>\n"
                                                                    "------------------------------------------------\n"
                                                                    "何时\n"
                                                                    "<gradient=qk_blue>？？？</gradient>\n");
    EXPECT_EQ(GetQuestionAnswerHistoryString(nullptr, {}), "？？？");
}

} // namespace
