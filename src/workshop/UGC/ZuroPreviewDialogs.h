#pragma once

#include "net/QKNetwork/RemoteResources/RemoteTables.h"
#include "ui/PopupCommonUI.h"

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class AvatarPanel;
class PersistentUgcInfo;

/// The popup a puzzle card opens: title, introduction, author, date and reuse mark.
class ZuroPreviewDialogBase : public PopupCommonUI {
public:
    engine::Handle<engine::Label> titleLabel;
    engine::Handle<engine::Label> introLabel;
    /// The author's portrait, mark and name.
    engine::Handle<AvatarPanel> portraitPanelBh;
    engine::Handle<engine::Label> dateText;
    engine::Handle<engine::Label> authorNameText;
    engine::Handle<engine::Label> authorCommentText;
    engine::Handle<engine::Label> copyrightLabel;
    engine::Handle<engine::Image> imgCrown;
    /// The area that closes the dialog; hidden while waiting.
    engine::Handle<engine::GameObject> blankCloseObj;
    engine::Handle<engine::GameObject> waitAnimHolder;
    /// The own puzzle shown.
    std::shared_ptr<PersistentUgcInfo> ugcInfo;

    /// Blocks all input while a download runs, and takes the close area away with it.
    void NetworkSyncWait(bool wait);
    void InitializeWithLocalData();
    void UpdateCopyright(bool allow);
    void SetCrownActive(bool active);

    void OnDestroy() override;

private:
    std::unique_ptr<class InputBlocker> blocker;
};

/// The preview of a published puzzle: like it once, or download and play it.
class MobileUgcPreviewDialog : public ZuroPreviewDialogBase {
public:
    /// The heart's animations on the like button.
    struct VoteUpButtonAnimations {
        static constexpr const char* Liked = "已点赞";
        static constexpr const char* Unliked = "未点赞";
        static constexpr const char* LikeIn = "voteup";
    };

    engine::Handle<engine::Button> voteUpButton;
    engine::Handle<engine::SkeletonGraphic> voteupAnim;
    engine::Handle<engine::Button> playBtn;
    engine::Handle<engine::Label> playBtnLabel;
    engine::Handle<engine::GameObject> voteUpPanel;
    engine::Handle<engine::Label> voteUpLabel;

    std::optional<QKNetwork::RemoteResources::UgcStoryIndexTableEntry> storyDetail;
    std::optional<QKNetwork::RemoteResources::UgcStorySortRefTableEntry> storyExtraDetail;
    std::string currentStoryUid;

    /// `storyExtraDetail` may be null.
    void Init(const QKNetwork::RemoteResources::UgcStoryIndexTableEntry& storyDetail,
              const QKNetwork::RemoteResources::UgcStorySortRefTableEntry* storyExtraDetail);
    void InitAndShow(const QKNetwork::RemoteResources::UgcStoryIndexTableEntry& storyDetail,
                     const QKNetwork::RemoteResources::UgcStorySortRefTableEntry* storyExtraDetail);
    void SyncState();
    void UpdateVoteUpBtn(bool hadVoteUp);
    void VoteUp();
    /// Downloads the puzzle and its pictures and plays it; a puzzle that cannot be had or played is told in the
    /// error dialog and the preview stays open.
    engine::Task<> DownloadAndPlay();

    void OnEnable() override;
    void OnDisable() override;

private:
    void onPlayClicked();
};

/// The preview of one of the player's own puzzles: export it as a code, delete it or edit it.
class MobileMyUgcPreviewDialog : public ZuroPreviewDialogBase {
public:
    engine::Handle<engine::Button> publishBtn;
    engine::Handle<engine::Button> deleteBtn;
    engine::Handle<engine::Button> editBtn;
    engine::Handle<engine::Label> publishLabel;
    engine::Handle<engine::Label> deleteLabel;
    /// The owning page's list refresh, called after a deletion.
    std::function<void(bool)> refreshSlots;

    void Init(std::shared_ptr<PersistentUgcInfo> info, std::function<void(bool)> refreshCallback);
    void InitAndShow(std::shared_ptr<PersistentUgcInfo> info, std::function<void(bool)> refreshCallback);
    void onExportBtnClicked();
    engine::Task<> exportToClipboard();
    void onDeleteBtnClicked();
    engine::Task<> ShowDeleteConfirm();
    void deleteLocalFile();
    void onEditBtnClicked();

    void OnEnable() override;
    void OnDisable() override;
};

/// The desktop layout's dialogs; they show what the base fills.
class SteamUgcPreviewDialog : public ZuroPreviewDialogBase {};
class MyUgcPreviewDialog : public ZuroPreviewDialogBase {};
