/*
 * Checks that UnplayableReason stays empty only for a puzzle with a story and exactly three
 * questions that have answers.
 */
#include "workshop/UGC/ZuroPreviewText.h"

#include "state/Ugc/PersistentUgcInfo.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<PersistentUgcInfo> WithQuestions(std::size_t count) {
    auto info = std::make_shared<PersistentUgcInfo>();
    for (std::size_t i = 0; i < count; ++i)
        info->storyFlowData->questions.emplace_back("问题", std::vector<std::string>{"对", "错"});
    return info;
}

} // namespace

TEST(DownloadCheck, OnlyAPuzzleWithThreeFinalQuestionsIsHandedToThePuzzleScene) {
    for (auto [questions, playable] : {std::pair{0u, false}, {2u, false}, {3u, true}, {4u, false}})
        EXPECT_EQ(!ZuroPreviewText::UnplayableReason(*WithQuestions(questions)), playable) << questions;

    // The count is right here, so the one question without answers must be the reason.
    auto noAnswer = WithQuestions(3);
    noAnswer->storyFlowData->questions[1].answers->clear();
    EXPECT_TRUE(ZuroPreviewText::UnplayableReason(*noAnswer));

    // Without story data there are no questions to count, and the check must report that instead
    // of reading through null.
    auto noStory = WithQuestions(3);
    noStory->storyFlowData.reset();
    EXPECT_TRUE(ZuroPreviewText::UnplayableReason(*noStory));
}
