/*
 * Runs the encyclopedia: it builds one row per inventory entry, shows the rows of the current
 * page, tracks the selection and sells locked details. SelectItem is the hub: it stores the id,
 * resolves the unlock state into `selected`, and then refreshes the view, the button and the title
 * from it. Submit acts on the stored action, and UnlockItem pays, marks the cell and resolves the
 * state again. A cell is read as '0' for undiscovered, '1' for waiting for its price and '2' for
 * paid. Opening and closing wrap all this in a screen fade, and guide mode takes the player's
 * buttons away.
 */
#include "scenes/EncyclopediaUI.h"

#include "scenes/FadeScreen.h"
#include "scenes/MenuPanels.h"
#include "scenes/TitleBackgroundUI.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalDB.h"
#include "state/GlobalData.h"
#include "state/InventoryGrowthService.h"
#include "state/RewardAds.h"
#include "state/StateUtils.h"
#include "state/UIStrings.h"
#include "story/unlockables/QKUnlockableManager.h"
#include "ui/InputBlocker.h"
#include "ui/SoundCue.h"

#include "core/CmdOptParser.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/LayoutGroup.h"
#include "novel/services/ServiceContainer.h"
#include "novel/text/ManagedText.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Shown in the player's language: each is the record of its name in the document "UI".
const novel::ManagedTextFields::Registration encyclopediaUITexts{
    {"未解锁标题", &EncyclopediaUI::未解锁标题},
    {"尚未发现", &EncyclopediaUI::尚未发现},
    {"可解锁", &EncyclopediaUI::可解锁},
    {"可解锁并获得小叶片", &EncyclopediaUI::可解锁并获得小叶片},
    {"解锁效果描述格式", &EncyclopediaUI::解锁效果描述格式}};

} // namespace

VRELLIN_COMPONENT(EncyclopediaUI) {
    VRELLIN_INHERIT(QKCustomUI);
    VRELLIN_FIELD(rightPanelTitleText);
    VRELLIN_FIELD(rightPanelNoText);
    VRELLIN_FIELD(bgImg);
    VRELLIN_FIELD(itemsScrollRectViewport);
    VRELLIN_FIELD(itemsContainer);
    VRELLIN_FIELD(itemTemplate);
    VRELLIN_FIELD(closeBtn);
    VRELLIN_FIELD(submitBtn);
    VRELLIN_FIELD(submitBtnText);
    VRELLIN_FIELD(toggleDocAndCgPage);
    VRELLIN_FIELD(togglePortraitMarkPage);
    VRELLIN_FIELD(docPanel);
    VRELLIN_FIELD(docPanelContentTextContainer);
    VRELLIN_FIELD(docPanelContentTextTemplate);
    VRELLIN_FIELD(docPanelPreviewImg);
    VRELLIN_FIELD(docPanelPreview);
    VRELLIN_FIELD(cgPanel);
    VRELLIN_FIELD(cgDescRoot);
    VRELLIN_FIELD(cgPanelDesc);
    VRELLIN_FIELD(cgPanelPreviewImg);
    VRELLIN_FIELD(cgUnknowImg);
    VRELLIN_FIELD(cgUnknowMark);
}

namespace {

constexpr const char* TitleStatusPanel = "TitleStatusUI";

// OnPage adds 0 or 1 to this value, so the enum has to keep the two categories of a page next to
// each other.
int FirstCategoryOf(EncylopediaPage page) {
    return page == EncylopediaPage::Document ? static_cast<int>(InventoryCatagory::Doc)
                                             : static_cast<int>(InventoryCatagory::Portrait);
}

bool IsPortraitOrMark(InventoryCatagory category) {
    return category == InventoryCatagory::Portrait || category == InventoryCatagory::Mark;
}

// SubmitLabel and Submit both ask here, so the details button appears only for a row that has a
// script to play.
std::optional<std::string> PlaybackOf(const InventoryConfigDB& row) {
    if (!row.extArg)
        return std::nullopt;
    return CmdOptParser(*row.extArg).TryGetCmdWithArg("playback");
}

void SetActive(auto& handle, bool active) {
    if (handle)
        handle->GetGameObject().SetActive(active);
}

/// The content offset of a top-anchored list that brings `child` into the middle of the viewport, kept inside the
/// content.
float CentredOffset(const engine::RectTransform& container, const engine::RectTransform& child,
                    const engine::RectTransform& viewport) {
    const auto rowBounds = child.WorldBounds();
    const auto viewBounds = viewport.WorldBounds();
    const float rowCentre = (rowBounds.min.y + rowBounds.max.y) / 2;
    const float viewCentre = (viewBounds.min.y + viewBounds.max.y) / 2;
    // Shifts the current offset by the gap between the centres: at offset 50, with the view centre
    // at 400 and the row centre at 250, the target is 200.
    const float target = container.localPosition.y + viewCentre - rowCentre;
    // Content shorter than the viewport would make the upper limit negative; the inner max turns
    // it into 0, so such a list stays at its top.
    return std::clamp(target, 0.0f, std::max(container.Size().y - viewport.Size().y, 0.0f));
}

QKUnlockableManager* Unlockables() {
    auto* services = novel::ServiceContainer::Current();
    return services ? services->TryGet<QKUnlockableManager>() : nullptr;
}

} // namespace

