/*
 * Shows the online puzzles as pages of cards, with search, language filter and sorting. Two tables
 * are downloaded, the story index and the sort references, and from then on each query works on
 * the tables held in memory. A query filters the index into `zuroCache`, recounts the pages, sorts
 * the rows and fills the cards. The sort, search and language buttons answer only while
 * `initialized` is set, which a successful download does and a failed one undoes. The sync button
 * downloads again and then refreshes the page.
 */
#include "workshop/UGC/MobileUgcPageBehavior.h"

#include "workshop/UGC/MobileUgcQueryFilterExtension.h"
#include "workshop/UGC/SteamZuroItem.h"
#include "workshop/UGC/UgcLikes.h"
#include "workshop/UGC/UgcSceneController.h"
#include "workshop/UGC/UgcWidgets.h"
#include "workshop/UGC/ZuroPreviewDialogs.h"
#include "workshop/UI/Popup/Leaderboard/LeaderboardView.h"

#include "core/EventBus/EventBus.h"
#include "net/QKNetwork/RemoteResources/RemoteResourcesProvider.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "story/ui/QKUIManager.h"
#include "ui/DialogUtils.h"
#include "ui/InputBlocker.h"

#include "ui/SoundCue.h"

#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "novel/services/ServiceContainer.h"

#include <stdexcept>

VRELLIN_COMPONENT(MobileUgcPageBehavior) {
    VRELLIN_INHERIT(ZuroPageBehaviorBase);
    VRELLIN_FIELD(btnGotoMyUgcPage);
    VRELLIN_FIELD(btnCreatorLeaderboard);
    VRELLIN_FIELD(btnPlayerLeaderboard);
}

using namespace QKNetwork::RemoteResources;

namespace {

/// The table its agent holds after an update, and whether it holds one.
template <class Table>
engine::Task<std::pair<std::shared_ptr<const Table>, bool>> UpdateTable(const char* identifier) {
    auto* services = novel::ServiceContainer::Current();
    auto* provider = services ? services->TryGet<RemoteResourcesProvider>() : nullptr;
    auto* agent = provider ? provider->GetTableAgent<Table>(identifier) : nullptr;
    // A missing service container, provider or agent all end here, so the caller has a single
    // error to handle.
    if (!agent)
        throw std::runtime_error(std::string("no remote table ") + identifier);
    const bool held = co_await agent->UpdateResource(false);
    // The content is read after the update has been awaited, so it is the table held at that
    // point. The flag travels separately, which lets the caller keep the table and still report a
    // failure.
    co_return std::pair{agent->ResourceHost().Content(), held};
}

// Does nothing if the button, its child named "Text" or the label on that child is missing.
void SetChildText(const engine::Handle<engine::Button>& button, const std::string& text) {
    if (!button)
        return;
    if (engine::GameObject* child = button->GetGameObject().Find("Text"))
        if (auto* label = child->GetComponent<engine::Label>())
            label->SetText(text);
}

} // namespace

void MobileUgcPageBehavior::OnEnable() {
    ZuroPageBehaviorBase::OnEnable();
    if (localeBtn) {
        // Drops handlers bound earlier, so that a tap on this button runs the language filter of
        // this page and nothing else.
        localeBtn->onClick.Clear();
        localeBtn->onClick.Add(*this, &MobileUgcPageBehavior::onLocaleFilterBtnClicked);
    }
    if (btnGotoMyUgcPage)
        btnGotoMyUgcPage->onClick.Add(*this, &MobileUgcPageBehavior::OnBtnGotoMyUgcPageClickedEventHandler);
    if (btnPlayerLeaderboard)
        btnPlayerLeaderboard->onClick.Add(*this, &MobileUgcPageBehavior::OnBtnPlayerLeaderboardClickedEventHandler);
    if (btnCreatorLeaderboard)
        btnCreatorLeaderboard->onClick.Add(*this, &MobileUgcPageBehavior::OnBtnCreatorLeaderboardClickedEventHandler);
    // The listener is identified by object and method. `OnDisable` builds the same pair to
    // unregister it, so the two places must change together.
    EventBus::Global().Register(
        EventListener<RefreshUgcZuroSlotEvent>{*this, &MobileUgcPageBehavior::RefreshUgcZuroSlotEventHandler});
}

