/*
 * Shows the question and answer behind a tab once that tab's hint is unlocked, and an unlock
 * button until then. `Setup` supplies the puzzle and has to come first, as tab changes are ignored
 * before it. A click runs `unlock`, which checks that the tab has content, lets `tryUnlockWithAd`
 * choose and settle the payment, then marks the hint and redraws. The marks live in the saved
 * record, or in the temporary data in UGC mode.
 */
#include "puzzle/HintUI.h"

#include "puzzle/ZuroRewards.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/InventoryGrowthService.h"
#include "state/SheetConfig/StoryConfig.h"
#include "state/StateUtils.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "ui/DialogUtils.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

VRELLIN_COMPONENT(HintUI) {
    VRELLIN_INHERIT(PopupCommonBase);
    VRELLIN_FIELD(descText);
    VRELLIN_FIELD(unlockBtn);
    VRELLIN_FIELD(extraText);
    VRELLIN_FIELD(tabs);
    VRELLIN_METHOD(OnToggleChanged);
    VRELLIN_METHOD(OnUnlockBtnClicked);
}

namespace {

int AdSmallPieces() {
    const InventoryGrowthService* growth = InventoryGrowthService::Instance();
    // Without the growth service the reward falls back to 5 pieces.
    return growth ? growth->GetCurrentAdSmallPieceReward() : 5;
}

void Switch(engine::Component* component, bool on) {
    if (component)
        component->GetGameObject().SetActive(on);
}

} // namespace

// The free hint is tested first, so pieces are not offered while it lasts. Pieces need all three
// conditions: at a cost of 4, a player with 4 pieces gets the choice and one with 3 gets only the
// ad.
HintPayment ChooseHintPayment(bool dailyFreeLeft, bool piecesAllowed, int pieces, int cost, bool dailyPiecesLeft) {
    if (dailyFreeLeft)
        return HintPayment::Free;
    if (piecesAllowed && pieces >= cost && dailyPiecesLeft)
        return HintPayment::PiecesOrAd;
    return HintPayment::AdOnly;
}

void HintUI::Awake() {
    PopupCommonBase::Awake();
    if (unlockBtn)
        bindings.push_back(unlockBtn->onClick.Listen([this] { OnUnlockBtnClicked(); }, this));
    if (tabs)
        bindings.push_back(tabs->onTabOn.Listen([this](int ind) { OnToggleChanged(ind); }, this));
}

void HintUI::Setup(std::string id, std::optional<std::vector<StoryQuestion>> questions) {
    storyKey = std::move(id);
    ugcQuestions = std::move(questions);
    // Raised before the redraw below, because `OnToggleChanged` returns at once while it is false.
    isInitialized = true;
    OnToggleChanged(tabs ? tabs->TabIndex() : 0);
}

// Questions given to `Setup` win, even an empty list; otherwise the row is looked up by key on
// each call. The result belongs to this object or to the table, and is null when no row is found.
const std::vector<StoryQuestion>* HintUI::questions() const {
    if (ugcQuestions)
        return &*ugcQuestions;
    const GlobalDB* db = GlobalDB::Instance();
    if (!db || !db->StorysFlowData)
        return nullptr;
    const StorysConfigDB* row = db->StorysFlowData->TryGetValue(storyKey);
    return row ? &row->questions : nullptr;
}

void HintUI::OnToggleChanged(int ind) {
    if (!isInitialized)
        return;
    if (IsHintUnlocked(ind))
        showUnlocked(ind);
    else
        showLocked();
}

void HintUI::showUnlocked(int ind) {
    Switch(unlockBtn.Get(), false);
    Switch(extraText.Get(), false);
    if (!descText)
        return;
    const auto [question, answer] = GetHintContent(ind);
    descText->SetText(HintText(question, answer));
    Switch(descText.Get(), true);
}

void HintUI::showLocked() {
    Switch(descText.Get(), false);
    Switch(extraText.Get(), false);
    if (unlockBtn) {
        // The click handler ignores a button that is not interactable, so it is enabled again
        // whenever a locked tab is shown.
        unlockBtn->interactable = true;
        Switch(unlockBtn.Get(), true);
    }
}

// A missing record, an empty key or a story without an entry all read as 0, which means every hint
// is locked.
int HintUI::GetHintShownFlags() const {
    if (IsUgcMode())
        return TmpData::Instance().UgcHintFlag;
    GlobalData* record = GlobalData::Instance();
    const StoryInfo* story = record && !storyKey.empty() ? FindIn(record->storyInfos, storyKey) : nullptr;
    return story ? story->hintShown : 0;
}

bool HintUI::IsHintUnlocked(int ind) const {
    return (GetHintShownFlags() & HintBit(ind)) != 0;
}