// The rules.

bool EncyclopediaUI::AbleToUnlockItem(const std::vector<char>& cells, int detailCount, int& offset) {
    // The record and the table may disagree in length. Stopping at the shorter one keeps every
    // offset found here valid for both the cells and the details.
    const int count = std::min(detailCount, static_cast<int>(cells.size()));
    for (int i = 0; i < count; ++i)
        if (cells[i] == '1') {
            // The first waiting detail wins, so details are sold in order: cells 2, 1, 1 give
            // offset 1, and after that payment offset 2.
            offset = i;
            return true;
        }
    offset = 0;
    return false;
}

EncyclopediaItemState EncyclopediaUI::ResolveItemState(const InventoryConfigDB& row, GlobalData& record) {
    EncyclopediaItemState state;
    auto* cells = record.GetSwitch(row.id);
    // An item without a record keeps the default state.
    if (!cells)
        return state;
    state.unlockable = AbleToUnlockItem(cells->Data(), row.DetailCount(), state.offset);
    // The two kinds of item read '1' differently. Cells 2, 1 make a document both unlocked and
    // unlockable, since its first text can be read already, but a portrait only unlockable: it
    // counts as unlocked once something is paid and nothing waits.
    if (IsPortraitOrMark(row.catagroy))
        state.unlocked = cells->AnyState('2') && !state.unlockable;
    else
        state.unlocked = cells->AnyState([](char cell) { return cell != '0'; });
    return state;
}

EncyclopediaAction EncyclopediaUI::ChooseAction(InventoryCatagory category, const EncyclopediaItemState& state) {
    switch (category) {
    case InventoryCatagory::Portrait:
    case InventoryCatagory::Mark:
        return state.unlockable ? EncyclopediaAction::UnlockPortraitOrMark : EncyclopediaAction::None;
    // A document gets this action even when nothing is for sale. SubmitLabel then gives no label,
    // the button is hidden, and Submit refuses to act on a hidden button.
    case InventoryCatagory::Doc: return EncyclopediaAction::UnlockDoc;
    case InventoryCatagory::CG:
        // A picture waiting for its price may be unlocked at the same time, so the sale is tested
        // before the replay.
        if (state.unlockable)
            return EncyclopediaAction::UnlockCG;
        return state.unlocked ? EncyclopediaAction::ShowCGDetail : EncyclopediaAction::None;
    default: return EncyclopediaAction::None;
    }
}

// No value means that the button is hidden. UpdateCommandBtn depends on this, so a new case must
// return a label only if Submit has something to do for it.
std::optional<std::string> EncyclopediaUI::SubmitLabel(const InventoryConfigDB& row,
                                                       const EncyclopediaItemState& state) {
    const bool cg = row.catagroy == InventoryCatagory::CG;
    if (!cg && row.catagroy != InventoryCatagory::Doc && !IsPortraitOrMark(row.catagroy))
        return std::nullopt;
    if (!state.unlockable) {
        if (cg && state.unlocked && PlaybackOf(row))
            return UIStrings::详细;
        return std::nullopt;
    }
    // ResolveItemState sets `unlockable` only with an offset below the detail count, so the index
    // is in range for a state that came from there.
    const auto& detail = (*row.details)[state.offset];
    // Pictures set their price apart from the word; the other pages run them together.
    const char* gap = cg ? " " : "";
    switch (detail.token) {
    case ResTokenType::Stam: return engine::Format("{0}{1}<sprite=0>x {2}", UIStrings::解锁, gap, detail.tokenCount);
    case ResTokenType::Piece: return engine::Format("{0}{1}<sprite=1>x {2}", UIStrings::解锁, gap, detail.tokenCount);
    default: return UIStrings::解锁;
    }
}

