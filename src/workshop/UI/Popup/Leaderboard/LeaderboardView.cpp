/*
 * Opens ranking boards as popups and keeps one filled while it is shown. An opener passes a fetch
 * function to `ShowLeaderboard`, which awaits the provider, then the panel, and hands both to
 * `InitializeAndShow`. The view keeps only a raw pointer to the provider and reads a row from it
 * when the list asks for one. The same pointer later tells the report form which uids it may take,
 * while the player to report comes from `TmpData`.
 */
#include "workshop/UI/Popup/Leaderboard/LeaderboardView.h"

#include "net/QKNetwork/QKApiClient.h"
#include "scenes/ReportUI.h"
#include "state/GlobalData.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "story/ui/QKUIManager.h"
#include "ui/DialogUtils.h"
#include "ui/InputBlocker.h"

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

// Runs during static initialisation, so the panel names are tied to their view types before any
// board is opened. The second declaration is made only if the first returns true.
[[maybe_unused]] static const bool leaderboardViewPath =
    QKUIManager::DeclareResourcePath<LeaderboardView>("CommonLeaderboard") &&
    QKUIManager::DeclareResourcePath<MobilePlayerLeaderboardView>("SteamPlayerLeaderboard");

VRELLIN_COMPONENT(LeaderboardView) {
    VRELLIN_INHERIT(PopupCommonUI);
    VRELLIN_FIELD(scrollView);
    VRELLIN_FIELD(cellTemplate);
    VRELLIN_FIELD(playerRankView);
    VRELLIN_FIELD(btnReport);
}

// Adds no fields of its own. Both panels hold a `LeaderboardView`, which is what the cast in
// `ShowLeaderboard` relies on.
VRELLIN_COMPONENT(MobilePlayerLeaderboardView) {
    VRELLIN_INHERIT(LeaderboardView);
}

// The provider is stored before the list is generated, because `OnCellGenerated` reads it and
// skips the row while it is null. The old rows are dropped before the new ones are made.
void LeaderboardView::InitializeAndShow(const std::string& titleText, ILeaderboardDataProvider& provider) {
    Show();
    dataProvider = &provider;
    SetTitle(titleText);
    Clear();
    playerRankDataCell = provider.GetLocalPlayerCell();
    if (scrollView && cellTemplate) {
        // The row count is taken once here, while each row's data is read through the callback
        // when its cell is generated.
        scrollView->Generate(*cellTemplate, provider.TotalCount(),
                             [this](int index, engine::GameObject& cell) { OnCellGenerated(index, cell); });
    }
    SetupPlayerRankView();
    AfterInitialize();
}

void LeaderboardView::Clear() {
    if (scrollView && cellTemplate)
        scrollView->Generate(*cellTemplate, 0, {});
}

// The null handler makes a click on the fixed row's avatar do nothing.
void LeaderboardView::SetupPlayerRankView() {
    if (playerRankView && playerRankDataCell)
        playerRankView->Setup(*playerRankDataCell, true, nullptr);
}

void LeaderboardView::OnCellGenerated(int index, engine::GameObject& cell) {
    if (!dataProvider)
        return;
    if (auto* row = cell.GetComponent<LeaderboardViewCell>())
        row->Setup((*dataProvider)[index], false, &dataProvider->GetEventHandler());
}

// The list and the fixed row are switched together with the base popup's own parts.
void LeaderboardView::HandleVisibilityChanged(bool visible) {
    PopupCommonUI::HandleVisibilityChanged(visible);
    if (scrollView)
        scrollView->GetGameObject().SetActive(visible);
    if (playerRankView)
        playerRankView->GetGameObject().SetActive(visible);
}

// Paired with `OnDisable`, so showing the panel again does not leave two listeners and open the
// form twice.
void LeaderboardView::OnEnable() {
    if (btnReport)
        btnReport->onClick.Add(*this, &LeaderboardView::onReportClicked);
}

void LeaderboardView::OnDisable() {
    if (btnReport)
        btnReport->onClick.Remove(*this, &LeaderboardView::onReportClicked);
}

