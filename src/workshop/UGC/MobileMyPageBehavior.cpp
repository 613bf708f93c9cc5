/*
 * Shows the player's own puzzles as pages of cards, read from the store on this device, and
 * creates new ones. A query copies the store's map into `zuroCache`; a sorted copy of that gives
 * the keys for the cards, and a tapped card is looked up in the store again by its key. Creating a
 * puzzle stores and saves a default record first, then plays a show over the first slot, and at
 * the end loads the editor scene with the new key. Each refresh first makes sure that the creation
 * agreement has been accepted, and a refusal leads back to the title.
 */
#include "workshop/UGC/MobileMyPageBehavior.h"

#include "workshop/UGC/CreateAnimation/CreateZuroAnimationController.h"
#include "workshop/UGC/SteamZuroItem.h"
#include "workshop/UGC/UgcSceneController.h"
#include "workshop/UGC/UgcWidgets.h"
#include "workshop/UGC/ZuroPageWindow.h"
#include "workshop/UGC/ZuroPreviewDialogs.h"
#include "workshop/UI/Popup/Leaderboard/LeaderboardView.h"

#include "core/TemplateLoading.h"
#include "core/Utils.h"
#include "platform/PlatformManager.h"
#include "platform/Providers.h"
#include "puzzle/ZuroExit.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "state/Ugc/PersistentUgcData.h"
#include "state/Ugc/PersistentUgcInfo.h"
#include "story/ui/QKUIManager.h"
#include "ui/DialogUtils.h"
#include "ui/InputBlocker.h"
#include "ui/PopupCommonUI.h"

#include "ui/SoundCue.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/async/Waits.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/LayoutGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextureAssets.h"
#include "novel/services/ServiceContainer.h"

#include <chrono>
#include <random>

// `sprLoader`, `zuroCache` and `sortASC` are not listed, as they are filled in code: by `Init`, by
// each query and by each refresh.
VRELLIN_COMPONENT(MobileMyPageBehavior) {
    VRELLIN_INHERIT(ZuroPageBehaviorBase);
    VRELLIN_FIELD(createBtn);
    VRELLIN_FIELD(createAnim);
    VRELLIN_FIELD(createSequencePlayer);
    VRELLIN_FIELD(toSteamPageBtn);
    VRELLIN_FIELD(createZuroAnimController);
    VRELLIN_FIELD(btnCreatorLeaderboard);
}

VRELLIN_COMPONENT(SteamPageBehavior) {
    VRELLIN_INHERIT(ZuroPageBehaviorBase);
}

VRELLIN_COMPONENT(MyPageBehavior) {
    VRELLIN_INHERIT(ZuroPageBehaviorBase);
}

namespace {

/// A new puzzle's key: a random GUID, lower case, in its 8-4-4-4-12 form.
std::string NewGuid() {
    // One generator serves the whole run. It is seeded at the first call, and later keys continue
    // the same sequence.
    static std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<int> digit(0, 15);
    std::string guid;
    for (int i = 0; i < 32; ++i) {
        // The dash goes in before digits 8, 12, 16 and 20, which gives 32 digits and 4 dashes, 36
        // characters in all. Digit 12 is fixed to 4, and digit 16 is 8 plus 0 to 3, so one of 8,
        // 9, a or b.
        if (i == 8 || i == 12 || i == 16 || i == 20)
            guid += '-';
        // Version 4, variant 1, as a GUID generator writes them.
        const int value = i == 12 ? 4 : i == 16 ? 8 + digit(random) % 4 : digit(random);
        guid += "0123456789abcdef"[value];
    }
    return guid;
}

// Null when the texture cannot be loaded, so a caller has to cope with having no picture.
std::shared_ptr<const engine::Sprite> CatalogueSprite(const std::string& name) {
    auto texture = engine::LoadTextureAsset(name);
    return texture ? std::make_shared<const engine::Sprite>(engine::Sprite::Whole(std::move(texture))) : nullptr;
}

} // namespace

engine::Task<> MobileMyPageBehavior::Init() {
    co_await ZuroPageBehaviorBase::Init();
    co_await engine::NextFrame();
    // The loader exists only after the base's set-up and one more frame. Code that uses it
    // therefore checks for null first.
    sprLoader = Utils::CreateResourceLoader("Stage/BG/");
}