bool EncyclopediaUI::OnPage(const InventoryConfigDB& row, EncylopediaPage page) {
    // With the page's first category numbered n, rows numbered n and n + 1 belong to it; all
    // others, lower numbers included, are left out.
    const int offset = static_cast<int>(row.catagroy) - FirstCategoryOf(page);
    if (offset != 0 && offset != 1)
        return false;
    // A hidden entry still gets a row object and a place in the numbering, but is shown on neither
    // page.
    return !row.extArg || !CmdOptParser(*row.extArg).TryGetOpt("hidden");
}

// Puts the status or description first and the effect, if there is one, on a line below it.
// Waiting is tested before unlocked, because unlockPortraitOrMarkAction sets `unlocked` by hand
// and both may then be true.
std::string EncyclopediaUI::PortraitOrMarkDesc(const InventoryConfigDB& row, const EncyclopediaItemState& state) {
    std::string effect;
    if (auto* growth = InventoryGrowthService::Instance())
        effect = growth->GetEffectDescFromInventory(row);
    // An item that grants nothing shows no empty effect line.
    const std::string line = effect.empty() ? "" : "<br>" + engine::Format(解锁效果描述格式, effect);
    if (state.unlockable)
        return 可解锁 + line;
    if (state.unlocked && row.DetailCount() > 0)
        return (*row.details)[0].desc.value_or("") + line;
    // With no text above it, the effect line loses its leading break tag, which is four characters
    // long.
    return line.empty() ? line : line.substr(4);
}

// Set-up.

void EncyclopediaUI::Awake() {
    QKCustomUI::Awake();
    Initialize().Forget();
}

engine::Task<> EncyclopediaUI::Initialize() {
    // Panels are initialised again whenever a folder of them loads; the list and the click handlers are built once.
    if (initialized)
        co_return;
    // Set before the work starts, so a second call returns at once and cannot add the click
    // handlers twice.
    initialized = true;
    fillListItems();
    // An id that is already there is kept; switchPage and ShowGuideAsync replace it for their
    // page.
    if (!firstUnlockedItemId)
        firstUnlockedItemId = updateListItems();
    if (closeBtn)
        closeBtn->onClick.Listen([this] { Hide(); }, this).Keep();
    if (submitBtn)
        submitBtn->onClick.Listen([this] { Submit(); }, this).Keep();
    auto* record = GlobalData::Instance();
    // Without a record the day background is used.
    if (bgImg)
        setPicture(*bgImg, record && !record->isDay ? "Stage/BG/夜晚书背景" : "Stage/BG/白天书背景");
    // Has to be read before any picture is fitted. The preview methods resize this image, and
    // later calls rely on the stored size to restore it.
    if (cgPanelPreviewImg)
        cgPreviewContainerSize = cgPanelPreviewImg->GetGameObject().GetComponent<engine::RectTransform>()->Size();
    if (cgUnknowImg)
        cgUnknowImgDissloveFilter = cgUnknowImg->GetGameObject().GetComponent<engine::UIFilter>();
    // The template is hidden after the rows were cloned from it; each clone gets its own active
    // state from updateListItems.
    if (itemTemplate)
        itemTemplate->GetGameObject().SetActive(false);
    if (docPanelContentTextTemplate)
        docPanelContentTextTemplate->GetGameObject().SetActive(false);
    setGuideButtons(false);
}

// Hooked here and released in OnDisable as a pair, so disabling and enabling the panel does not
// stack up handlers.
void EncyclopediaUI::OnEnable() {
    if (toggleDocAndCgPage)
        toggleDocAndCgPage->onValueChanged.Add(*this, &EncyclopediaUI::onDocPageToggled);
    if (togglePortraitMarkPage)
        togglePortraitMarkPage->onValueChanged.Add(*this, &EncyclopediaUI::onCollectionPageToggled);
}

void EncyclopediaUI::OnDisable() {
    if (toggleDocAndCgPage)
        toggleDocAndCgPage->onValueChanged.Remove(*this, &EncyclopediaUI::onDocPageToggled);
    if (togglePortraitMarkPage)
        togglePortraitMarkPage->onValueChanged.Remove(*this, &EncyclopediaUI::onCollectionPageToggled);
}

