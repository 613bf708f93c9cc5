#pragma once

#include "state/DailyRewards.h"
#include "ui/PopupCommonBase.h"

#include "engine/async/Task.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"

#include <string>

class GlobalData;

/// "社区与扩展": what the player can do for stamina and pieces outside a puzzle (exchanges, the reward ad, the daily
/// egg), the manual login, the trusted clock and the restore of the backup. One operation runs at a time.
class CommunityUI : public PopupCommonBase {
public:
    engine::Handle<engine::GameObject> loadBakRoot;
    engine::Handle<engine::GameObject> pieceExchangeRoot;
    engine::Handle<engine::GameObject> staExchangeRoot;
    engine::Handle<engine::Label> pieceExchangeDesc;
    engine::Handle<engine::Label> staExchangeDesc;
    engine::Handle<engine::Button> loadbakButton;
    engine::Handle<engine::Button> pieceExchangeButton;
    engine::Handle<engine::Button> staExchangeButton;
    engine::Handle<engine::GameObject> syncTimeRoot;
    engine::Handle<engine::Button> syncTimeButton;
    engine::Handle<engine::Label> syncTimeDesc;
    engine::Handle<engine::GameObject> dailyAdRewardRoot;
    engine::Handle<engine::Button> dailyAdRewardButton;
    engine::Handle<engine::Button> adButton;
    engine::Handle<engine::Label> dailyAdRewardDesc;
    engine::Handle<engine::GameObject> loginRoot;
    engine::Handle<engine::Button> loginButton;
    engine::Handle<engine::Label> loginDesc;

    /// Refreshes every row; the opener calls it before showing.
    void Setup() { RefreshExchangeUI(); }
    void RefreshExchangeUI();
    bool Busy() const { return busy; }

    static bool ShouldShowPieceExchange();
    static int GetStaToSmallPieceCost();
    static int GetPieceToStaGain();

    engine::Task<> ExchangePiece();
    engine::Task<> ExchangeStaForSmallPiece();
    engine::Task<> ClaimDailyAdReward();
    engine::Task<> WatchRewardAd();
    engine::Task<> SyncTime();
    engine::Task<> Login();
    engine::Task<> LoadBak();

    engine::Task<> ChangeVisibility(bool visible, std::optional<float> duration = std::nullopt,
                                    engine::CancellationToken token = {}) override;

    void Awake() override;

private:
    /// Holds the popup busy and without input for its life, and refreshes it at the end.
    class Operation {
    public:
        explicit Operation(CommunityUI& popup, bool refresh = true);
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;

    private:
        CommunityUI& popup;
        bool refresh;
    };

    void refreshAdRows();
    void bindButtons();

    bool busy = false;
    bool dirty = false;
    bool bound = false;
};
