/*
 * Fills the puzzle preview popups and carries out their buttons. A caller hands a puzzle to Init,
 * which writes the labels with helpers from the shared base, and Show follows; button handlers are
 * connected in OnEnable and disconnected in OnDisable. The preview of a published puzzle works on
 * copies of the list entries and drops them when disabled, so it needs a new Init before it can be
 * used again. The preview of an own puzzle shares the PersistentUgcInfo it was given and keeps it.
 * Downloads, confirmations and notices run as coroutines, and the wait around a download is held
 * by the base.
 */
#include "workshop/UGC/ZuroPreviewDialogs.h"

#include "workshop/UGC/OnlineZuroQuery.h"
#include "workshop/UGC/Profile/AvatarPanel.h"
#include "workshop/UGC/UgcLikes.h"
#include "workshop/UGC/UgcLocale.h"
#include "workshop/UGC/UgcTransferCode.h"
#include "workshop/UGC/UgcWidgets.h"
#include "workshop/UGC/ZuroPreviewText.h"

#include "core/EventBus/EventBus.h"
#include "core/EventBus/Events/GameEvents.h"
#include "core/Utils.h"
#include "puzzle/PlayerMadePlay.h"
#include "puzzle/ZuroExit.h"
#include "state/GlobalBehavior.h"
#include "state/GlobalData.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"
#include "state/Ugc/PersistentUgcData.h"
#include "state/Ugc/PersistentUgcInfo.h"
#include "ui/DialogUtils.h"
#include "ui/InputBlocker.h"

#include "ui/SoundCue.h"

#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/input/TextInput.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <stdexcept>

// ugcInfo and the input blocker stay out of this list: they are run-time state that the dialog's
// own code sets.
VRELLIN_COMPONENT(ZuroPreviewDialogBase) {
    VRELLIN_INHERIT(PopupCommonUI);
    VRELLIN_FIELD(titleLabel);
    VRELLIN_FIELD(introLabel);
    VRELLIN_FIELD(portraitPanelBh);
    VRELLIN_FIELD(dateText);
    VRELLIN_FIELD(authorNameText);
    VRELLIN_FIELD(authorCommentText);
    VRELLIN_FIELD(copyrightLabel);
    VRELLIN_FIELD(imgCrown);
    VRELLIN_FIELD(blankCloseObj);
    VRELLIN_FIELD(waitAnimHolder);
}

// The two story entries and the uid are not listed, because Init supplies them for each puzzle.
VRELLIN_COMPONENT(MobileUgcPreviewDialog) {
    VRELLIN_INHERIT(ZuroPreviewDialogBase);
    VRELLIN_FIELD(voteUpButton);
    VRELLIN_FIELD(voteupAnim);
    VRELLIN_FIELD(playBtn);
    VRELLIN_FIELD(playBtnLabel);
    VRELLIN_FIELD(voteUpPanel);
    VRELLIN_FIELD(voteUpLabel);
}

// publishBtn carries the export action: OnEnable connects it to onExportBtnClicked and Init labels
// it accordingly.
VRELLIN_COMPONENT(MobileMyUgcPreviewDialog) {
    VRELLIN_INHERIT(ZuroPreviewDialogBase);
    VRELLIN_FIELD(publishBtn);
    VRELLIN_FIELD(deleteBtn);
    VRELLIN_FIELD(editBtn);
    VRELLIN_FIELD(publishLabel);
    VRELLIN_FIELD(deleteLabel);
}

VRELLIN_COMPONENT(SteamUgcPreviewDialog) {
    VRELLIN_INHERIT(ZuroPreviewDialogBase);
}

VRELLIN_COMPONENT(MyUgcPreviewDialog) {
    VRELLIN_INHERIT(ZuroPreviewDialogBase);
}