// Makes rows for the whole table, whatever the page, and leaves it to updateListItems to show the
// right ones. Rows of an earlier run are destroyed first. The order of the table becomes the order
// of listItems, which updateTitle uses for numbering.
void EncyclopediaUI::fillListItems() {
    for (auto& item : listItems)
        if (item)
            engine::Destroy(item->GetGameObject());
    listItems.clear();
    auto* db = GlobalDB::Instance();
    if (!itemTemplate || !itemsContainer || !db || !db->InventoryData)
        return;
    for (const auto& entry : *db->InventoryData) {
        auto& object = itemTemplate->GetGameObject().Clone(&itemsContainer->GetGameObject());
        auto* item = object.GetComponent<EncyclopediaListItem>();
        item->Setup(entry.id, [this](EncyclopediaListItem& clicked) { SelectItem(clicked); });
        listItems.emplace_back(item);
    }
}

// Returns the first unlocked row of the current page, or an empty string if there is none. Callers
// keep it as the default selection. Rows of the other page are only switched off, and their
// content is brought up to date when their page is shown.
std::string EncyclopediaUI::updateListItems() {
    auto* db = GlobalDB::Instance();
    auto* record = GlobalData::Instance();
    std::string firstUnlocked;
    for (auto& item : listItems) {
        if (!item)
            continue;
        const auto& row = (*db->InventoryData)[item->Key()];
        const bool shown = OnPage(row, currentPage);
        item->GetGameObject().SetActive(shown);
        if (!shown)
            continue;
        const auto state = ResolveItemState(row, *record);
        item->UpdateContent(state.unlockable, state.unlocked);
        if (state.unlocked && firstUnlocked.empty())
            firstUnlocked = item->Key();
    }
    // Rows were just switched on or off, and a selection that follows reads their world bounds to
    // centre one of them. Laying out at once keeps those bounds from being stale.
    if (itemsContainer)
        if (auto* layout = itemsContainer->GetGameObject().GetComponent<engine::LayoutGroup>())
            layout->LayOutNow();
    return firstUnlocked;
}

// Pages and selection.

void EncyclopediaUI::onDocPageToggled(bool isOn) {
    // The page test makes a repeated toggle harmless to the memory: switching to the page already
    // shown would file its selection under the other page.
    if (isOn && currentPage == EncylopediaPage::Collection)
        switchPage(EncylopediaPage::Document);
}

void EncyclopediaUI::onCollectionPageToggled(bool isOn) {
    if (isOn && currentPage == EncylopediaPage::Document)
        switchPage(EncylopediaPage::Collection);
}

// Each page remembers its own selection. Leaving Document with item A stores A and takes up the
// last Collection item, or an empty id on the first visit; going back stores that one and restores
// A. The old id must be stored before it is overwritten.
void EncyclopediaUI::switchPage(EncylopediaPage page) {
    currentPage = page;
    if (page == EncylopediaPage::Collection) {
        lastCgPageSelectedItemId = selectedItemId;
        selectedItemId = lastCollectionPageSelectedItemId;
    } else {
        lastCollectionPageSelectedItemId = selectedItemId;
        selectedItemId = lastCgPageSelectedItemId;
    }
    firstUnlockedItemId = updateListItems();
    // A portrait may have shrunk the shared preview image to its own shape, so the picture page
    // gets the full size back.
    if (page == EncylopediaPage::Document && cgPanelPreviewImg)
        cgPanelPreviewImg->GetGameObject().GetComponent<engine::RectTransform>()->SetSize(cgPreviewContainerSize);
    setSelectLastItemOrDefault();
}

void EncyclopediaUI::setSelectLastItemOrDefault() {
    // An empty id means that the page has no remembered selection, so its first unlocked row is
    // used.
    const std::string id = selectedItemId.empty() ? firstUnlockedItemId.value_or("") : selectedItemId;
    // Nothing on this page is unlocked yet. The id is cleared before the three updates, which then
    // find no row and clear the title, the price and the button.
    if (id.empty()) {
        SetActive(docPanel, false);
        SetActive(cgPanel, false);
        selectedItemId.clear();
        updateTitle();
        UpdateUnlockableState();
        UpdateCommandBtn();
        return;
    }
    SelectItemByIdAndAdjustViewport(id, 0).Forget();
}

// Searches all rows, including those the current page hides, and compares ids exactly.
EncyclopediaListItem* EncyclopediaUI::findItem(const std::string& id) const {
    for (const auto& item : listItems)
        if (item && item->Key() == id)
            return item.Get();
    return nullptr;
}

