#pragma once

#include "ui/PopupCommonUI.h"
#include "workshop/UI/Popup/Leaderboard/LeaderboardDataProvider.h"
#include "workshop/UI/Popup/Leaderboard/LeaderboardViewCell.h"

#include "engine/widgets/Button.h"
#include "engine/widgets/RecyclingList.h"

#include <functional>
#include <optional>
#include <string>

/// A ranking board in a popup: the rows of a provider in a scrolling list, the local player's own row fixed below
/// it, and a report button for the player whose avatar was clicked last.
class LeaderboardView : public PopupCommonUI {
public:
    engine::Handle<engine::RecyclingList> scrollView;
    engine::Handle<engine::GameObject> cellTemplate;
    engine::Handle<LeaderboardViewCell> playerRankView;
    engine::Handle<engine::Button> btnReport;

    /// Shows the panel filled from `dataProvider`, which must outlive the panel's showing.
    void InitializeAndShow(const std::string& title, ILeaderboardDataProvider& dataProvider);
    void Clear();

    ILeaderboardDataProvider* DataProvider() const { return dataProvider; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void SetupPlayerRankView();
    virtual void AfterInitialize() {}
    virtual void OnCellGenerated(int index, engine::GameObject& cell);

    void HandleVisibilityChanged(bool visible) override;

private:
    void onReportClicked();
    engine::Task<> openReportForm();

    ILeaderboardDataProvider* dataProvider = nullptr;
    std::optional<LeaderboardDataCell> playerRankDataCell;
};

/// The players' board of this edition; the same view.
class MobilePlayerLeaderboardView : public LeaderboardView {};

namespace Utils {

/// Refreshes a board through `fetch` and shows it in the panel `panel` under `title`, with input blocked until it is
/// up or has failed: no board logs `missingWarning` and says it could not be loaded, an error says it cannot open.
engine::Task<> ShowLeaderboard(std::function<engine::Task<ILeaderboardDataProvider*>()> fetch,
                               std::string missingWarning, std::string panel, std::string title);

/// Each opens its board, or tells the player why it cannot; input is blocked while it loads. The players' board of
/// this edition first asks for consent to upload play data and stays shut without it.
engine::Task<> ShowMobilePlayerLeaderboard();
engine::Task<> ShowDesktopPlayerLeaderboard();
engine::Task<> ShowCreatorLeaderboard();

} // namespace Utils