namespace {

// Passes over a label that the layout leaves unset, so callers can write their texts without
// checking each handle.
void SetText(const engine::Handle<engine::Label>& label, const std::string& text) {
    if (label)
        label->SetText(text);
}

// The sprite covers the whole texture. A null texture gives a null sprite, so a puzzle without a
// picture needs no special case at the call.
std::shared_ptr<const engine::Sprite> SpriteOf(std::shared_ptr<engine::Texture> picture) {
    return picture ? std::make_shared<const engine::Sprite>(engine::Sprite::Whole(std::move(picture))) : nullptr;
}

} // namespace

// --- The shared parts.

void ZuroPreviewDialogBase::NetworkSyncWait(bool wait) {
    // The blocker's lifetime is the block. A second wait while one is running keeps the same
    // blocker, so calls do not nest: a single NetworkSyncWait(false) ends the wait however many
    // times it was begun.
    if (wait && !blocker)
        blocker = std::make_unique<InputBlocker>();
    else if (!wait)
        blocker.reset();
    SetShown(blankCloseObj, !wait);
    SetShown(waitAnimHolder, wait);
}

// A dialog destroyed in the middle of a wait gives up its blocker here, before the base tears
// down, so input does not stay blocked on its account.
void ZuroPreviewDialogBase::OnDestroy() {
    blocker.reset();
    PopupCommonUI::OnDestroy();
}

void ZuroPreviewDialogBase::UpdateCopyright(bool allow) {
    SetText(copyrightLabel, allow ? UIStrings::允许转载 : UIStrings::禁止转载);
}

void ZuroPreviewDialogBase::SetCrownActive(bool active) {
    if (imgCrown)
        imgCrown->SetEnabled(active);
}

// Needs ugcInfo to be set first; without it the labels keep their previous texts. A missing story
// or author row is tolerated: title, introduction and comment become empty, and the date shows
// "-".
void ZuroPreviewDialogBase::InitializeWithLocalData() {
    if (!ugcInfo)
        return;
    const auto* story = ugcInfo->storyFlowData.get();
    const auto* author = ugcInfo->storyAuthorInfo.get();
    if (portraitPanelBh)
        portraitPanelBh->UpdateStatue(ugcInfo.get());
    SetText(titleLabel, story ? story->title.value_or("") : "");
    SetText(introLabel, ZuroPreviewText::PreprocessIntroText(story ? std::optional(story->story) : std::nullopt,
                                                             ugcInfo->Language.value_or("")));
    // Shown in the player's local time, unlike the published preview, whose date line is in UTC.
    SetText(dateText,
            UIStrings::Format(UIStrings::最后更新时间,
                              author ? author->LastUpdateTime.ToLocalTime().ToString(UIStrings::预览日期格式) : "-"));
    SetText(authorNameText, UIStrings::Format(UIStrings::作者名格式, author ? author->Name.value_or("") : ""));
    SetText(authorCommentText, author ? author->Comment.value_or("") : "");
    UpdateCopyright(ugcInfo->allowShare);
}

// --- A published puzzle.

void MobileUgcPreviewDialog::OnEnable() {
    // Each Add here has its Remove in OnDisable. The two lists must stay in step, or a dialog that
    // is enabled again would run a handler twice for one click.
    PopupCommonUI::OnEnable();
    if (voteUpButton)
        voteUpButton->onClick.Add(*this, &MobileUgcPreviewDialog::VoteUp);
    if (playBtn)
        playBtn->onClick.Add(*this, &MobileUgcPreviewDialog::onPlayClicked);
}

void MobileUgcPreviewDialog::OnDisable() {
    if (voteUpButton)
        voteUpButton->onClick.Remove(*this, &MobileUgcPreviewDialog::VoteUp);
    if (playBtn)
        playBtn->onClick.Remove(*this, &MobileUgcPreviewDialog::onPlayClicked);
    // With these cleared, VoteUp returns at its empty uid check and DownloadAndPlay at its missing
    // entry, so a late call cannot act on the puzzle shown before.
    storyDetail.reset();
    storyExtraDetail.reset();
    currentStoryUid.clear();
    PopupCommonUI::OnDisable();
}