engine::Task<> EncyclopediaUI::SelectItemByIdAndAdjustViewport(std::string id, float tweenDuration) {
    auto* item = findItem(id);
    // A missing row is an error here and not a quiet return, so callers with an uncertain id check
    // findItem first, as showCgDetail does.
    if (!item)
        throw std::logic_error("Encyclopedia: no list row '" + id + "'");
    SelectItem(*item);
    if (!itemsContainer || !itemsScrollRectViewport)
        co_return;
    auto* rect = item->GetGameObject().GetComponent<engine::RectTransform>();
    // Taken after SelectItem and before any wait, while the row and its bounds are known to be
    // current.
    const float target = CentredOffset(*itemsContainer, *rect, *itemsScrollRectViewport);
    auto container = itemsContainer;
    // A zero or negative duration sets the offset directly; opening the book and changing pages
    // use this.
    if (tweenDuration <= 0) {
        container->localPosition.y = target;
        co_return;
    }
    co_await engine::Tweens::To<float>([container] { return container->localPosition.y; },
                                       [container](float y) { container->localPosition.y = y; }, target,
                                       engine::Seconds(tweenDuration))
        .SetEase(engine::Ease::OutQuart)
        .SetLink(*container);
}

// The order counts. The id and the serial come first, then UpdateUnlockableState, because the
// view, the button and the title all read the state it resolves.
void EncyclopediaUI::SelectItem(EncyclopediaListItem& item) {
    selectedItemId = item.Key();
    // Tells a running unlockCg that its picture is no longer the current selection.
    ++selectionSerial;
    for (auto& each : listItems)
        if (each)
            each->SetSelected(each->Key() == selectedItemId);
    // Cleared before updateView, which may note a new index. An old one could make a paid
    // paragraph of the next document light up as if it had just been bought.
    lastWaitToUnlockDescIndex.reset();
    if (docPanelContentTextContainer)
        docPanelContentTextContainer->localPosition.y = 0;
    UpdateUnlockableState();
    updateView().Forget();
    UpdateCommandBtn();
    updateTitle();
}

void EncyclopediaUI::SelectTipRecord(const std::string& tipId) {
    auto* item = findItem(tipId);
    if (!item)
        throw std::runtime_error("Failed to select `" + tipId + "` tip record: item with the ID is not found.");
    SelectItem(*item);
}

// Null stands for no selection, a missing table or an unknown id alike, so each caller needs only
// one test.
const InventoryConfigDB* EncyclopediaUI::selectedRow() const {
    auto* db = GlobalDB::Instance();
    if (selectedItemId.empty() || !db || !db->InventoryData)
        return nullptr;
    return db->InventoryData->TryGetValue(selectedItemId);
}

void EncyclopediaUI::updateTitle() {
    const auto* row = selectedRow();
    SetActive(rightPanelTitleText, row != nullptr);
    SetActive(rightPanelNoText, row != nullptr);
    if (!row)
        return;
    // A portrait waiting for its price is not unlocked, so `unlockable` is tested as well; its
    // title is already known to the player.
    if (rightPanelTitleText)
        rightPanelTitleText->SetText(selected.unlocked || selected.unlockable ? row->title.value_or("") : 未解锁标题);
    int number = 0;
    // The number is the place in the full list, not on the page: the third table entry is No.3
    // even while the first two are hidden.
    for (int i = 0; i < static_cast<int>(listItems.size()); ++i)
        if (listItems[i] && listItems[i]->Key() == selectedItemId)
            number = i + 1;
    if (rightPanelNoText)
        rightPanelNoText->SetText(engine::Format("No.{0}", number));
}

// The submit button.

void EncyclopediaUI::UpdateUnlockableState() {
    // Reset before the row is looked up, so that without a selection no price of an earlier item
    // is left for UnlockItem to charge.
    selected = {};
    selectedItemTokenType = ResTokenType::None;
    selectedItemTokenCount = 0;
    const auto* row = selectedRow();
    if (!row)
        return;
    selected = ResolveItemState(*row, *GlobalData::Instance());
    if (selected.unlockable) {
        const auto& detail = (*row->details)[selected.offset];
        selectedItemTokenType = detail.token;
        selectedItemTokenCount = detail.tokenCount;
    }
}