void MobileUgcPageBehavior::OnDisable() {
    if (localeBtn)
        localeBtn->onClick.Remove(*this, &MobileUgcPageBehavior::onLocaleFilterBtnClicked);
    if (btnGotoMyUgcPage)
        btnGotoMyUgcPage->onClick.Remove(*this, &MobileUgcPageBehavior::OnBtnGotoMyUgcPageClickedEventHandler);
    if (btnPlayerLeaderboard)
        btnPlayerLeaderboard->onClick.Remove(*this, &MobileUgcPageBehavior::OnBtnPlayerLeaderboardClickedEventHandler);
    if (btnCreatorLeaderboard)
        btnCreatorLeaderboard->onClick.Remove(*this,
                                              &MobileUgcPageBehavior::OnBtnCreatorLeaderboardClickedEventHandler);
    EventBus::Global().Unregister(
        EventListener<RefreshUgcZuroSlotEvent>{*this, &MobileUgcPageBehavior::RefreshUgcZuroSlotEventHandler});
}

// Locks or unlocks the page around a download. Locking twice keeps the one blocker, and a single
// unlock removes it, so calls are not counted.
void MobileUgcPageBehavior::networkSyncWait(bool wait) {
    if (auto* group = GetComponent<engine::CanvasGroup>())
        group->interactable = !wait;
    if (wait && !blocker)
        blocker = std::make_unique<InputBlocker>();
    else if (!wait)
        blocker.reset();
}

engine::Task<> MobileUgcPageBehavior::Init() {
    co_await engine::DelayFrames(1);
    // With false the tables are loaded but no cards are drawn; that is left to a later `Refresh`.
    co_await UpdateLatestTable(false);
}

engine::Task<> MobileUgcPageBehavior::UpdateLatestTable(bool refreshAfterUpdate) {
    networkSyncWait(true);
    // The destructor unlocks the page on every way out, be it success, error or cancellation. It
    // is declared outside the try block, so `Refresh` and the error dialog are both called while
    // the lock is still on.
    struct Leave {
        MobileUgcPageBehavior* page;
        ~Leave() { page->networkSyncWait(false); }
    } leave{this};
    try {
        auto [index, indexHeld] = co_await UpdateTable<UgcStoryIndexTable>("UgcStoryIndexTable");
        // Each table is taken over before the flags are checked, so after a failed update the page
        // has whatever its agents hold, possibly nothing. Code that reads the index therefore
        // tests the pointer.
        storyIndexTable = std::move(index);
        auto [refs, refsHeld] = co_await UpdateTable<UgcStorySortRefTable>("UgcStorySortRefTable");
        storySortRefTable = std::move(refs);
        // Both tables are required; if either is not held, the load counts as failed and ends in
        // the error dialog below.
        if (!indexHeld || !refsHeld)
            throw std::runtime_error(UIStrings::无法下载故事索引表);
        initialized = true;
        if (refreshAfterUpdate)
            Refresh();
    } catch (const engine::Cancelled&) {
        // A cancelled load is not a failed one: it is passed on without a dialog, and
        // `initialized` stays as it was.
        throw;
    } catch (const std::exception& error) {
        // Turns off the sort, search and language buttons until a sync succeeds.
        initialized = false;
        Utils::ShowErrDialog(UIStrings::无法获取故事数据, error.what());
    }
}

// Goes back to all languages and to sorting by likes before the base refreshes. The sort direction
// and the search text are left alone, so they outlast a sync.
void MobileUgcPageBehavior::Refresh() {
    allZuro = 0;
    localeFilter = FILTER::All;
    sortType = SortType::Like;
    ZuroPageBehaviorBase::Refresh();
}