void MobileUgcPreviewDialog::Init(const QKNetwork::RemoteResources::UgcStoryIndexTableEntry& detail,
                                  const QKNetwork::RemoteResources::UgcStorySortRefTableEntry* extraDetail) {
    // Both entries are copied, so the caller's objects need not outlive this call. They must be
    // stored before SyncState, which reads the uid and the like count from them.
    storyDetail = detail;
    storyExtraDetail = extraDetail ? std::optional(*extraDetail) : std::nullopt;
    currentStoryUid = detail.uid;
    SetText(titleLabel, detail.storyTitle);
    SetText(introLabel, ZuroPreviewText::PreprocessIntroText(detail.storyDescription, detail.locale));
    if (portraitPanelBh) {
        portraitPanelBh->SetPortrait(detail.portrait);
        portraitPanelBh->SetMark(detail.badge);
    }
    SetText(authorNameText, detail.author);
    SetText(authorCommentText, detail.comment);
    SetText(dateText, ZuroPreviewText::ListedDateLine(storyExtraDetail ? std::optional(storyExtraDetail->updatedTime)
                                                                       : std::nullopt));
    SetCrownActive(true);
    UpdateCopyright(detail.allowShare);
    SyncState();
}

void MobileUgcPreviewDialog::InitAndShow(const QKNetwork::RemoteResources::UgcStoryIndexTableEntry& detail,
                                         const QKNetwork::RemoteResources::UgcStorySortRefTableEntry* extraDetail) {
    Init(detail, extraDetail);
    Show();
}

// Brings the dialog to rest: the like button follows the player's record again and any wait ends.
// Init uses it, and so does the end of a download.
void MobileUgcPreviewDialog::SyncState() {
    UpdateVoteUpBtn(PlayerLikedUgc(currentStoryUid));
    NetworkSyncWait(false);
}

void MobileUgcPreviewDialog::UpdateVoteUpBtn(bool hadVoteUp) {
    SetShown(voteUpPanel, true);
    // Without the extra entry the count reads 0. A liked puzzle shows the fixed liked text in
    // place of the number.
    const int likes = storyExtraDetail ? storyExtraDetail->likes : 0;
    SetText(voteUpLabel, hadVoteUp ? UIStrings::已点赞 : UIStrings::Format(UIStrings::点赞数, likes));
    // Disabling the button after a like is what keeps one player from liking the same puzzle
    // repeatedly from here.
    if (voteUpButton)
        voteUpButton->interactable = !hadVoteUp;
    if (voteupAnim && voteupAnim->HasSkeleton())
        voteupAnim->State().SetAnimation(0, hadVoteUp ? VoteUpButtonAnimations::Liked : VoteUpButtonAnimations::Unliked,
                                         true);
}

void MobileUgcPreviewDialog::VoteUp() {
    if (currentStoryUid.empty())
        return;
    NetworkSyncWait(true);
    UpdateVoteUpBtn(true);
    if (voteupAnim && voteupAnim->HasSkeleton()) {
        // UpdateVoteUpBtn has just started the liked loop on track 0; the one-shot replaces it,
        // and the loop is queued again to follow. Calling UpdateVoteUpBtn later would cut the
        // one-shot off.
        voteupAnim->State().SetAnimation(0, VoteUpButtonAnimations::LikeIn, false);
        voteupAnim->State().AddAnimation(0, VoteUpButtonAnimations::Liked, true, 0);
    }
    NetworkSyncWait(false);
    SoundCue::Play("click2");
    // The like is recorded before the events go out, so a listener that reads the record finds it
    // there. Without a GlobalData instance nothing is recorded, yet the events are still raised.
    if (auto* record = GlobalData::Instance())
        record->AddUgcLikeRecord(currentStoryUid);
    EventBus::Global().Raise(PlayerLikeUgcStory{currentStoryUid});
    EventBus::Global().Raise(RefreshUgcZuroSlotEvent{currentStoryUid});
}

