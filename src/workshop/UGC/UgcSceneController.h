#pragma once

#include "net/QKNetwork/RemoteResources/RemoteTables.h"
#include "scenes/CommonGroupHelpBtn.h"
#include "ui/SceneControllerBase.h"

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "novel/ui/CustomPanel.h"

#include <memory>

class MobileMyPageBehavior;
class MobileUgcPageBehavior;
class ZuroPageBehaviorBase;

/// What both workshop browse scenes do on entry: load their preview dialogs and the profile editor, open the page
/// the player left from, start the workshop music and ask for the data-upload consent while it was never answered.
namespace UgcBrowseScene {

/// Loads the scene's panels, in order, as panels of the scene, and the corner buttons (option menu and help);
/// answers the corner group. A panel that is not there is logged and skipped.
engine::Task<novel::CustomPanel*> AddUI(std::vector<std::string> paths);
/// The corner buttons, the music and the consent question, once the scene is up.
void Ready(novel::CustomPanel* cornerGroup);
/// Covers the screen while `leave` gives way to `show`, which is then refreshed; the screen comes back also when
/// the refresh fails.
engine::Task<> SwitchPage(ZuroPageBehaviorBase* leave, ZuroPageBehaviorBase* show);
/// Whether the page marker asks for the player's own puzzles, under the scene's reading of it.
bool ShowsMyPage(const char* markerForMyPage);

} // namespace UgcBrowseScene

/// The desktop layout of the workshop, "UGC". Its pages show no entries of their own.
class UgcSceneController : public SceneControllerBase, public IUgcPagedScene {
public:
    engine::Handle<ZuroPageBehaviorBase> ugcPage;
    engine::Handle<ZuroPageBehaviorBase> myPage;
    /// The sort-reference table once refreshed; null before.
    std::shared_ptr<const QKNetwork::RemoteResources::UgcStorySortRefTable> UgcStoryMetaTable;
    engine::Handle<novel::CustomPanel> cornerGroup;

    /// Read by the help button of the corner group.
    bool IsMyPageActive() const override;

    engine::Task<> Prepare() override;
    void Ready() override;

    void ShowMyPage();
    void ShowSteamPage();
    engine::Task<> showMyPageCor();
    engine::Task<> showSteamPageCor();
    engine::Task<> UpdateStoryMetaTable();
};

/// The workshop as the title's button enters it, "MobileUGC": the page of published puzzles and the page of the
/// player's own, one at a time.
class MobileUgcSceneController : public SceneControllerBase, public IUgcPagedScene {
public:
    engine::Handle<MobileUgcPageBehavior> mobileUgcPageBehavior;
    /// The field name is spelled so in the scene.
    engine::Handle<MobileMyPageBehavior> mobieMyPageBehavior;
    engine::Handle<novel::CustomPanel> cornerGroup;

    bool IsMyPageActive() const override;

    engine::Task<> Prepare() override;
    void Ready() override;

    void ShowMyPage();
    void ShowBrowsePage();
    engine::Task<> showMyPageCor();
    engine::Task<> showBrowsePageCor();
};