void MobileMyPageBehavior::OnDestroy() {
    // `this` is the same holder that `waitForAnim` passes when loading, so this gives back what
    // the page loaded. The loader is null if the page goes before `Init` has finished.
    if (sprLoader)
        sprLoader->ReleaseAll(this);
}

void MobileMyPageBehavior::OnEnable() {
    ZuroPageBehaviorBase::OnEnable();
    if (createBtn)
        createBtn->onClick.Add(*this, &MobileMyPageBehavior::onCreateClicked);
    if (toSteamPageBtn)
        toSteamPageBtn->onClick.Add(*this, &MobileMyPageBehavior::onToSteamPageBtnClicked);
    if (btnCreatorLeaderboard)
        btnCreatorLeaderboard->onClick.Add(*this, &MobileMyPageBehavior::OnBtnPlayerLeaderboardClickedEventHandler);
}

// Takes off the three handlers added in `OnEnable`. Each pair of object and method must match the
// one added there, so a new button needs a line in both places.
void MobileMyPageBehavior::OnDisable() {
    if (createBtn)
        createBtn->onClick.Remove(*this, &MobileMyPageBehavior::onCreateClicked);
    if (toSteamPageBtn)
        toSteamPageBtn->onClick.Remove(*this, &MobileMyPageBehavior::onToSteamPageBtnClicked);
    if (btnCreatorLeaderboard)
        btnCreatorLeaderboard->onClick.Remove(*this, &MobileMyPageBehavior::OnBtnPlayerLeaderboardClickedEventHandler);
}

void MobileMyPageBehavior::Refresh() {
    SetShown(createAnim, false);
    // Reset before the base refreshes, so that a list drawn from there already has the newest
    // first.
    sortASC = false;
    SetShown(languageField, false);
    ZuroPageBehaviorBase::Refresh();
    auto* record = GlobalData::Instance();
    // The question is started without waiting, so the refresh completes behind the dialog. Without
    // a global record nothing is asked.
    if (record && !record->UserTermAgreement()) {
        engine::Log::Info("未签署创意工坊法律协议");
        showTermAgreement().Forget();
    }
    engine::Log::Info("mobile my page Refreshed");
}

void MobileMyPageBehavior::updateFilterLabel() {
    SetShown(filterBtn, false);
    // Own puzzles are read from this device; there is nothing to fetch again.
    SetShown(syncBtn, false);
}

// Own puzzles have a single sort key, the last update, so there is no type to choose and the whole
// order field is hidden.
void MobileMyPageBehavior::updateSortTypeLabel() {
    SetShown(orderField, false);
}

void MobileMyPageBehavior::updateSortLabel() {
    SetShown(orderField, false);
}

// The query here takes no search text, so the field would have no effect.
void MobileMyPageBehavior::updataSearchLabel() {
    SetShown(searchField, false);
}

void MobileMyPageBehavior::updateLocaleBtn() {
    SetShown(languageField, false);
}

void MobileMyPageBehavior::onSortBtnClicked() {
    sortASC = !sortASC;
    showSortDirection(sortASC);
    queryZuroSlots(false);
}

void MobileMyPageBehavior::onSearchBtnClicked() {
    queryZuroSlots(false);
}

// Serves as the preview dialog's callback. The flag makes no difference, because the list is
// rebuilt from the store either way.
void MobileMyPageBehavior::FreshZuroSlots(bool) {
    queryZuroSlots(false);
}

// The cache shares the store's records rather than copying them. If the store has no map, the list
// is empty and the page count is worked out from 0.
void MobileMyPageBehavior::queryZuroSlots(bool) {
    zuroCache.clear();
    if (const auto& mine = PersistentUgcData::Instance().MyUgc)
        for (const auto& [key, record] : *mine)
            zuroCache.emplace_back(key, record);
    // Deleting the last puzzle of the last page lands on the page before.
    recountPages(zuroCache.size(), PageSize);
    // The recount has to come first, since the current page may have changed and both the
    // navigation and the cards depend on it.
    freshPageNavi();
    genMyZuroSlot();
}