std::string MobileUgcPageBehavior::searchText() const {
    return searchInput ? searchInput->Text() : std::string();
}

void MobileUgcPageBehavior::queryZuroSlots(bool) {
    // Whole-number division puts five pages in a group, counted from 1: `curPage` 0 to 4 gives 1,
    // and 7 gives 2.
    realPage = curPage / 5 + 1;
    getLocalData(searchText());
}

void MobileUgcPageBehavior::getLocalData(const std::string& keyword) {
    // An empty function means no language filter.
    const std::function<bool(const OnlineZuroQuery::Entry&)> byLocale =
        localeFilter == FILTER::Local ? std::function(&MobileUgcQueryFilterExtension::MatchLocale) : nullptr;
    zuroCache = OnlineZuroQuery::Query(storyIndexTable.get(), keyword, byLocale);
    allZuro = static_cast<int>(zuroCache.size());
    // A narrower result keeps the player on a page that still exists.
    recountPages(zuroCache.size(), PageSize);
    freshPageNavi();
    // Comes after the recount, so the cards are drawn for a page that exists.
    GenerateZuroSlot();
}

// Looked up afresh for each use. Do not keep the pointer across a sync, which replaces the table.
const OnlineZuroQuery::SortRef* MobileUgcPageBehavior::sortRefOf(const std::string& uid) const {
    return OnlineZuroQuery::FindSortRef(storySortRefTable.get(), uid);
}

void MobileUgcPageBehavior::GenerateZuroSlot() {
    // Sorts the cached rows in place, so a change of direction needs this method alone and no new
    // query. The player's liked puzzles are passed along with the sort references.
    OnlineZuroQuery::Sort(zuroCache, sortType, isAscending, storySortRefTable.get(), PlayerLikedUgcs());
    std::vector<std::string> uids;
    for (const auto& row : zuroCache)
        uids.push_back(row.first);
    showPageOfCards(uids, PageSize, [this](SteamZuroItem& card, const std::string& uid) {
        // Used unchecked: the row is there as long as the uid handed back is one of those just
        // collected from `zuroCache`.
        const auto row = std::ranges::find(zuroCache, uid, &OnlineZuroQuery::Row::first);
        card.InitMobileUgc(row->second, sortRefOf(uid));
    });
}

void MobileUgcPageBehavior::updateSortTypeLabel() {
    SetShown(orderField, true);
    if (sortTypeBtn)
        sortTypeBtn->GetGameObject().SetActive(true);
    switch (sortType) {
    case SortType::UpdateTime: SetChildText(sortTypeBtn, UIStrings::更新时间排序标签); break;
    case SortType::Like: SetChildText(sortTypeBtn, UIStrings::点赞数排序标签); break;
    case SortType::Subscription: SetChildText(sortTypeBtn, UIStrings::订阅数排序标签); break;
    }
}

void MobileUgcPageBehavior::updateSortLabel() {
    SetShown(orderField, true);
    showSortDirection(isAscending);
}

void MobileUgcPageBehavior::updataSearchLabel() {
    SetShown(searchField, true);
    // The sync button is shown together with the search field, while the page of own puzzles hides
    // both.
    if (syncBtn)
        syncBtn->GetGameObject().SetActive(true);
}

void MobileUgcPageBehavior::updateLocaleBtn() {
    SetShown(languageField, true);
    if (localeBtn)
        localeBtn->GetGameObject().SetActive(true);
    // The label names the filter in force, not the one that a tap would switch to.
    SetChildText(localeBtn, localeFilter == FILTER::All ? UIStrings::全量显示 : UIStrings::语种过滤);
}

