#pragma once

#include "core/OrderedMap.h"
#include "state/SceneLoadMode.h"

#include <map>
#include <optional>
#include <string>

class GlobalData;
class GlobalDB;
class TmpData;
struct StorysConfigDB;
struct StoryKeywordsDB;

/// The pages of the puzzle scene, in the order the scene announces them.
enum class ZuroScenePage { Story = 0, Question = 1, Keyword = 2, Final = 3 };

/// A built-in story plays against the saved record; a player-made puzzle against what lives only while the game runs.
enum class ZuroRunKind { BuiltIn, PlayerMade };

/// A question: main keyword position × 100 + sub keyword position, both from 0.
constexpr int QuestionKey(int mainKeyword, int subKeyword) {
    return mainKeyword * 100 + subKeyword;
}

/// A workshop test play, or a play of the player's own puzzle: nothing is paid, counted or rewarded. Empty or
/// missing uids never match.
bool IsNonPersistentUgcRun(ZuroRunKind kind, SceneLoadMode mode, const std::optional<std::string>& authorUid,
                           const std::optional<std::string>& playerUid);

/// Chapters "1" to "4" are played by day; every other chapter, and a story in none, by night.
bool IsDayChapter(const std::optional<std::string>& chapterId);

/// The asked questions, open locks and failed judgements of one run, wherever the run keeps them.
class ZuroProgress {
public:
    virtual ~ZuroProgress() = default;

    virtual bool IsAsked(int key) const = 0;
    virtual void MarkAsked(int key) = 0;
    virtual bool IsOpen(const std::string& lock) const = 0;
    virtual void Open(const std::string& lock) = 0;
    virtual void ForgetAsked() = 0;
    virtual void ForgetOpened() = 0;
    /// Failed judgements of this puzzle's run.
    virtual int& FailedJudgements() = 0;
    /// The asked questions in the form the reward rules read.
    virtual OrderedMap<int, bool> Asked() const = 0;
};

/// A built-in story's progress in the saved record, kept while the story stays the one in progress. It reads the
/// record anew each time, since restoring a backup replaces it.
class BuiltInProgress final : public ZuroProgress {
public:
    bool IsAsked(int key) const override;
    void MarkAsked(int key) override;
    bool IsOpen(const std::string& lock) const override;
    void Open(const std::string& lock) override;
    void ForgetAsked() override;
    void ForgetOpened() override;
    int& FailedJudgements() override;
    OrderedMap<int, bool> Asked() const override;
};

/// A player-made puzzle's progress, which starts empty each time and is never saved. Its failed judgements are
/// counted apart, so that they never reach the built-in story left unfinished.
class PlayerMadeProgress final : public ZuroProgress {
public:
    /// Empties the run's stores.
    explicit PlayerMadeProgress(TmpData& tmp);

    bool IsAsked(int key) const override;
    void MarkAsked(int key) override;
    bool IsOpen(const std::string& lock) const override;
    void Open(const std::string& lock) override;
    void ForgetAsked() override;
    void ForgetOpened() override;
    int& FailedJudgements() override { return failedJudgements; }
    OrderedMap<int, bool> Asked() const override;

private:
    TmpData& tmp;
    int failedJudgements = 0;
};

/// The rows of a built-in story, both present or neither.
struct BuiltInPuzzle {
    StorysConfigDB* flow = nullptr;
    StoryKeywordsDB* keywords = nullptr;
};

/// Looks the story's rows up without changing anything; absent when either is missing.
std::optional<BuiltInPuzzle> FindBuiltInPuzzle(const GlobalDB& db, const std::optional<std::string>& storyId);

/// Starts a run of a built-in story. Another story than the one in progress wipes that one's asked questions,
/// open locks and failed judgements; answers whether it did, so that the caller saves.
bool BeginBuiltInRun(GlobalData& record, const std::string& storyId);

/// Why a player-made puzzle cannot be played, or absent when it can: it needs exactly three final questions, each
/// with its right answer first.
std::optional<std::string> CheckPlayablePuzzle(const StorysConfigDB& flow);

/// The load argument's options that the puzzle applies at set-up.
struct ZuroLoadOptions {
    bool resetKeyword = false;
    std::optional<bool> clear;
    bool showDepend = false;
    bool noUi = false;
    bool skipRead = false;
};
ZuroLoadOptions ReadLoadOptions(const std::string& loadArg);

/// Opens every lock of the story's main keywords.
void OpenEveryLock(const StoryKeywordsDB& keywords, ZuroProgress& progress);

/// The music a story plays: the "bgm" of its option string, else one of the four pieces by `pick` (0 for the
/// common pair, 1 for the classic pair) and by day or night.
std::string ChooseZuroBgm(const std::optional<std::string>& extArg, bool isDay, int pick);

/// A built-in story's heading: "1-1. 完美的橱窗". Chapters count 1 to 4 on each side, day and night alike; a
/// chapter that is not a number counts as 0, and a story in no chapter shows its title alone.
std::string StoryTitleText(const std::optional<std::string>& chapterId, int place, const std::string& title);
