/*
 * Runs the popup's exchanges, reward ad, daily reward, clock sync, login and backup restore, each
 * as a coroutine that a button starts and does not wait for. A flow plays its sound, returns if
 * busy is set, and otherwise holds an Operation that blocks input until the flow ends.
 * RefreshExchangeUI() derives the rows from the live record and services, so the flows change the
 * data and leave the display to that one method. The exchanges and the daily claim set dirty, and
 * ChangeVisibility() saves once the popup has closed.
 */
#include "scenes/CommunityUI.h"

#include "scenes/GacyaUI.h"
#include "scenes/MenuPanels.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/InventoryGrowthService.h"
#include "state/PlatformTimeManager.h"
#include "state/RewardAds.h"
#include "state/UIStrings.h"
#include "ui/DialogUtils.h"
#include "ui/SoundCue.h"

#include "engine/Format.h"
#include "engine/assets/Reflection.h"
#include "novel/services/ServiceContainer.h"
#include "platform/PlatformManager.h"
#include "platform/Providers.h"

#include <algorithm>

VRELLIN_COMPONENT(CommunityUI) {
    VRELLIN_INHERIT(PopupCommonBase);
    VRELLIN_FIELD(loadBakRoot);
    VRELLIN_FIELD(pieceExchangeRoot);
    VRELLIN_FIELD(staExchangeRoot);
    VRELLIN_FIELD(pieceExchangeDesc);
    VRELLIN_FIELD(staExchangeDesc);
    VRELLIN_FIELD(loadbakButton);
    VRELLIN_FIELD(pieceExchangeButton);
    VRELLIN_FIELD(staExchangeButton);
    VRELLIN_FIELD(syncTimeRoot);
    VRELLIN_FIELD(syncTimeButton);
    VRELLIN_FIELD(syncTimeDesc);
    VRELLIN_FIELD(dailyAdRewardRoot);
    VRELLIN_FIELD(dailyAdRewardButton);
    VRELLIN_FIELD(adButton);
    VRELLIN_FIELD(dailyAdRewardDesc);
    VRELLIN_FIELD(loginRoot);
    VRELLIN_FIELD(loginButton);
    VRELLIN_FIELD(loginDesc);
}

namespace {

PlatformManager* Platform() {
    auto* services = novel::ServiceContainer::Current();
    return services ? services->TryGet<PlatformManager>() : nullptr;
}

std::shared_ptr<ILoginProvider> LoginProvider() {
    auto* platform = Platform();
    return platform ? platform->GetLoginProvider() : nullptr;
}

bool OffersManualLogin() {
    auto login = LoginProvider();
    return login && login->SupportsManualLogin() && !login->IsLoggedIn();
}

void SetButtonShown(auto& handle, bool shown) {
    if (handle)
        handle->GetGameObject().SetActive(shown);
}

void SetRowShown(engine::Handle<engine::GameObject>& row, bool shown) {
    if (row)
        row->SetActive(shown);
}

void SetInteractable(engine::Handle<engine::Button>& button, bool interactable) {
    if (button)
        button->interactable = interactable;
}

void SetText(engine::Handle<engine::Label>& label, std::string text) {
    if (label)
        label->SetText(std::move(text));
}

} // namespace

// busy turns later flows away and the group blocks clicks. Both are set before a flow's first
// await, so a second click can't slip in between.
CommunityUI::Operation::Operation(CommunityUI& popup, bool refresh) : popup(popup), refresh(refresh) {
    popup.busy = true;
    popup.Group().interactable = false;
}

// Input returns only if the popup is still visible, since a flow may end after it has been closed.
// busy must fall before the refresh, because RefreshExchangeUI() computes the buttons' state from
// it; the other order would leave them disabled.
CommunityUI::Operation::~Operation() {
    popup.Group().interactable = popup.IsVisible();
    popup.busy = false;
    if (refresh)
        popup.RefreshExchangeUI();
}

void CommunityUI::Awake() {
    PopupCommonBase::Awake();
    bindButtons();
    SetRowShown(syncTimeRoot, true);
    SetRowShown(dailyAdRewardRoot, true);
}

void CommunityUI::bindButtons() {
    // Keeps a repeated call from adding second listeners, with which one click would start its
    // flow twice.
    if (bound)
        return;
    bound = true;
    auto bind = [this](engine::Handle<engine::Button>& button, engine::Task<> (CommunityUI::*flow)()) {
        if (button)
            button->onClick.Listen([this, flow] { (this->*flow)().Forget(); }, this).Keep();
    };
    bind(loadbakButton, &CommunityUI::LoadBak);
    bind(pieceExchangeButton, &CommunityUI::ExchangePiece);
    bind(staExchangeButton, &CommunityUI::ExchangeStaForSmallPiece);
    bind(syncTimeButton, &CommunityUI::SyncTime);
    bind(dailyAdRewardButton, &CommunityUI::ClaimDailyAdReward);
    bind(adButton, &CommunityUI::WatchRewardAd);
    bind(loginButton, &CommunityUI::Login);
}