void MobileUgcPreviewDialog::onPlayClicked() {
    DownloadAndPlay().Forget();
}

engine::Task<> MobileUgcPreviewDialog::DownloadAndPlay() {
    if (!storyDetail)
        co_return;
    // Works on a copy, because OnDisable resets storyDetail and may run while a download is
    // awaited.
    const auto detail = *storyDetail;
    NetworkSyncWait(true);
    // The destructor calls SyncState on success, error and cancellation alike. It is declared
    // outside the try block, so it runs after the handlers and the wait lasts until the error
    // dialog has been requested.
    struct Settle {
        MobileUgcPreviewDialog* dialog;
        ~Settle() { dialog->SyncState(); }
    } settle{this};
    try {
        auto background = co_await detail.DownloadBackgroundImage();
        auto truth = co_await detail.DownloadTruthImage();
        // Malformed JSON or a missing field throws here and ends in the error dialog like a failed
        // download.
        const auto snapshot =
            nlohmann::ordered_json::parse(co_await detail.DownloadZuroText()).get<PersistentUgcInfoSnapshot>();
        auto record = std::make_shared<PersistentUgcInfo>();
        // Copied before Key is assigned, so the uid from the list has the last word over any key
        // the copy sets.
        record->CopyFromSnapshotData(snapshot);
        // The puzzle comes back to this preview by its uid on the list.
        record->Key = detail.uid;
        // A puzzle the scene cannot finish must not cost the player stamina.
        if (const auto reason = ZuroPreviewText::UnplayableReason(*record))
            throw std::runtime_error(*reason);
        // The music fades and the preview hides only after parsing and the playability check have
        // passed; a puzzle rejected earlier leaves both as they were.
        if (auto* root = GlobalBehavior::Instance())
            root->PlayBGM("", 2);
        SoundCue::Play("suspect2");
        TmpData::Instance().LastActiveUgcMode = "Day";
        co_await ChangeVisibility(false);
        if (!PlayPlayerMadePuzzle(record, SceneLoadMode::MobileUgc, SpriteOf(std::move(background)),
                                  SpriteOf(std::move(truth)))) {
            // Nothing was handed over: the preview comes back for another try.
            co_await ChangeVisibility(true);
            throw std::runtime_error("the puzzle scene cannot take the puzzle");
        }
    } catch (const engine::Cancelled&) {
        // Cancellation is passed on and not reported, since it does not mean that the puzzle
        // failed to load.
        throw;
    } catch (const std::exception& error) {
        Utils::ShowErrDialog(UIStrings::无法加载故事, error.what());
    }
}

// --- One of the player's own.

void MobileMyUgcPreviewDialog::OnEnable() {
    PopupCommonUI::OnEnable();
    if (publishBtn)
        publishBtn->onClick.Add(*this, &MobileMyUgcPreviewDialog::onExportBtnClicked);
    if (deleteBtn)
        deleteBtn->onClick.Add(*this, &MobileMyUgcPreviewDialog::onDeleteBtnClicked);
    if (editBtn)
        editBtn->onClick.Add(*this, &MobileMyUgcPreviewDialog::onEditBtnClicked);
}

// Unlike the published preview, this one keeps ugcInfo and refreshSlots when disabled; they stay
// until the next Init.
void MobileMyUgcPreviewDialog::OnDisable() {
    if (publishBtn)
        publishBtn->onClick.Remove(*this, &MobileMyUgcPreviewDialog::onExportBtnClicked);
    if (deleteBtn)
        deleteBtn->onClick.Remove(*this, &MobileMyUgcPreviewDialog::onDeleteBtnClicked);
    if (editBtn)
        editBtn->onClick.Remove(*this, &MobileMyUgcPreviewDialog::onEditBtnClicked);
    PopupCommonUI::OnDisable();
}