void LeaderboardView::onReportClicked() {
    openReportForm().Forget();
}

engine::Task<> LeaderboardView::openReportForm() {
    const auto player = TmpData::Instance().playerToReport;
    auto* ui = QKUIManager::Current();
    if (!ui)
        co_return;
    auto* form = dynamic_cast<ReportUI*>(co_await ui->GetOrLoadUI("ReportUI", true));
    if (!form)
        co_return;
    // The form takes only uids of the board shown now.
    auto* provider = dataProvider;
    // Captures the provider, not the view, so the check stays with this board even if the view is
    // given another. The provider must outlive the form's use of it; without one every uid is
    // refused.
    auto validator = [provider](const std::string& uid) { return provider && provider->ContainsUid(uid); };
    if (player)
        form->InitializeAndShow(player->playerName, player->playerUid, validator);
    else
        form->InitializeAndShow(validator);
}

namespace Utils {

engine::Task<> ShowLeaderboard(std::function<engine::Task<ILeaderboardDataProvider*>()> fetch,
                               std::string missingWarning, std::string panel, std::string title) {
    // Lives in the coroutine's frame, so input is released on every way out, including an early
    // return and a rethrow.
    const InputBlocker blocker;
    // Declared outside the `try` so that the handler can reach the panel.
    LeaderboardView* view = nullptr;
    try {
        ILeaderboardDataProvider* provider = co_await fetch();
        if (!provider) {
            engine::Log::Warning("{}", missingWarning);
            ShowErrDialog(UIStrings::排行榜数据加载失败, "");
            co_return;
        }
        auto* ui = QKUIManager::Current();
        if (!ui)
            throw std::runtime_error("no UI service");
        view = dynamic_cast<LeaderboardView*>(co_await ui->GetOrLoadUI(panel, true));
        if (!view)
            throw std::runtime_error("the panel " + panel + " holds no ranking board");
        view->InitializeAndShow(title, *provider);
    } catch (const engine::Cancelled&) {
        // Caught ahead of the general handler, so a cancelled load passes to the caller without an
        // error dialog.
        throw;
    } catch (const std::exception& error) {
        // Set only once the cast has succeeded, so this hides a panel whose filling threw; a
        // failure before that leaves nothing to hide.
        if (view)
            view->Hide();
        ShowErrDialog(UIStrings::无法打开排行榜, error.what());
    }
}

engine::Task<> ShowMobilePlayerLeaderboard() {
    auto* record = GlobalData::Instance();
    if (auto* client = QKNetwork::QKApiClient::Instance())
        co_await client->RequestPlayerDataUploadPermission(record ? record->PlayerInfo.UID.value_or("") : "");
    // Read again because the record may have been replaced or dropped during the await. Without a
    // client no question is asked, and the permission already stored decides.
    record = GlobalData::Instance();
    if (!record || !record->AllowUploadPlayerData())
        co_return;
    co_await ShowLeaderboard(&LeaderboardDataProviderFactory::GetMobilePlayerLeaderboardDataProviderWithDataSource,
                             "[Leaderboard] ShowMobilePlayerLeaderboard 数据拉取失败", "SteamPlayerLeaderboard",
                             UIStrings::玩家排行榜);
}

// Asks for no consent, and uses the same panel as the mobile board with another provider.
engine::Task<> ShowDesktopPlayerLeaderboard() {
    co_await ShowLeaderboard(
        &LeaderboardDataProviderFactory::GetSteamPlayerLeaderboardDataProviderWithDataSource,
        "[Leaderboard] GetSteamPlayerLeaderboardDataProviderWithDataSource 返回 null，数据拉取失败",
        "SteamPlayerLeaderboard", UIStrings::玩家排行榜);
}

engine::Task<> ShowCreatorLeaderboard() {
    co_await ShowLeaderboard(&LeaderboardDataProviderFactory::GetCreatorLeaderboardDataProviderWithDataSource,
                             "[Leaderboard] GetCreatorLeaderboardDataProviderWithDataSource 返回 null，数据拉取失败",
                             "CommonLeaderboard", UIStrings::创作者排行榜);
}

} // namespace Utils