// Kept apart from the label, so unlockDocAction can refresh the action on its own after a sale.
void EncyclopediaUI::updateAction() {
    const auto* row = selectedRow();
    submitAction = row ? ChooseAction(row->catagroy, selected) : EncyclopediaAction::None;
}

void EncyclopediaUI::UpdateCommandBtn() {
    // During a guide the button stays hidden whatever is selected. The action is not refreshed
    // either, so EndGuideAsync calls this method again once the flag is down.
    if (guideModeActive) {
        SetActive(submitBtn, false);
        return;
    }
    updateAction();
    // With nothing selected the button must not keep another page's price and action.
    const auto* row = selectedRow();
    const auto label = row ? SubmitLabel(*row, selected) : std::nullopt;
    SetActive(submitBtn, label.has_value());
    if (label && submitBtnText)
        submitBtnText->SetText(*label);
}

void EncyclopediaUI::Submit() {
    // Guards against a submit that does not come from a usable button. Hiding the button is also
    // what disables an action left over from another state.
    if (!submitBtn || !submitBtn->interactable || !submitBtn->GetGameObject().ActiveInHierarchy())
        return;
    switch (submitAction) {
    case EncyclopediaAction::UnlockDoc: unlockDocAction(); break;
    case EncyclopediaAction::UnlockCG: unlockCgAction(); break;
    case EncyclopediaAction::UnlockPortraitOrMark: unlockPortraitOrMarkAction(); break;
    case EncyclopediaAction::ShowCGDetail:
        // The state is tested again here, since the stored action was chosen earlier.
        if (const auto* row = selectedRow())
            if (auto script = PlaybackOf(*row); script && selected.unlocked)
                showCgDetail(*script).Forget();
        break;
    case EncyclopediaAction::None: break;
    }
}

// Charges the price stored for the selection, so itemId has to be the selected item. It returns
// false with nothing charged or unlocked if the player cannot pay. With 5 pieces and a price of 3,
// 2 remain and the detail opens; with a price of 8 the shortage panel appears.
bool EncyclopediaUI::UnlockItem(const std::string& itemId) {
    auto* record = GlobalData::Instance();
    const int count = selectedItemTokenCount;
    switch (selectedItemTokenType) {
    // A detail without a price skips payment and is unlocked directly.
    case ResTokenType::None: break;
    case ResTokenType::Stam:
        if (record->TotalSta() < count) {
            Utils::ShowInsufficientResourceUI(ResTokenType::Stam, count).Forget();
            return false;
        }
        record->TryConsumeSta(count);
        GlobalData::Save(false);
        break;
    case ResTokenType::Piece:
        if (record->piece.Value() < count) {
            Utils::ShowInsufficientResourceUI(ResTokenType::Piece, count).Forget();
            return false;
        }
        record->AddPiecesAndNotify(-count);
        GlobalData::Save(false);
        break;
    // A token with no payment rule above is treated as a shortage, so it cannot be unlocked for
    // nothing.
    default: Utils::ShowInsufficientResourceUI(selectedItemTokenType, count).Forget(); return false;
    }
    // Must come before UpdateUnlockableState, which moves `selected.offset` on to the next waiting
    // detail. With cells 1, 1 the first sale marks cell 0, and only then does the offset become 1.
    CompletelyUnlock(itemId, selected.offset);
    UpdateUnlockableState();
    if (auto* item = findItem(itemId))
        item->UpdateContent(selected.unlockable, selected.unlocked);
    UpdateCommandBtn();
    updateListItems();
    updateTitle();
    return true;
}

// Marks the detail as paid and applies what hangs on it, without charging anything itself. An
// empty id throws, while an item without a record is left alone.
void EncyclopediaUI::CompletelyUnlock(const std::string& itemId, int offset) {
    if (itemId.empty())
        throw std::invalid_argument("itemId: Can't get unlock status of item with empty ID.");
    auto* record = GlobalData::Instance();
    auto* cells = record->GetSwitch(itemId);
    if (!cells)
        return;
    cells->SetState('2', offset);
    const auto* row = GlobalDB::Instance()->InventoryData->TryGetValue(itemId);
    // An entry can name another unlockable in its arguments, which is opened together with it.
    if (row && row->extArg)
        if (auto other = CmdOptParser(*row->extArg).TryGetCmdWithArg(InventoryConfigDB::SPECIAL_ARG_UNLOCK))
            if (auto* unlockables = Unlockables())
                unlockables->SetItemUnlocked(*other, true);
    GlobalData::Save(false);
    // Done last, when the cell and any linked unlockable are already set, so the rebuilt cache can
    // take them in.
    if (auto* growth = InventoryGrowthService::Instance())
        growth->RebuildCache();
}

