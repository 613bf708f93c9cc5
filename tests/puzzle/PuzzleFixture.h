#pragma once

#include "puzzle/ZuroRun.h"
#include "state/SheetConfig/KeywordConfig.h"
#include "state/StateFixture.h"

/// A new game on the state fixture, with a small keyword set for story "1":
///   面包 (open): 0 Yes, good, remark · 1 No, remark · 2 Unrelated, good · 3 Yes, opens "oven" · 4 Why
///   烤箱 (locked by "oven"): 0 Yes, remark
class PuzzleTest : public StateTest {
protected:
    static SubKeywordData Sub(const char* statement, AnswerResult answer, bool good = false, const char* remark = "",
                              const char* unlock = "") {
        SubKeywordData sub;
        sub.subKey = statement;
        sub.answerStatement = statement;
        sub.answerResult = answer;
        sub.good = good;
        sub.optionDesc = remark;
        sub.unlock = unlock;
        return sub;
    }
    static StoryKeywordsDB Keywords() {
        StoryKeywordsDB keywords;
        keywords.id = "1";
        MainKeywordData bread;
        bread.mainKey = "面包";
        bread.depend = "";
        bread.subKeys = {Sub("焦了", AnswerResult::Yes, true, "烤了很久"),
                         Sub("是买的", AnswerResult::No, false, "自己做的"), Sub("有毒", AnswerResult::Unrelated, true),
                         Sub("在烤箱里", AnswerResult::Yes, false, "", "oven"), Sub("为什么", AnswerResult::Why)};
        MainKeywordData oven;
        oven.mainKey = "烤箱";
        oven.depend = "oven";
        oven.subKeys = {Sub("坏了", AnswerResult::Yes, false, "温度失控")};
        keywords.mainKeywords = {bread, oven};
        return keywords;
    }

    void SetUp() override {
        StateTest::SetUp();
        builtInStore.emplace();
        playerMadeStore.emplace(TmpData::Instance());
    }

    StoryKeywordsDB keywords = Keywords();
    /// Both stores, made once the record exists.
    std::optional<BuiltInProgress> builtInStore;
    std::optional<PlayerMadeProgress> playerMadeStore;
};