void MobileMyUgcPreviewDialog::Init(std::shared_ptr<PersistentUgcInfo> info, std::function<void(bool)> refresh) {
    // Stored first, because InitializeWithLocalData reads the puzzle from ugcInfo.
    ugcInfo = std::move(info);
    refreshSlots = std::move(refresh);
    NetworkSyncWait(false);
    InitializeWithLocalData();
    SetText(publishLabel, UIStrings::导出);
    SetText(deleteLabel, UIStrings::删除);
}

void MobileMyUgcPreviewDialog::InitAndShow(std::shared_ptr<PersistentUgcInfo> info, std::function<void(bool)> refresh) {
    Init(std::move(info), std::move(refresh));
    Show();
}

void MobileMyUgcPreviewDialog::onExportBtnClicked() {
    SoundCue::Play("click1");
    exportToClipboard().Forget();
}

void MobileMyUgcPreviewDialog::onDeleteBtnClicked() {
    SoundCue::Play("click2");
    ShowDeleteConfirm().Forget();
}

engine::Task<> MobileMyUgcPreviewDialog::ShowDeleteConfirm() {
    const std::string answer =
        co_await Utils::ShowConfirmUI(UIStrings::本地删除确认, UIStrings::请确认带感叹号, "", "", false);
    // Only the exact answer "Yes" deletes; anything else leaves the puzzle, the list and the
    // dialog untouched.
    if (answer != "Yes")
        co_return;
    // Deletion comes before the refresh, so the page rebuilds its list without the puzzle, and the
    // dialog closes last.
    deleteLocalFile();
    if (refreshSlots)
        refreshSlots(false);
    Hide();
}

void MobileMyUgcPreviewDialog::deleteLocalFile() {
    if (!ugcInfo)
        return;
    SoundCue::Play("deletepaper");
    auto& store = PersistentUgcData::Instance();
    // The store entry goes first, then the folder on disk. The dialog still holds ugcInfo, so the
    // key stays readable for the second step.
    store.RemoveMyUgc(ugcInfo->Key);
    // The store refuses a key that cannot name one puzzle's own folder, so nothing else can go with it.
    if (const auto folder = store.GetUgcItemDir(ugcInfo->Key.value_or(""), UgcSource::Mine))
        Utils::DeleteDir(*folder, true);
}

void MobileMyUgcPreviewDialog::onEditBtnClicked() {
    if (!ugcInfo)
        return;
    // Checked before anything changes: without the root object no scene can be loaded, so music
    // and TmpData stay as they are.
    auto* root = GlobalBehavior::Instance();
    if (!root)
        return;
    root->PlayBGM("", 2);
    SoundCue::Play("suspect2");
    // The mode is noted before the scene load starts, so that code running in the new scene can
    // already read it. Editing notes "Night", where playing a published puzzle notes "Day".
    auto& tmp = TmpData::Instance();
    tmp.LastActiveUgcMode = "Night";
    tmp.LastActiveUgcSceneMode = SceneLoadMode::MobileUgc;
    root->LoadSceneAndRunScenario("ZuroUGC", SceneLoadMode::None, IdLoadArg(ugcInfo->Key.value_or("")));
}

engine::Task<> MobileMyUgcPreviewDialog::exportToClipboard() {
    const std::optional<std::string> code =
        ugcInfo ? UgcTransferCode::GenerateMobileUgcTransferCode(*ugcInfo) : std::nullopt;
    // No puzzle, no code and an empty code end in the same failure notice, and the clipboard keeps
    // its content.
    if (!code || code->empty()) {
        co_await Utils::ShowNotifyUI(UIStrings::导出关卡失败, UIStrings::提示);
        co_return;
    }
    engine::IClipboard::Current().SetText(*code);
    co_await Utils::ShowNotifyUI(UIStrings::复制关卡导出码成功, UIStrings::系统);
}
