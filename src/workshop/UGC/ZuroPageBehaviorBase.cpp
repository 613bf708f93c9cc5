/*
 * Drives a paged list of puzzle cards and leaves the source of the entries to derived pages.
 * `Awake` looks up the widgets, `OnEnable` points the shared header bar at this page, and
 * `Refresh` updates the labels and calls `queryZuroSlots`, which derived pages override to fill
 * the list. For that they have `recountPages`, `showPageOfCards` and `freshPageNavi`, which all
 * work on `curPage` and `allPage`; the count must be brought up to date before the other two run.
 * Cards are pooled and refilled, not created anew for each page.
 */
#include "workshop/UGC/ZuroPageBehaviorBase.h"

#include "workshop/UGC/SteamZuroItem.h"
#include "workshop/UGC/UgcSceneController.h"
#include "workshop/UGC/UgcWidgets.h"
#include "workshop/UGC/ZuroPageWindow.h"

#include "state/GlobalBehavior.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "ui/SoundCue.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/Transform.h"

#include <cmath>

// Only the card template is registered as a field; the other widgets are looked up by path in
// `findHeaderBar`, so renaming an object in the scene breaks its lookup.
VRELLIN_COMPONENT(ZuroPageBehaviorBase) {
    VRELLIN_FIELD(zuroItemTemplate);
}