void MobileUgcPageBehavior::onSortTypeBtnClicked() {
    if (!initialized)
        return;
    SoundCue::Play("click2");
    sortType = OnlineZuroQuery::Next(sortType);
    if (searchInput) {
        searchInput->DeactivateInputField();
        // Changing the sort type also drops the search. The text is cleared without a
        // notification, and the query below then reads the empty field and lists everything the
        // language filter lets through.
        searchInput->SetTextWithoutNotify("");
    }
    updateSortTypeLabel();
    queryZuroSlots(true);
}

void MobileUgcPageBehavior::onSortBtnClicked() {
    if (!initialized)
        return;
    SoundCue::Play("click2");
    isAscending = !isAscending;
    updateSortLabel();
    // The set of rows is unchanged, so sorting and redrawing are enough; the page count and the
    // current page stay valid.
    GenerateZuroSlot();
}

void MobileUgcPageBehavior::onSearchBtnClicked() {
    if (!initialized)
        return;
    SoundCue::Play("click2");
    // Searches the index already in memory; no download is started.
    getLocalData(searchText());
}

void MobileUgcPageBehavior::onLocaleFilterBtnClicked() {
    if (!initialized)
        return;
    SoundCue::Play("click2");
    // Set before the query, which works out `realPage` from it: page 0 gives 1.
    curPage = 0;
    localeFilter = localeFilter == FILTER::All ? FILTER::Local : FILTER::All;
    updateLocaleBtn();
    queryZuroSlots(true);
}

// Has no check of `initialized`, because this button is the way to recover after a failed
// download.
void MobileUgcPageBehavior::onSyncBtnClicked() {
    SoundCue::Play("click2");
    UpdateLatestTable(true).Forget();
}

void MobileUgcPageBehavior::OnBtnGotoMyUgcPageClickedEventHandler() {
    SoundCue::Play("click4");
    // Noted before the switch; the page of own puzzles sets "Day" on the way back.
    TmpData::Instance().LastActiveUgcMode = "Night";
    auto* root = GlobalBehavior::Instance();
    if (auto* scene = root ? root->GetVaryfiedCurrentSceneController<MobileUgcSceneController>() : nullptr)
        scene->showMyPageCor().Forget();
}

void MobileUgcPageBehavior::OnBtnPlayerLeaderboardClickedEventHandler() {
    Utils::ShowMobilePlayerLeaderboard().Forget();
}

void MobileUgcPageBehavior::OnBtnCreatorLeaderboardClickedEventHandler() {
    Utils::ShowCreatorLeaderboard().Forget();
}

void MobileUgcPageBehavior::onZuroItemClicked(std::string key) {
    SoundCue::Play("click1");
    if (!storyIndexTable)
        return;
    const auto entry = storyIndexTable->RawDetails().find(key);
    // A card can outlive its entry when a sync brings a newer index, in which case the tap is
    // ignored.
    if (entry == storyIndexTable->RawDetails().end())
        return;
    auto* ui = QKUIManager::Current();
    auto* dialog = ui ? ui->GetUI<MobileUgcPreviewDialog>() : nullptr;
    if (!dialog)
        return;
    // The dialog is filled before it is shown, so it does not appear with the previous puzzle's
    // data.
    dialog->Init(entry->second, sortRefOf(key));
    dialog->Show();
}

// Redraws the one card of the puzzle named by the event. Rows are neither queried nor sorted
// again, so the card keeps its place even if its sort value has changed.
void MobileUgcPageBehavior::RefreshUgcZuroSlotEventHandler(RefreshUgcZuroSlotEvent e) {
    if (!storyIndexTable)
        return;
    const auto entry = storyIndexTable->RawDetails().find(e.storyUid);
    if (entry == storyIndexTable->RawDetails().end())
        return;
    // Cards are matched by object name, which has to be the puzzle's uid. A puzzle with no card in
    // the pool needs no redraw.
    for (const auto& card : zuroItemObjects)
        if (card && card->Name() == e.storyUid) {
            if (auto* item = card->GetComponent<SteamZuroItem>())
                item->InitMobileUgc(entry->second, sortRefOf(e.storyUid));
            return;
        }
}
