/*
 * Holds the rules of a puzzle run: where its progress is kept, when it starts afresh, whether it
 * is persistent, and which options, music and title it gets. Built-in progress reads and writes
 * the global record and player-made progress the temporary data, and both answer the same calls,
 * so a caller need not know which it has. BeginBuiltInRun has to come before the first question of
 * a new story, as it clears what questions leave in the record.
 */
#include "puzzle/ZuroRun.h"

#include "core/CmdOptParser.h"
#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/TmpData.h"

#include <charconv>

bool IsNonPersistentUgcRun(ZuroRunKind kind, SceneLoadMode mode, const std::optional<std::string>& authorUid,
                           const std::optional<std::string>& playerUid) {
    if (mode == SceneLoadMode::UgcTest)
        return true;
    // A missing or empty author does not match, so two unknown users are not taken for the same
    // person.
    return kind == ZuroRunKind::PlayerMade && authorUid && playerUid && !authorUid->empty() && *authorUid == *playerUid;
}

bool IsDayChapter(const std::optional<std::string>& chapterId) {
    int chapter = 0;
    if (chapterId) {
        const char* first = chapterId->data();
        const char* last = first + chapterId->size();
        // The whole text has to be a number: "3" is a day chapter, while "3a" becomes 0 and is
        // not.
        if (std::from_chars(first, last, chapter).ptr != last)
            chapter = 0;
    }
    return chapter >= 1 && chapter <= 4;
}

namespace {

// Looked up anew at each call, so built-in progress follows the current instance if it is
// replaced.
GlobalData& Record() {
    return *GlobalData::Instance();
}

} // namespace

bool BuiltInProgress::IsAsked(int key) const {
    return Record().KeywordCheckFlag.contains(key);
}
void BuiltInProgress::MarkAsked(int key) {
    Record().KeywordCheckFlag.insert_or_assign(key, true);
}
bool BuiltInProgress::IsOpen(const std::string& lock) const {
    const auto found = Record().dependData.find(lock);
    // Unlike the asked flags, where presence is enough, a lock counts as open only with the value
    // 1.
    return found != Record().dependData.end() && found->second == 1;
}
void BuiltInProgress::Open(const std::string& lock) {
    Record().dependData.insert_or_assign(lock, 1);
}
void BuiltInProgress::ForgetAsked() {
    Record().KeywordCheckFlag.clear();
}
void BuiltInProgress::ForgetOpened() {
    Record().dependData.clear();
}
int& BuiltInProgress::FailedJudgements() {
    return Record().StoryQuestionErrorCount;
}
OrderedMap<int, bool> BuiltInProgress::Asked() const {
    return Record().KeywordCheckFlag;
}

// Creating the object wipes the previous player-made run from the shared data, hint flags
// included.
PlayerMadeProgress::PlayerMadeProgress(TmpData& tmp) : tmp(tmp) {
    tmp.UgcVars.clear();
    tmp.UgcKeywordCheckFlag.clear();
    tmp.UgcHintFlag = 0;
}
bool PlayerMadeProgress::IsAsked(int key) const {
    return tmp.UgcKeywordCheckFlag.contains(key);
}
void PlayerMadeProgress::MarkAsked(int key) {
    tmp.UgcKeywordCheckFlag[key] = true;
}
bool PlayerMadeProgress::IsOpen(const std::string& lock) const {
    const auto found = tmp.UgcVars.find(lock);
    return found != tmp.UgcVars.end() && found->second == 1;
}
void PlayerMadeProgress::Open(const std::string& lock) {
    tmp.UgcVars[lock] = 1;
}
void PlayerMadeProgress::ForgetAsked() {
    tmp.UgcKeywordCheckFlag.clear();
}
void PlayerMadeProgress::ForgetOpened() {
    tmp.UgcVars.clear();
}
OrderedMap<int, bool> PlayerMadeProgress::Asked() const {
    OrderedMap<int, bool> asked;
    for (const auto& [key, value] : tmp.UgcKeywordCheckFlag)
        asked.insert_or_assign(key, value);
    return asked;
}