namespace {

// A path that leads nowhere gives an empty handle, which is why users of these widgets test them
// first.
template <class T>
engine::Handle<T> Find(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = root.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

/// Replaces every listener of a header button with the enabled page's own.
template <class Page>
void Take(const engine::Handle<engine::Button>& button, Page& page, void (ZuroPageBehaviorBase::*handler)()) {
    if (!button)
        return;
    button->onClick.Clear();
    button->onClick.Add(page, handler);
}

} // namespace

void ZuroPageBehaviorBase::findHeaderBar() {
    engine::GameObject* header = nullptr;
    // Climbs from the parent and stops at the nearest ancestor that has the bar, which lets
    // sibling pages find the same one. Without a bar the header handles stay empty and the page
    // still works.
    for (engine::GameObject* ancestor = GetGameObject().Parent(); ancestor && !header; ancestor = ancestor->Parent())
        header = ancestor->Find("UgcHeaderBar");
    if (header) {
        filterBtn = Find<engine::Button>(*header, "FilterField/FilterToggle");
        sortTypeBtn = Find<engine::Button>(*header, "OrderField/OrderToggle");
        sortBtn = Find<engine::Button>(*header, "OrderField/Order2Toggle");
        syncBtn = Find<engine::Button>(*header, "Status/SyncBtn");
        searchBtn = Find<engine::Button>(*header, "SearchField/SearchBtn");
        searchInput = Find<engine::InputField>(*header, "SearchField/PopupInputField");
        if (searchInput)
            searchInput->lineType = engine::LineType::SingleLine;
        searchField = header->Find("SearchField");
        orderField = header->Find("OrderField");
        languageField = header->Find("LanguageField");
        localeBtn = Find<engine::Button>(*header, "LanguageField/FilterToggle");
    }
    // Navigator and card holder are looked up under the page itself, so each page has its own.
    engine::GameObject& page = GetGameObject();
    pageNaviObj = page.Find("PageNavigator");
    prevXBtn = Find<engine::Button>(page, "PageNavigator/Navigator/PrevPageX");
    prevBtn = Find<engine::Button>(page, "PageNavigator/Navigator/PrevPage");
    nextBtn = Find<engine::Button>(page, "PageNavigator/Navigator/NextPage");
    nextXBtn = Find<engine::Button>(page, "PageNavigator/Navigator/NextPageX");
    pageIndexLabel = Find<engine::Label>(page, "PageNavigator/Navigator/Statistics");
    slotContentHolder = page.Find("UgcContent/Viewport/Content");
}

void ZuroPageBehaviorBase::Awake() {
    findHeaderBar();
    // These buttons aren't shared, so one registration for the page's lifetime is enough; the
    // header's are taken over again on each enable.
    if (prevXBtn)
        prevXBtn->onClick.Add(*this, &ZuroPageBehaviorBase::onPrevXBtnClicked);
    if (prevBtn)
        prevBtn->onClick.Add(*this, &ZuroPageBehaviorBase::onPrevBtnClicked);
    if (nextBtn)
        nextBtn->onClick.Add(*this, &ZuroPageBehaviorBase::onNextBtnClicked);
    if (nextXBtn)
        nextXBtn->onClick.Add(*this, &ZuroPageBehaviorBase::onNextXBtnClicked);
}

void ZuroPageBehaviorBase::OnEnable() {
    // The handlers are virtual members, so a click reaches the derived page's override.
    Take(filterBtn, *this, &ZuroPageBehaviorBase::onFilterBtnClicked);
    Take(sortTypeBtn, *this, &ZuroPageBehaviorBase::onSortTypeBtnClicked);
    Take(sortBtn, *this, &ZuroPageBehaviorBase::onSortBtnClicked);
    Take(syncBtn, *this, &ZuroPageBehaviorBase::onSyncBtnClicked);
    Take(searchBtn, *this, &ZuroPageBehaviorBase::onSearchBtnClicked);
    if (searchInput) {
        searchInput->onSubmit.Clear();
        searchInput->onSubmit.Add(*this, &ZuroPageBehaviorBase::onSearchSubmitted);
    }
}

engine::Task<> ZuroPageBehaviorBase::Init() {
    auto* root = GlobalBehavior::Instance();
    // The cast gives null under any other scene controller. `CurrentSceneController` must already
    // be set when this runs, since it is read only once here.
    controller = root ? dynamic_cast<UgcSceneController*>(root->CurrentSceneController) : nullptr;
    co_return;
}

void ZuroPageBehaviorBase::Refresh() {
    updateFilterLabel();
    updateSortTypeLabel();
    updateSortLabel();
    updataSearchLabel();
    updateLocaleBtn();
    queryZuroSlots(true);
    auto& tmp = TmpData::Instance();
    if (tmp.LastActiveUgcKey && !tmp.LastActiveUgcKey->empty()) {
        // Copied and forgotten before the preview opens: the reset would destroy the original
        // string, and a `Refresh` set off by the click would otherwise open the same puzzle again.
        const std::string key = *tmp.LastActiveUgcKey;
        tmp.LastActiveUgcKey.reset();
        onZuroItemClicked(key);
    }
}

void ZuroPageBehaviorBase::updateLocaleBtn() {
    SetShown(languageField, false);
}

void ZuroPageBehaviorBase::step(int delta) {
    SoundCue::Play("光标选择1");
    // A step that would leave the list changes nothing but has already played its sound: from page
    // index 3 of 7, +5 would be 8 and is refused. An accepted step passes false, as the page
    // changes and not the query.
    if (const auto page = ZuroPageWindow::Step(curPage, allPage, delta)) {
        curPage = *page;
        queryZuroSlots(false);
    }
}

void ZuroPageBehaviorBase::onPrevXBtnClicked() {
    step(-5);
}

void ZuroPageBehaviorBase::onPrevBtnClicked() {
    step(-1);
}

void ZuroPageBehaviorBase::onNextBtnClicked() {
    step(1);
}

void ZuroPageBehaviorBase::onNextXBtnClicked() {
    step(5);
}

void ZuroPageBehaviorBase::freshPageNavi() {
    const auto navigator = ZuroPageWindow::NavigatorFor(curPage, allPage);
    SetShown(pageNaviObj, navigator.shown);
    // The buttons are left as they were, since their parent is now hidden.
    if (!navigator.shown)
        return;
    SetShown(prevXBtn, navigator.backFive);
    SetShown(prevBtn, navigator.backOne);
    SetShown(nextBtn, navigator.forwardOne);
    SetShown(nextXBtn, navigator.forwardFive);
    if (pageIndexLabel)
        pageIndexLabel->SetText(navigator.label);
}

void ZuroPageBehaviorBase::recountPages(std::size_t count, int pageSize) {
    // The new page count must come first, because the clamp uses it. With 5 pages shrinking to 3,
    // a `curPage` of 4 becomes 2.
    allPage = ZuroPageWindow::PageCount(count, pageSize);
    curPage = ZuroPageWindow::ClampPage(curPage, allPage);
}

void ZuroPageBehaviorBase::MakeSureGenerateZuroItemSlot(int count) {
    if (!zuroItemTemplate || !slotContentHolder)
        return;
    // The pool only grows. New cards start hidden and are shown once they have been filled.
    while (static_cast<int>(zuroItemObjects.size()) < count) {
        engine::GameObject& card = zuroItemTemplate->Clone(slotContentHolder.Get());
        card.SetActive(false);
        zuroItemObjects.emplace_back(card);
    }
}

void ZuroPageBehaviorBase::DisableAllZuroItemSlot() {
    for (const auto& card : zuroItemObjects) {
        if (!card)
            continue;
        // Resets the card's state before hiding it, so the next entry to use the card doesn't
        // inherit it.
        if (auto* item = card->GetComponent<SteamZuroItem>())
            item->ResetState();
        card->SetActive(false);
    }
}

void ZuroPageBehaviorBase::showPageOfCards(const std::vector<std::string>& keys, int pageSize,
                                           const std::function<void(SteamZuroItem&, const std::string&)>& fill) {
    MakeSureGenerateZuroItemSlot(pageSize);
    // Hiding the whole pool first is what clears a short last page: 13 keys at 6 a page leave one
    // card on page index 2, and the other five stay hidden.
    DisableAllZuroItemSlot();
    const auto shown = ZuroPageWindow::Slice(keys, curPage, pageSize);
    // The second bound matters when the template or the holder is missing and the pool could not
    // grow.
    for (std::size_t i = 0; i < shown.size() && i < zuroItemObjects.size(); ++i) {
        engine::GameObject* card = zuroItemObjects[i].Get();
        auto* item = card ? card->GetComponent<SteamZuroItem>() : nullptr;
        if (!item)
            continue;
        // The click listener captures this copy by value, because `shown` is gone by the time the
        // card is tapped.
        const std::string key = shown[i];
        card->SetName(key);
        fill(*item, key);
        if (item->clickButton) {
            // A reused card still has the listener of its previous entry; without this a tap would
            // open both puzzles.
            item->clickButton->onClick.Clear();
            item->clickButton->onClick.Listen([this, key] { onZuroItemClicked(key); }, this).Keep();
        }
        card->SetActive(true);
    }
}

void ZuroPageBehaviorBase::showSortDirection(bool ascending) {
    if (!sortBtn)
        return;
    engine::GameObject& button = sortBtn->GetGameObject();
    if (auto* text = Find<engine::Label>(button, "Text").Get())
        text->SetText(ascending ? UIStrings::升序 : UIStrings::降序);
    if (engine::GameObject* icon = button.Find("Icon")) {
        // Taking the absolute value and then setting the sign makes repeated calls harmless: with
        // a scale of 1, descending gives -1 however often it is called.
        const float y = std::abs(button.GetTransform().localScale.y);
        icon->GetTransform().localScale.y = ascending ? y : -y;
    }
}