bool CommunityUI::ShouldShowPieceExchange() {
    auto* growth = InventoryGrowthService::Instance();
    return growth && growth->HasFeature(InventoryGrowthFeatureTarget::PieceExchange);
}

// Without the growth service the base cost from GlobalDB applies. The text, the button and the
// exchange itself all ask here, so they agree on one number.
int CommunityUI::GetStaToSmallPieceCost() {
    auto* growth = InventoryGrowthService::Instance();
    return growth ? growth->GetCurrentStaToSmallPieceCost() : GlobalDB::StaToSmallPieceCost;
}

int CommunityUI::GetPieceToStaGain() {
    auto* growth = InventoryGrowthService::Instance();
    return growth ? growth->GetCurrentPieceToStaGain() : GlobalDB::PieceToStaCost;
}

void CommunityUI::RefreshExchangeUI() {
    const bool login = OffersManualLogin();
    SetRowShown(loginRoot, login);
    SetInteractable(loginButton, login && !busy);
    SetText(loginDesc, UIStrings::社区登录说明);
    SetRowShown(pieceExchangeRoot, ShouldShowPieceExchange());
    SetRowShown(staExchangeRoot, true);
    SetRowShown(loadBakRoot, true);
    refreshAdRows();
    auto* record = GlobalData::Instance();
    if (!record)
        return;
    const int pieces = record->piece.Value();
    const int left = record->GetRemainingPieceToStaExchangeCount();
    const int smallPieces = record->goodQuestionRewardManager ? record->goodQuestionRewardManager->CurrentCount() : 0;
    SetText(pieceExchangeDesc, engine::Format(UIStrings::社区叶子兑换体力说明, GetPieceToStaGain(), pieces, left));
    SetText(staExchangeDesc, engine::Format(UIStrings::社区体力兑换小叶片说明, GetStaToSmallPieceCost(),
                                            record->TotalSta(), smallPieces, pieces));
    SetInteractable(loadbakButton, !busy);
    // All the conditions must hold: with 3 pieces but left at 0, or 2 exchanges left and no piece,
    // the button is disabled.
    SetInteractable(pieceExchangeButton, ShouldShowPieceExchange() && !busy && pieces > 0 && left > 0);
    SetInteractable(staExchangeButton, !busy && record->TotalSta() >= GetStaToSmallPieceCost());
}

void CommunityUI::refreshAdRows() {
    auto* platform = Platform();
    auto* clock = platform ? platform->GetTimeManager() : nullptr;
    const bool trusted = clock && clock->HasTrustedTime();
    SetText(syncTimeDesc, trusted ? engine::Format(UIStrings::社区已同步UTC时间, clock->TrustedUtcNow())
                                  : UIStrings::社区同步时间按钮未校时);
    SetButtonShown(syncTimeButton, !trusted);
    SetInteractable(syncTimeButton, !busy);
    auto* record = GlobalData::Instance();
    SetRowShown(dailyAdRewardRoot, record != nullptr);
    if (!record)
        return;
    // One of the two buttons shows at a time. With pending at 2 the player can claim and the ad is
    // hidden; at 0 the ad returns and the text shows the progress towards DailyAdRewardClaimStep.
    const int pending = record->dailyAdRewardState->PendingClaimCount();
    SetButtonShown(dailyAdRewardButton, pending > 0);
    SetInteractable(dailyAdRewardButton, !busy);
    SetButtonShown(adButton, pending == 0);
    SetInteractable(adButton, !busy);
    SetText(dailyAdRewardDesc,
            pending > 0
                ? engine::Format(UIStrings::社区广告奖励扭蛋说明, GlobalDB::DailyAdRewardStamMin,
                                 GlobalDB::DailyAdRewardStamMax, GlobalDB::DailyAdRewardSmallPieceMin,
                                 GlobalDB::DailyAdRewardSmallPieceMax, pending)
                : engine::Format(UIStrings::社区广告奖励进度说明, record->dailyAdRewardState->ProgressToNextClaim(),
                                 GlobalDB::DailyAdRewardClaimStep));
}

engine::Task<> CommunityUI::ExchangePiece() {
    SoundCue::Play("di1");
    if (busy)
        co_return;
    auto* record = GlobalData::Instance();
    // This call both tests the daily limit and uses up one exchange, so it comes after the busy
    // check: a click turned away by busy costs nothing.
    if (!record->TryConsumePieceToStaExchange()) {
        Utils::ShowNotifyUI(UIStrings::社区每日兑换次数已用完).Forget();
        co_return;
    }
    Operation operation(*this);
    record->AddPiecesAndNotify(-1);
    record->stam.SetValue(record->TotalSta() + GetPieceToStaGain());
    record->stam.ForceNotify();
    dirty = true;
}