void EncyclopediaUI::unlockDocAction() {
    const auto* row = selectedRow();
    // UnlockItem sits in the middle of the condition: it runs only with a row selected, and the
    // category is checked after the sale.
    if (!row || !UnlockItem(selectedItemId) || row->catagroy != InventoryCatagory::Doc)
        return;
    // Each document or picture detail pays one small piece.
    Utils::GrantAdRewards(0, 0, 1, true);
    SoundCue::Play("success4");
    selected.unlocked = true;
    // Calls the text update directly instead of SelectItem, which would clear the noted paragraph
    // index and scroll to the top. With the index kept, updateDocDesc recognises the new paragraph
    // and lights it up.
    updateDocDesc(selectedItemId).Forget();
    updateDocPreview(row->artFile.value_or(""));
    updateAction();
}

void EncyclopediaUI::unlockCgAction() {
    const auto* row = selectedRow();
    if (!row || !UnlockItem(selectedItemId))
        return;
    if (row->catagroy == InventoryCatagory::CG) {
        Utils::GrantAdRewards(0, 0, 1, true);
        SoundCue::Play("success4");
        selected.unlocked = true;
        // The row's file name is passed by value, as the effect goes on after this method returns.
        unlockCg(row->artFile.value_or("")).Forget();
    }
    // updateView is not run again after a sale, so the offer text has to be replaced by the
    // description here.
    if (cgPanelDesc && row->DetailCount() > 0)
        cgPanelDesc->SetText((*row->details)[0].desc.value_or(""));
    animatePreviewUnlockText().Forget();
}

// Follows the picture sale but grants no piece. The text is rebuilt from `selected` after the
// sale, so it can name the next offer if another detail is waiting.
void EncyclopediaUI::unlockPortraitOrMarkAction() {
    const auto* row = selectedRow();
    if (!row || !UnlockItem(selectedItemId))
        return;
    if (IsPortraitOrMark(row->catagroy)) {
        SoundCue::Play("success4");
        selected.unlocked = true;
        UpdateCommandBtn();
    }
    if (cgPanelDesc)
        cgPanelDesc->SetText(PortraitOrMarkDesc(*row, selected));
    animatePreviewUnlockText().Forget();
}

// Guide mode and script parameters.

void EncyclopediaUI::setGuideButtons(bool guide) {
    SetActive(closeBtn, !guide);
    // In a guide the page ignores input but still blocks raycasts, so taps do not pass through to
    // what lies behind it. Both values depend on IsVisible, so this has to run after the
    // visibility has changed, as open does.
    Group().interactable = !guide && IsVisible();
    Group().blocksRaycasts = IsVisible();
}

// Takes the first shown row with something to unlock, or else the first shown row. It goes by the
// rows' active flags, so updateListItems must have run for the wanted page.
std::optional<std::string> EncyclopediaUI::findFirstGuideItemId() const {
    auto* db = GlobalDB::Instance();
    auto* record = GlobalData::Instance();
    std::optional<std::string> firstShown;
    for (const auto& item : listItems) {
        if (!item || !item->GetGameObject().ActiveSelf())
            continue;
        if (ResolveItemState((*db->InventoryData)[item->Key()], *record).unlockable)
            return item->Key();
        if (!firstShown)
            firstShown = item->Key();
    }
    return firstShown;
}

engine::Task<> EncyclopediaUI::ShowGuideAsync(std::optional<std::string> itemId, bool collectionPage,
                                              bool preferUnlockable) {
    // Set before the page and the selection change, because both end in UpdateCommandBtn, which
    // would otherwise bring the submit button back.
    guideModeActive = true;
    const auto page = collectionPage ? EncylopediaPage::Collection : EncylopediaPage::Document;
    auto& toggle = collectionPage ? togglePortraitMarkPage : toggleDocAndCgPage;
    // On the right page only the rows need refreshing. Otherwise the toggle is turned, so that its
    // look matches the page, and its handler does the switch; without a toggle the switch is made
    // directly.
    if (currentPage == page)
        firstUnlockedItemId = updateListItems();
    else if (toggle)
        toggle->SetIsOn(true);
    else
        switchPage(page);
    // This preference outranks an id passed in. If the page shows no rows, the fallback below
    // still applies.
    if (preferUnlockable)
        itemId = findFirstGuideItemId();
    if (!itemId)
        itemId = selectedItemId.empty() ? firstUnlockedItemId.value_or("") : selectedItemId;
    if (!itemId->empty())
        co_await SelectItemByIdAndAdjustViewport(*itemId, 0.15f);
    SetActive(submitBtn, false);
    setGuideButtons(true);
}