// Sorts a copy, so `zuroCache` keeps the store's order and puzzles with equal times fall back to
// it in either direction.
std::vector<std::pair<std::string, std::shared_ptr<PersistentUgcInfo>>> MobileMyPageBehavior::filterData() const {
    auto ordered = zuroCache;
    ZuroPageWindow::StableSortBy(
        ordered,
        [](const auto& entry) {
            // A record without author info gets a default time, so such records compare as equal
            // and stay together.
            const auto* author = entry.second ? entry.second->storyAuthorInfo.get() : nullptr;
            return author ? author->LastUpdateTime : engine::DateTime();
        },
        sortASC);
    return ordered;
}

void MobileMyPageBehavior::genMyZuroSlot() {
    const auto ordered = filterData();
    std::vector<std::string> keys;
    for (const auto& entry : ordered)
        keys.push_back(entry.first);
    // The lambda borrows `ordered`, so it must be called before this method returns. The search
    // result is used unchecked, which holds as long as the keys handed back are those from `keys`.
    showPageOfCards(keys, PageSize, [&ordered](SteamZuroItem& card, const std::string& key) {
        const auto found =
            std::ranges::find(ordered, key, &std::pair<std::string, std::shared_ptr<PersistentUgcInfo>>::first);
        card.InitEdit(found->second);
    });
}

void MobileMyPageBehavior::onZuroItemClicked(std::string key) {
    SoundCue::Play("click1");
    const auto& mine = PersistentUgcData::Instance().MyUgc;
    const auto found = mine ? mine->find(key) : UgcMap::iterator{};
    // The missing map is tested first: the placeholder iterator must not be compared when there is
    // no map to compare it with.
    if (!mine || found == mine->end()) {
        engine::Log::Error("不存在对应key的汤: {}", key);
        return;
    }
    auto* ui = QKUIManager::Current();
    // The callback keeps a bare pointer to this page, so the page must still exist when the dialog
    // calls it.
    if (auto* dialog = ui ? ui->GetUI<MobileMyUgcPreviewDialog>() : nullptr)
        dialog->InitAndShow(found->second, [this](bool needQuery) { FreshZuroSlots(needQuery); });
}

void MobileMyPageBehavior::onToSteamPageBtnClicked() {
    SoundCue::Play("click4");
    // "Day" stands for the browse page; `OpenEditor` and the browse page's own button set "Night"
    // for the player's side.
    TmpData::Instance().LastActiveUgcMode = "Day";
    auto* root = GlobalBehavior::Instance();
    if (auto* scene = root ? root->GetVaryfiedCurrentSceneController<MobileUgcSceneController>() : nullptr)
        scene->ShowBrowsePage();
}

void MobileMyPageBehavior::OnBtnPlayerLeaderboardClickedEventHandler() {
    Utils::ShowCreatorLeaderboard().Forget();
}

void MobileMyPageBehavior::onCreateClicked() {
    // The achievement is optional: if a service or provider is missing, this step is skipped and
    // the puzzle is still created.
    if (auto* services = novel::ServiceContainer::Current())
        if (auto* platform = services->TryGet<PlatformManager>())
            if (auto achievements = platform->GetAchievementProvider())
                achievements->SetAchievement("UGC_CREATE");
    waitForAnim().Forget();
}