engine::Task<> CommunityUI::ExchangeStaForSmallPiece() {
    SoundCue::Play("di1");
    auto* record = GlobalData::Instance();
    // Read once, so the test and the payment use the same cost. With a cost of 10 and 9 stamina,
    // the flow ends before anything is spent.
    const int cost = GetStaToSmallPieceCost();
    if (busy || record->TotalSta() < cost)
        co_return;
    Operation operation(*this);
    record->TryConsumeSta(cost);
    if (!record->goodQuestionRewardManager)
        record->goodQuestionRewardManager = std::make_unique<GoodQuestionRewardManager>();
    // The count goes up first, so the claim can include the small piece just bought; what the
    // claim returns is added to the pieces.
    record->goodQuestionRewardManager->IncrementCount();
    record->AddPiecesAndNotify(record->goodQuestionRewardManager->ClaimAllRewards());
    record->stam.ForceNotify();
    dirty = true;
}

engine::Task<> CommunityUI::WatchRewardAd() {
    SoundCue::Play("di1");
    if (busy)
        co_return;
    Operation operation(*this);
    co_await Utils::ShowResAddSta(0, true);
}

engine::Task<> CommunityUI::ClaimDailyAdReward() {
    SoundCue::Play("click_cute");
    if (busy)
        co_return;
    auto* record = GlobalData::Instance();
    DailyAdRewardResult reward;
    if (!record->TryClaimDailyAdReward(reward))
        co_return;
    // The reward is the player's from the claim on: granted and saved before the egg plays, so neither quitting
    // nor a failed reveal can lose it.
    record->ApplyDailyAdReward(reward);
    GlobalData::Save(false);
    dirty = true;
    Operation operation(*this);
    // Shows the popup again on every way out, including when no egg panel loads. Being declared
    // after operation, it is destroyed first, so the popup is shown again before ~Operation()
    // reads IsVisible() to decide on input.
    struct ShowAgain {
        CommunityUI* popup;
        ~ShowAgain() {
            if (!popup->IsVisible())
                popup->Show();
        }
    } showAgain{this};
    // The base version is called by name to pass over this class's override, so hiding for the egg
    // doesn't count as closing: the save there doesn't run and dirty stays set.
    co_await QKCustomUI::ChangeVisibility(false);
    if (auto* egg = co_await GetOrLoadPanel<GacyaUI>("GacyaUI")) {
        co_await egg->ShowReward(reward);
        co_await egg->WaitForInteraction();
    }
}

engine::Task<> CommunityUI::SyncTime() {
    SoundCue::Play("di1");
    if (busy)
        co_return;
    Operation operation(*this);
    if (auto* root = GlobalBehavior::Instance())
        co_await root->SyncTime();
    auto* platform = Platform();
    // The daily refresh needs a trusted clock, so it is skipped when the sync brought no trusted
    // time.
    if (auto* clock = platform ? platform->GetTimeManager() : nullptr; clock && clock->HasTrustedTime())
        GlobalData::Instance()->ApplyDailyRefreshIfNeeded();
}

engine::Task<> CommunityUI::Login() {
    SoundCue::Play("di1");
    auto login = LoginProvider();
    if (busy || !OffersManualLogin())
        co_return;
    Operation operation(*this);
    const std::string result = co_await login->LoginManually();
    // This result ends the flow without a message. "Done" alone isn't enough for success either:
    // the provider must also report the player as logged in, or the failure notice appears.
    if (result == "CloudSaveLoaded")
        co_return;
    if (result == "Done" && login->IsLoggedIn()) {
        if (auto achievements = Platform()->GetAchievementProvider())
            achievements->SyncUnlockedAchievements();
        co_await Utils::ShowNotifyUI(UIStrings::社区登录成功, UIStrings::提示);
    } else {
        co_await Utils::ShowNotifyUI(UIStrings::社区登录失败, UIStrings::提示);
    }
}

engine::Task<> CommunityUI::LoadBak() {
    SoundCue::Play("di1");
    if (busy)
        co_return;
    // With refresh false the destructor only restores input and clears busy, leaving the rows as
    // they are.
    Operation operation(*this, false);
    // The buttons are labelled the other way round: "确认" is the No answer.
    const std::string answer = co_await Utils::ShowConfirmUI(UIStrings::loadbak覆盖确认, UIStrings::请确认,
                                                             UIStrings::取消, UIStrings::确认, false, false);
    if (answer != "No")
        co_return;
    // Cancelling is turned off for the restore, and the guard below turns it on again however the
    // restore ends, even by an exception.
    allowCancel->SetValue(false);
    struct OfferCancel {
        CommunityUI* popup;
        ~OfferCancel() { popup->allowCancel->SetValue(true); }
    } offerCancel{this};
    if (auto* root = GlobalBehavior::Instance())
        co_await root->TryRestoreGlobalBackupAndEnterTitleAsync("");
}

engine::Task<> CommunityUI::ChangeVisibility(bool visible, std::optional<float> duration,
                                             engine::CancellationToken token) {
    // Every opening shows the values as they are now, whoever opened it.
    if (visible)
        RefreshExchangeUI();
    co_await PopupCommonBase::ChangeVisibility(visible, duration, token);
    // Saving waits until the popup has closed, so several exchanges in one visit cost a single
    // save here. dirty is cleared only after a save; without a record it stays set for the next
    // close.
    if (!visible && dirty && GlobalData::Instance()) {
        GlobalData::Save(false);
        dirty = false;
    }
}