engine::Task<> EncyclopediaUI::EndGuideAsync() {
    // The flag is lowered first, since UpdateCommandBtn hides the button as long as it is set.
    guideModeActive = false;
    setGuideButtons(false);
    UpdateCommandBtn();
    co_return;
}

engine::Task<> EncyclopediaUI::SetUIParameters(std::vector<std::string> parameters, bool) {
    if (parameters.empty())
        co_return;
    // Ignores case for plain Latin letters, so Guide equals guide; names of different length do
    // not match.
    auto is = [](const std::string& parameter, std::initializer_list<std::string_view> names) {
        return !parameter.empty() && std::ranges::any_of(names, [&](std::string_view name) {
            return std::ranges::equal(parameter, name, [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            });
        });
    };
    auto any = [&](std::initializer_list<std::string_view> names) {
        return std::ranges::any_of(parameters, [&](const std::string& p) { return is(p, names); });
    };
    const std::string& action = parameters[0];
    if (is(action, {"guide", "引导"})) {
        std::optional<std::string> itemId;
        // The item id is taken by position, while the page and preference words may stand
        // anywhere. For example guide, collection, X opens the Collection page at item X.
        if (parameters.size() >= 3)
            itemId = parameters[2];
        co_await ShowGuideAsync(itemId, any({"collection", "收藏"}), any({"unlockable", "可解锁"}));
    } else if (is(action, {"select", "选择"})) {
        // A select without an id does nothing and makes no sound.
        if (parameters.size() >= 2 && !parameters[1].empty()) {
            SoundCue::Play("光标选择1");
            co_await SelectItemByIdAndAdjustViewport(parameters[1], 0.15f);
        }
    } else if (is(action, {"endGuide", "hideGuide", "结束引导", "隐藏引导"})) {
        co_await EndGuideAsync();
    }
}

// Showing and hiding.

engine::Task<> EncyclopediaUI::ChangeVisibility(bool visible, std::optional<float> duration,
                                                engine::CancellationToken token) {
    // A request for the state already reached ends here, so a repeated open does not fade the
    // screen or reset the list again.
    if (visible == IsVisible())
        co_return;
    if (visible)
        co_await open();
    else
        co_await close();
}

engine::Task<> EncyclopediaUI::open() {
    co_await Initialize();
    // Held until the method returns, so the swap of panels below happens under the cover.
    auto cover = co_await FadeScreen::Shared().ShowFade(0.5f);
    GetGameObject().SetActive(true);
    // Refreshed on each opening, as items may have been discovered while the book was closed. The
    // rows must be current before a default is selected from them.
    updateListItems();
    setSelectLastItemOrDefault();
    // The cover hides the change, so the panel itself needs no fade; the same goes for closing.
    co_await QKCustomUI::ChangeVisibility(true, 0);
    setGuideButtons(guideModeActive);
    if (auto* backdrop = TitleBackgroundUI::Current())
        backdrop->GetGameObject().SetActive(false);
    if (auto* status = FindPanel(TitleStatusPanel))
        status->ChangeVisibility(false, 0).Forget();
}

engine::Task<> EncyclopediaUI::close() {
    // Closing ends a guide the way its script would, so the book opens next time with its close button.
    co_await EndGuideAsync();
    {
        // Input is blocked only for the save; the inner scope releases it before the screen fade
        // starts.
        InputBlocker block;
        co_await GlobalData::SaveAsync(false);
    }
    auto cover = co_await FadeScreen::Shared().ShowFade(0.5f);
    co_await QKCustomUI::ChangeVisibility(false, 0);
    // Mirrors open: the title backdrop and the status panel that were put away there come back
    // while the screen is covered.
    if (auto* backdrop = TitleBackgroundUI::Current()) {
        backdrop->GetGameObject().SetActive(true);
        backdrop->ChangeVisibility(true, 0).Forget();
    }
    if (auto* status = FindPanel(TitleStatusPanel))
        status->ChangeVisibility(true, 0).Forget();
}
