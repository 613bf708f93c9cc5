/*
 * Runs the workshop scene in a desktop and a mobile form, each with a browse page and a page of
 * the player's own puzzles. Prepare loads the shared panels, initialises both pages and shows the
 * one the saved marker asks for; Ready then shows the corner group, starts the music and asks
 * about uploading player data. Later page changes go through SwitchPage, which swaps the pages
 * behind a fade. Prepare must finish before Ready, because it fills the corner group that Ready
 * shows.
 */
#include "workshop/UGC/UgcSceneController.h"

#include "workshop/UGC/MobileMyPageBehavior.h"
#include "workshop/UGC/MobileUgcPageBehavior.h"
#include "workshop/UGC/MobileUgcQueryFilterExtension.h"
#include "workshop/UGC/UgcConsentUI.h"
#include "workshop/UGC/ZuroPageBehaviorBase.h"

#include "net/QKNetwork/QKApiClient.h"
#include "net/QKNetwork/RemoteResources/RemoteResourcesProvider.h"
#include "scenes/FadeScreen.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/TmpData.h"
#include "story/ui/QKUIManager.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "novel/services/ServiceContainer.h"

VRELLIN_COMPONENT(UgcSceneController) {
    VRELLIN_INHERIT(SceneControllerBase);
    VRELLIN_FIELD(ugcPage);
    VRELLIN_FIELD(myPage);
}

VRELLIN_COMPONENT(MobileUgcSceneController) {
    VRELLIN_INHERIT(SceneControllerBase);
    VRELLIN_FIELD(mobileUgcPageBehavior);
    VRELLIN_FIELD(mobieMyPageBehavior);
}

using QKNetwork::RemoteResources::RemoteResourcesProvider;
using QKNetwork::RemoteResources::UgcStorySortRefTable;

namespace {

// Takes null, so a scene whose template lacks a page still runs with the other.
void Activate(engine::Component* page, bool active) {
    if (page)
        page->GetGameObject().SetActive(active);
}

// Asks about the whole hierarchy: a page that is on under a parent that is off counts as not
// active.
bool ActiveInScene(engine::Component* page) {
    return page && page->GetGameObject().ActiveInHierarchy();
}

} // namespace

namespace UgcBrowseScene {

engine::Task<novel::CustomPanel*> AddUI(std::vector<std::string> paths) {
    auto* ui = QKUIManager::Current();
    if (!ui)
        co_return nullptr;
    novel::CustomPanel* corner = nullptr;
    // Appended last on purpose: the loop recognises the corner group as the final path and returns
    // that panel alone.
    paths.emplace_back("Title/CommonGroupUI");
    for (const std::string& path : paths) {
        try {
            novel::CustomPanel* panel = co_await ui->LoadAndInstantiateUI(path, true);
            if (path == paths.back())
                corner = panel;
        } catch (const engine::Cancelled&) {
            throw;
        } catch (const std::exception& error) {
            // A panel that fails is logged and the loop goes on, so one broken panel does not keep
            // the others from loading. If the corner group itself fails, the result is null.
            engine::Log::Error("[UgcScene] the panel {} could not be loaded: {}", path, error.what());
        }
    }
    co_return corner;
}

void Ready(novel::CustomPanel* cornerGroup) {
    if (cornerGroup)
        cornerGroup->Show();
    auto* root = GlobalBehavior::Instance();
    if (root)
        root->PlayBGM("工坊", 2, true);
    // Installed before the permission request below, which may need these screens to put its
    // question.
    QKNetwork::QKApiClient::SetConsentUI(&UgcConsentUI::Shared());
    auto* client = QKNetwork::QKApiClient::Instance();
    const auto* record = GlobalData::Instance();
    // Not awaited, so the scene is usable while the question is still open. Without a client or a
    // progress record nothing is asked.
    if (client && record)
        client->RequestPlayerDataUploadPermission(record->PlayerInfo.UID.value_or("")).Forget();
}

engine::Task<> SwitchPage(ZuroPageBehaviorBase* leave, ZuroPageBehaviorBase* show) {
    // The cover is held in a local until the coroutine ends, so it outlasts the swap and the
    // refresh.
    auto cover = co_await FadeScreen::Shared().ShowFade(0.5f);
    Activate(leave, false);
    Activate(show, true);
    // Refreshed only after it has been activated, the same order both Prepare methods use.
    if (show)
        show->Refresh();
}

bool ShowsMyPage(const char* markerForMyPage) {
    // The marker may be unset, and then it equals no text, so the browse page opens.
    return TmpData::Instance().LastActiveUgcMode == markerForMyPage;
}

} // namespace UgcBrowseScene

bool UgcSceneController::IsMyPageActive() const {
    return ActiveInScene(myPage.Get());
}