void HintUI::SetHintUnlocked(int ind) {
    if (IsUgcMode()) {
        // Or-ing adds this tab's bit and keeps those of hints unlocked earlier.
        TmpData::Instance().UgcHintFlag |= HintBit(ind);
        return;
    }
    GlobalData* record = GlobalData::Instance();
    if (StoryInfo* story = record ? FindIn(record->storyInfos, storyKey) : nullptr) {
        story->hintShown |= HintBit(ind);
        GlobalData::Save(false);
    }
}

std::pair<std::string, std::string> HintUI::GetHintContent(int ind) const {
    const std::vector<StoryQuestion>* list = questions();
    // The index is checked while it is still signed; cast first, -1 would become a huge position.
    // Out of range gives two empty texts, which `unlock` takes as nothing to sell.
    if (!list || ind < 0 || static_cast<std::size_t>(ind) >= list->size())
        return {};
    const StoryQuestion& question = (*list)[static_cast<std::size_t>(ind)];
    const auto& answers = question.answers;
    // Returns copies, and only the first answer; a question or answer that is absent becomes empty
    // text.
    return {question.question.value_or(""), answers && !answers->empty() ? answers->front() : ""};
}

int HintUI::GetHintCost() const {
    const InventoryGrowthService* growth = InventoryGrowthService::Instance();
    // The fallback prices without the service are 3 pieces in UGC mode and 4 otherwise.
    return growth ? growth->GetCurrentHintCost(IsUgcMode()) : (IsUgcMode() ? 3 : 4);
}

void HintUI::OnUnlockBtnClicked() {
    // `unlocking` stays true through the dialogs and the ad, so a second click cannot start a
    // second payment.
    if (!unlockBtn || !unlockBtn->interactable || unlocking)
        return;
    unlock().Forget();
}

engine::Task<> HintUI::unlock() {
    unlocking = true;
    // The destructor lowers the flag on every way out, an exception included; left up, it would
    // block the button for good.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{unlocking};
    // A tab beyond the puzzle's questions has nothing to show, so nothing is taken for it.
    const int tab = tabs ? tabs->TabIndex() : 0;
    if (GetHintContent(tab).first.empty())
        co_return;
    if (co_await tryUnlockWithAd(GetHintCost())) {
        SetHintUnlocked(tab);
        OnToggleChanged(tab);
    }
}

engine::Task<bool> HintUI::tryUnlockWithAd(int hintCost) {
    GlobalData& record = *GlobalData::Instance();
    const InventoryGrowthService* growth = InventoryGrowthService::Instance();
    const bool piecesAllowed =
        IsUgcMode() || (growth && growth->HasFeature(InventoryGrowthFeatureTarget::HintUsePiece));
    // The daily limit on paying with pieces does not apply in UGC mode.
    const bool dailyPiecesLeft = IsUgcMode() || record.GetRemainingHintUsePieceCount() > 0;
    const bool freeLeft = growth && growth->ShouldConsumeDailyFirstHintFree();
    switch (ChooseHintPayment(freeLeft, piecesAllowed, record.piece.Value(), hintCost, dailyPiecesLeft)) {
    case HintPayment::Free: co_return true;
    case HintPayment::AdOnly: co_return co_await showHintAd(true);
    case HintPayment::PiecesOrAd: break;
    }
    const std::string answer = co_await Utils::ShowConfirmUI(
        UIStrings::Format(UIStrings::可消费叶子或看广告获得, hintCost, Utils::BuildAdRewardDesc(0, 0, AdSmallPieces())),
        UIStrings::请确认, UIStrings::浏览广告, UIStrings::Format(UIStrings::使用叶子解锁提示, hintCost), true, false);
    // In this dialog "Yes" means the ad and "No" means paying with pieces; any other answer
    // cancels without a charge.
    if (answer == "Yes")
        co_return co_await showHintAd(false);
    if (answer != "No")
        co_return false;
    // This may refuse although the count was checked before the dialog. The offer then turns into
    // the ad, and the deduction below is skipped.
    if (!IsUgcMode() && !record.TryConsumePieceToUnlockHint())
        co_return co_await showHintAd(true);
    record.piece.SetValue(record.piece.Value() - hintCost);
    co_return true;
}

engine::Task<bool> HintUI::showHintAd(bool confirm) {
    // Read once, so the amount promised in the dialog is the amount granted after the ad.
    const int small = AdSmallPieces();
    // Skipped when the player has already picked the ad in the payment dialog, so they are not
    // asked twice.
    if (confirm) {
        const std::string answer = co_await Utils::ShowConfirmUI(
            UIStrings::Format(UIStrings::观看广告解锁提示并获得, Utils::BuildAdRewardDesc(0, 0, small)),
            UIStrings::请确认, UIStrings::浏览广告, UIStrings::返回, true, true);
        if (answer != "Yes")
            co_return false;
    }
    GlobalBehavior* root = GlobalBehavior::Instance();
    // Any result other than "Done" gives neither the hint nor the pieces.
    if (!root || co_await root->ShowRewardAd(RewardAdPurpose::HintUnlock) != "Done")
        co_return false;
    Utils::GrantAdRewards(0, 0, small, true);
    co_return true;
}
