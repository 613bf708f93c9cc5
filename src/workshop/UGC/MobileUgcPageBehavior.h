#pragma once

#include "workshop/UGC/OnlineZuroQuery.h"
#include "workshop/UGC/ZuroPageBehaviorBase.h"

#include "core/EventBus/Events/GameEvents.h"

#include "engine/widgets/CanvasGroup.h"

#include <memory>

/// The published puzzles, ten cards a page: searched, filtered by language and sorted by update time, likes or
/// subscriptions from the two remote tables, with the way to the player's own puzzles and to the two rankings.
class MobileUgcPageBehavior : public ZuroPageBehaviorBase {
public:
    using SortType = OnlineZuroQuery::SortType;
    static constexpr int PageSize = 10;

    FILTER localeFilter = FILTER::All;
    SortType sortType = SortType::Like;
    bool isAscending = false;
    std::vector<OnlineZuroQuery::Row> zuroCache;
    int allZuro = 0;
    int realPage = 0;
    std::shared_ptr<const OnlineZuroQuery::IndexTable> storyIndexTable;
    std::shared_ptr<const OnlineZuroQuery::SortRefTable> storySortRefTable;
    bool initialized = false;

    engine::Handle<engine::Button> btnGotoMyUgcPage;
    engine::Handle<engine::Button> btnCreatorLeaderboard;
    engine::Handle<engine::Button> btnPlayerLeaderboard;

    void OnEnable() override;
    void OnDisable() override;

    engine::Task<> Init() override;
    /// Back to every language and the like order; the direction stays.
    void Refresh() override;
    /// Downloads both tables behind a blocked screen; a failure is told in the error dialog and leaves the page
    /// uninitialised until a refresh succeeds.
    engine::Task<> UpdateLatestTable(bool refreshAfterUpdate);

    void updateSortTypeLabel() override;
    void updateSortLabel() override;
    void updataSearchLabel() override;
    void updateLocaleBtn() override;
    void onSortTypeBtnClicked() override;
    void onSortBtnClicked() override;
    void onSearchBtnClicked() override;
    void onSyncBtnClicked() override;
    void queryZuroSlots(bool needQuery) override;
    void onZuroItemClicked(std::string key) override;

    void getLocalData(const std::string& keyword);
    void GenerateZuroSlot();
    void networkSyncWait(bool wait);
    void RefreshUgcZuroSlotEventHandler(RefreshUgcZuroSlotEvent e);

    void onLocaleFilterBtnClicked();
    void OnBtnGotoMyUgcPageClickedEventHandler();
    void OnBtnPlayerLeaderboardClickedEventHandler();
    void OnBtnCreatorLeaderboardClickedEventHandler();

private:
    std::string searchText() const;
    const OnlineZuroQuery::SortRef* sortRefOf(const std::string& uid) const;
    /// The ignore-input hold of a table update; released with the waiting state.
    std::unique_ptr<class InputBlocker> blocker;
};