engine::Task<> UgcSceneController::Prepare() {
    // Set before either page is initialised, so the index table already has its locale rule when
    // the pages start using it.
    QKNetwork::RemoteResources::UgcStoryIndexTable::MatchLocale = &MobileUgcQueryFilterExtension::MatchLocale;
    cornerGroup =
        co_await UgcBrowseScene::AddUI({"Zuro/ZuroPreviewUgcDialog", "Zuro/ZuroPreviewMyDialog", "AvatarEditUI"});
    if (UIRoot())
        UIRoot()->GetGameObject().SetActive(true);
    // Both pages are off while they initialise, so neither is seen half filled.
    Activate(ugcPage.Get(), false);
    Activate(myPage.Get(), false);
    // Runs beside the page setup without being awaited; the pages must cope with the table
    // arriving later or not at all.
    UpdateStoryMetaTable().Forget();
    // Both pages are initialised, one after the other, even though one stays hidden; a later
    // switch then only has to activate and refresh.
    if (ugcPage)
        co_await ugcPage->Init();
    if (myPage)
        co_await myPage->Init();
    // The desktop scene reads the marker the other way round.
    ZuroPageBehaviorBase* shown = UgcBrowseScene::ShowsMyPage("Day") ? myPage.Get() : ugcPage.Get();
    Activate(shown, true);
    if (shown)
        shown->Refresh();
    // The marker serves one visit. Unless it is set again, the next Prepare opens the browse page.
    TmpData::Instance().LastActiveUgcMode.reset();
}

void UgcSceneController::Ready() {
    UgcBrowseScene::Ready(cornerGroup.Get());
}

void UgcSceneController::ShowMyPage() {
    // Started and not awaited, so the caller returns at once while the fade runs.
    showMyPageCor().Forget();
}

void UgcSceneController::ShowSteamPage() {
    showSteamPageCor().Forget();
}

engine::Task<> UgcSceneController::showMyPageCor() {
    co_await UgcBrowseScene::SwitchPage(ugcPage.Get(), myPage.Get());
}

engine::Task<> UgcSceneController::showSteamPageCor() {
    co_await UgcBrowseScene::SwitchPage(myPage.Get(), ugcPage.Get());
}

engine::Task<> UgcSceneController::UpdateStoryMetaTable() {
    // Each step needs the one before it, and a missing service, provider or agent ends as a null
    // agent. The old table then stays, as it does when the update reports false.
    auto* services = novel::ServiceContainer::Current();
    auto* provider = services ? services->TryGet<RemoteResourcesProvider>() : nullptr;
    auto* agent = provider ? provider->GetTableAgent<UgcStorySortRefTable>("UgcStorySortRefTable") : nullptr;
    if (agent && co_await agent->UpdateResource(false))
        UgcStoryMetaTable = agent->ResourceHost().Content();
}

bool MobileUgcSceneController::IsMyPageActive() const {
    return ActiveInScene(mobieMyPageBehavior.Get());
}

engine::Task<> MobileUgcSceneController::Prepare() {
    QKNetwork::RemoteResources::UgcStoryIndexTable::MatchLocale = &MobileUgcQueryFilterExtension::MatchLocale;
    cornerGroup = co_await UgcBrowseScene::AddUI(
        {"Zuro/ZuroPreviewMobileUgcDialog", "Zuro/ZuroPreviewMobileMyDialog", "AvatarEditUI"});
    if (UIRoot())
        UIRoot()->GetGameObject().SetActive(true);
    // Unlike the desktop form, the pages are not switched off before they initialise; their
    // visibility is settled only after both are done.
    if (mobieMyPageBehavior)
        co_await mobieMyPageBehavior->Init();
    if (mobileUgcPageBehavior)
        co_await mobileUgcPageBehavior->Init();
    // Here "Night" means the player's own page. A marker of "Day" therefore opens the browse page
    // on mobile but the own page on desktop, so the two scenes must not share one marker text.
    const bool mine = UgcBrowseScene::ShowsMyPage("Night");
    // The casts bring both pages to their common base, through which they are switched and
    // refreshed.
    ZuroPageBehaviorBase* shown = mine ? static_cast<ZuroPageBehaviorBase*>(mobieMyPageBehavior.Get())
                                       : static_cast<ZuroPageBehaviorBase*>(mobileUgcPageBehavior.Get());
    ZuroPageBehaviorBase* hidden = mine ? static_cast<ZuroPageBehaviorBase*>(mobileUgcPageBehavior.Get())
                                        : static_cast<ZuroPageBehaviorBase*>(mobieMyPageBehavior.Get());
    // The other page goes off first, so the two are not both active when the shown one refreshes.
    Activate(hidden, false);
    Activate(shown, true);
    if (shown)
        shown->Refresh();
    TmpData::Instance().LastActiveUgcMode.reset();
}

void MobileUgcSceneController::Ready() {
    // The corner group is null when its panel failed to load; the shared Ready skips it and still
    // does the rest.
    UgcBrowseScene::Ready(cornerGroup.Get());
}

void MobileUgcSceneController::ShowMyPage() {
    showMyPageCor().Forget();
}

void MobileUgcSceneController::ShowBrowsePage() {
    showBrowsePageCor().Forget();
}

engine::Task<> MobileUgcSceneController::showMyPageCor() {
    // The page to leave comes first and the page to show second; swapped arguments would bring
    // back the page being left.
    co_await UgcBrowseScene::SwitchPage(mobileUgcPageBehavior.Get(), mobieMyPageBehavior.Get());
}

engine::Task<> MobileUgcSceneController::showBrowsePageCor() {
    co_await UgcBrowseScene::SwitchPage(mobieMyPageBehavior.Get(), mobileUgcPageBehavior.Get());
}
