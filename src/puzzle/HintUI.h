#pragma once

#include "ui/PopupCommonBase.h"
#include "ui/QKTabGroup.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct StoryQuestion;

/// How an unlock of a hint is paid: the day's free hint, a choice between pieces and an ad, or an ad alone.
enum class HintPayment { Free, PiecesOrAd, AdOnly };

/// The first match wins: the free hint of the day, then pieces when they are allowed, enough and still within the
/// day's allowance, else an ad.
HintPayment ChooseHintPayment(bool dailyFreeLeft, bool piecesAllowed, int pieces, int cost, bool dailyPiecesLeft);

/// The hint popup: one tab per final question; an unlocked tab shows the question and its right answer, a locked
/// one its unlock button. A built-in story keeps its hints in the saved record, a player-made puzzle only while the
/// game runs.
class HintUI : public PopupCommonBase {
public:
    engine::Handle<engine::Label> descText;
    engine::Handle<engine::Button> unlockBtn;
    engine::Handle<engine::Label> extraText;
    engine::Handle<QKTabGroup> tabs;

    /// Opens on the puzzle `id`; `questions` are a player-made puzzle's own, absent for a built-in story.
    void Setup(std::string id, std::optional<std::vector<StoryQuestion>> questions);
    void OnToggleChanged(int ind);
    void OnUnlockBtnClicked();

    bool IsUgcMode() const { return ugcQuestions.has_value(); }
    bool IsHintUnlocked(int ind) const;
    int GetHintShownFlags() const;
    void SetHintUnlocked(int ind);
    /// The question and its right answer; empty for a hint beyond the puzzle's questions.
    std::pair<std::string, std::string> GetHintContent(int ind) const;
    int GetHintCost() const;

    HintUI() = default;
    // Its bindings belong to this one object.
    HintUI(const HintUI&) = delete;
    HintUI& operator=(const HintUI&) = delete;

    void Awake() override;

private:
    engine::Task<> unlock();
    engine::Task<bool> tryUnlockWithAd(int hintCost);
    engine::Task<bool> showHintAd(bool confirm);
    const std::vector<StoryQuestion>* questions() const;
    void showUnlocked(int ind);
    void showLocked();

    std::string storyKey;
    std::optional<std::vector<StoryQuestion>> ugcQuestions;
    bool isInitialized = false;
    bool unlocking = false;
    std::vector<engine::Subscription> bindings;
};