engine::Task<> MobileMyPageBehavior::waitForAnim() {
    // Lives as long as the coroutine, so input is given back on every way out, an exception
    // included.
    InputBlocker blocker;
    const std::string id = NewGuid();
    auto record = PersistentUgcInfo::CreateDefault(id);
    auto& store = PersistentUgcData::Instance();
    // Stored and handed to the save before the show begins, so an interrupted show does not cost
    // the player the puzzle and the editor can find it by its key.
    store.UpdateMyUgc(record);
    GlobalBehavior::GamePersistentSave(record, UgcSource::Mine);
    co_await store.SyncMyUgcPreview(record);

    // Fills the pool first, because its last card is borrowed for the new puzzle.
    MakeSureGenerateZuroItemSlot(PageSize);
    if (!zuroItemObjects.empty() && zuroItemObjects.back()) {
        engine::GameObject& card = *zuroItemObjects.back();
        card.SetActive(true);
        card.SetParent(slotContentHolder.Get());
        card.SetSiblingIndex(1);
        card.SetName(id);
        if (auto* item = card.GetComponent<SteamZuroItem>())
            item->InitEdit(record);
        // Active but transparent: the card takes up its place in the layout while the show plays
        // above it.
        if (auto* group = card.GetComponent<engine::CanvasGroup>())
            group->alpha = 0;
    }
    // The store has just grown: with nine cards a page, a tenth puzzle needs a second page.
    recountPages(store.MyUgc ? store.MyUgc->size() : 0, PageSize);
    freshPageNavi();

    SetShown(createAnim, true);
    // A record without story data counts as day and gets the yellow background.
    const bool day = !record->storyFlowData || record->storyFlowData->IsDay();
    const std::string background = day ? "bgugcyellow_prev" : "bgugcblue_prev";
    std::shared_ptr<const engine::Sprite> preview;
    if (sprLoader) {
        co_await sprLoader->LoadOrErr(background, this);
        if (const auto path = sprLoader->Locate(background))
            preview = CatalogueSprite(*path);
    }
    if (createZuroAnimController) {
        createZuroAnimController->UpdatePreview(preview);
        createZuroAnimController->UpdateTitle(record->storyFlowData ? record->storyFlowData->title : std::nullopt);
        createZuroAnimController->UpdateAuthorName(record->storyAuthorInfo ? record->storyAuthorInfo->Name
                                                                           : std::nullopt);
    }
    // Must follow the activation of the new card, which may be the only one to measure by, and
    // come before the sequence plays.
    placeOverFirstCard();
    if (createSequencePlayer) {
        createSequencePlayer->Stop();
        createSequencePlayer->Play();
        // An emptied player handle also ends the wait; otherwise the coroutine would hang with
        // input blocked.
        co_await engine::WaitUntil(
            [this] { return !createSequencePlayer || createSequencePlayer->State() != engine::PlayState::Playing; });
    }
    co_await engine::Delay(std::chrono::milliseconds(1000));
    OpenEditor(id);
}

void MobileMyPageBehavior::placeOverFirstCard() {
    if (!createAnim || !slotContentHolder)
        return;
    // Cards were moved and switched on just now, so their positions are out of date until the
    // layout is run.
    if (auto* layout = slotContentHolder->GetComponent<engine::LayoutGroup>())
        layout->LayOutNow();
    // The pool's first card stands in the first slot. Before the first own puzzle it is hidden and was never laid
    // out; the new card, the only one shown, holds that slot then.
    const auto first =
        std::ranges::find_if(zuroItemObjects, [](const auto& card) { return card && card->ActiveSelf(); });
    if (first == zuroItemObjects.end())
        return;
    auto* from = (*first)->GetComponent<engine::RectTransform>();
    auto* to = createAnim->GetComponent<engine::RectTransform>();
    if (from && to)
        to->localPosition = from->localPosition;
}

void MobileMyPageBehavior::OpenEditor(const std::string& storyID) {
    // The mode and scene to return to are noted before the load is requested.
    auto& tmp = TmpData::Instance();
    tmp.LastActiveUgcMode = "Night";
    tmp.LastActiveUgcSceneMode = SceneLoadMode::MobileUgc;
    if (auto* root = GlobalBehavior::Instance())
        root->LoadSceneAndRunScenario("ZuroUGC", SceneLoadMode::None, IdLoadArg(storyID));
}

engine::Task<> MobileMyPageBehavior::showTermAgreement() {
    auto* ui = QKUIManager::Current();
    auto* agreement =
        ui ? dynamic_cast<PopupCommonUI*>(co_await ui->GetOrLoadUI("UgcCreateAgreementUI", true)) : nullptr;
    // An agreement window that cannot be loaded counts as "No", so the player goes back to the
    // title instead of getting in without an answer.
    const std::string answer = agreement ? co_await agreement->ShowConfirm("", "", "", "", false, false) : "No";
    auto* root = GlobalBehavior::Instance();
    if (answer != "Yes") {
        if (root)
            root->LoadSceneAndRunScenario("Title", SceneLoadMode::ReturnFromUgc, "");
        co_return;
    }
    // Consent is recorded after this notice has been awaited. If the game ends before that, the
    // next refresh asks again.
    co_await Utils::ShowNotifyUI(UIStrings::手机版仅导出提示, UIStrings::提示);
    if (auto* record = GlobalData::Instance()) {
        record->SetSwitchState(GlobalData::SystemSwitchKey, GlobalData::System_UserTermAgreement, '2');
        GlobalData::Save(false);
    }
}