std::optional<BuiltInPuzzle> FindBuiltInPuzzle(const GlobalDB& db, const std::optional<std::string>& storyId) {
    if (!storyId || !db.StorysFlowData || !db.KeywordsData)
        return std::nullopt;
    // A story found in just one of the two tables is treated as not found.
    BuiltInPuzzle puzzle{db.StorysFlowData->TryGetValue(*storyId), db.KeywordsData->TryGetValue(*storyId)};
    if (!puzzle.flow || !puzzle.keywords)
        return std::nullopt;
    return puzzle;
}

bool BeginBuiltInRun(GlobalData& record, const std::string& storyId) {
    // The story asked about last resumes with its progress kept.
    if (record.lastActiveSenario == storyId)
        return false;
    record.KeywordCheckFlag.clear();
    record.dependData.clear();
    record.StoryQuestionErrorCount = 0;
    // Stays empty until RecordAskedQuestion stores the story, so a run left before its first
    // question starts afresh the next time.
    record.lastActiveSenario = "";
    return true;
}

std::optional<std::string> CheckPlayablePuzzle(const StorysConfigDB& flow) {
    constexpr std::size_t questionCount = 3;
    if (flow.questions.size() != questionCount)
        return "the puzzle has " + std::to_string(flow.questions.size()) + " final questions, not 3";
    for (std::size_t i = 0; i < questionCount; ++i) {
        const auto& answers = flow.questions[i].answers;
        // The first answer is the right one, so it alone has to be filled in.
        if (!answers || answers->empty() || answers->front().empty())
            return "final question " + std::to_string(i + 1) + " has no right answer";
    }
    return std::nullopt;
}

ZuroLoadOptions ReadLoadOptions(const std::string& loadArg) {
    const CmdOptParser parser(loadArg);
    ZuroLoadOptions options;
    options.resetKeyword = parser.TryGetOpt("reset_keyword");
    if (const auto clear = parser.TryGetCmdWithArg("clear")) {
        std::string lowered = *clear;
        for (char& c : lowered)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        // The clear option counts only with the argument "true", in upper or lower case; the other
        // options need just be present.
        options.clear = lowered == "true";
    }
    options.showDepend = parser.TryGetOpt("show_depend");
    options.noUi = parser.TryGetOpt("no_ui");
    options.skipRead = parser.TryGetOpt("skip_read");
    return options;
}

void OpenEveryLock(const StoryKeywordsDB& keywords, ZuroProgress& progress) {
    for (const auto& main : keywords.mainKeywords)
        if (main.depend && !main.depend->empty())
            progress.Open(*main.depend);
}

std::string ChooseZuroBgm(const std::optional<std::string>& extArg, bool isDay, int pick) {
    // A track named in extArg wins over pick; an empty name falls through to the choice below.
    if (extArg)
        if (auto named = CmdOptParser(*extArg).TryGetCmdWithArg("bgm"); named && !named->empty())
            return *named;
    if (pick == 0)
        return isDay ? "谜昼" : "谜夜";
    return isDay ? "经典谜1" : "经典谜2";
}

std::string StoryTitleText(const std::optional<std::string>& chapterId, int place, const std::string& title) {
    if (!chapterId || place < 0)
        return title;
    int chapter = 0;
    const char* first = chapterId->data();
    const char* last = first + chapterId->size();
    if (std::from_chars(first, last, chapter).ptr != last)
        chapter = 0;
    // The remainder keeps the sign of chapter - 1, so chapter 0 shows as 0.
    const int side = (chapter - 1) % 4 + 1;
    // Chapters repeat in groups of four and places count from zero: chapter 6 at place 2 gives
    // "2-3. " before the title.
    return std::to_string(side) + "-" + std::to_string(place + 1) + ". " + title;
}
