/*
 * Fills a pooled card from one of three sources: a listed puzzle, the player's own, or a
 * downloaded one. The Init methods write the labels, icons and difficulty marks through the small
 * Update and Set methods, and the preview comes from the run's cache, the disk, a download or a
 * placeholder. Downloads run on after Init returns, so a counter that changes with each reset,
 * enable and disable tells them whether the card still shows what they were started for. Call
 * ResetState before each Init, since no Init sets every part of the card.
 */
#include "workshop/UGC/SteamZuroItem.h"

#include "workshop/UGC/OnlineZuroQuery.h"
#include "workshop/UGC/UgcLikes.h"
#include "workshop/UGC/UgcPreviewCache.h"
#include "workshop/UGC/UgcWidgets.h"

#include "core/RuntimeTexture.h"
#include "core/Utils.h"
#include "net/QKNetwork/QKWebRequest.h"
#include "state/GlobalData.h"
#include "state/Ugc/PersistentUgcData.h"
#include "state/Ugc/PersistentUgcInfo.h"

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/assets/Reflection.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

#include <algorithm>

VRELLIN_COMPONENT(SteamZuroItem) {
    VRELLIN_FIELD(previewImage);
    VRELLIN_FIELD(titleLabel);
    VRELLIN_FIELD(authorNameLabel);
    VRELLIN_FIELD(imgLikeIcon);
    VRELLIN_FIELD(subscribeNumLabel);
    VRELLIN_FIELD(likeNumLabel);
    VRELLIN_FIELD(imgSubscribeIcon);
    VRELLIN_FIELD(publicationStatue);
    VRELLIN_FIELD(lastUpdateField);
    VRELLIN_FIELD(waitAnim);
    VRELLIN_FIELD(clickButton);
    VRELLIN_FIELD(difficultyPanel);
    VRELLIN_FIELD(bgDayPreview);
    VRELLIN_FIELD(bgNightPreview);
    VRELLIN_FIELD(iconLiked);
    VRELLIN_FIELD(iconUnliked);
    VRELLIN_FIELD(iconSubscribed);
    VRELLIN_FIELD(iconUnsubscribed);
}

// Enabling and disabling both move the counter, so a download begun before either still reaches
// the cache but no longer touches this card.
void SteamZuroItem::OnEnable() {
    ++lifetime;
}

void SteamZuroItem::OnDisable() {
    ++lifetime;
}

// The button and the waiting animation are opposites: while the card waits it cannot be clicked.
void SteamZuroItem::networkSyncWait(bool wait) {
    if (clickButton)
        clickButton->interactable = !wait;
    SetShown(waitAnim, wait);
}

void SteamZuroItem::UpdateDifficulty(int difficulty) {
    if (!difficultyPanel)
        return;
    // At least one mark and at most three are lit: 0 gives one, 5 gives three. For 2, children 0
    // and 1 are on and child 2 is off; children past the third stay off.
    const int marks = std::clamp(difficulty, 1, 3);
    const auto& children = difficultyPanel->GetGameObject().Children();
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->SetActive(static_cast<int>(i) < marks);
}

const engine::AssetName& SteamZuroItem::GetDefaultPreviewImg(const PersistentUgcInfo& info) const {
    // A puzzle without story data counts as a day puzzle.
    return !info.storyFlowData || info.storyFlowData->IsDay() ? bgDayPreview : bgNightPreview;
}

void SteamZuroItem::UpdateLikeIcon(bool liked) {
    if (imgLikeIcon)
        imgLikeIcon->sprite = liked ? iconLiked : iconUnliked;
}

void SteamZuroItem::UpdateSubscribeIcon(bool subscribed) {
    if (imgSubscribeIcon)
        imgSubscribeIcon->sprite = subscribed ? iconSubscribed : iconUnsubscribed;
}

void SteamZuroItem::UpdateLikeNum(const std::string& text) {
    // An empty text stands for an unknown figure and shows DefaultNumLabel, which is how the
    // resets and InitEdit clear the numbers.
    if (likeNumLabel)
        likeNumLabel->SetText(text.empty() ? DefaultNumLabel : text);
}

void SteamZuroItem::UpdateSubscribeNum(const std::string& text) {
    if (subscribeNumLabel)
        subscribeNumLabel->SetText(text.empty() ? DefaultNumLabel : text);
}

void SteamZuroItem::SetLikeNumFieldActive(bool active) {
    SetShown(likeNumLabel, active);
    SetShown(imgLikeIcon, active);
}

void SteamZuroItem::SetSubscribeNumFieldActive(bool active) {
    SetShown(subscribeNumLabel, active);
    SetShown(imgSubscribeIcon, active);
}

void SteamZuroItem::showPlaceholder(const engine::AssetName& sprite) {
    if (!previewImage)
        return;
    // The texture set at run time is cleared before the placeholder's asset name is given, so the
    // earlier puzzle's picture is not kept beside it.
    previewImage->SetTexture(nullptr);
    previewImage->texture = sprite;
}

void SteamZuroItem::showPicture(std::shared_ptr<engine::Texture> picture) {
    if (previewImage)
        previewImage->SetTexture(std::move(picture));
}

void SteamZuroItem::ResetState() {
    // Moved first, so a download still under way for the earlier puzzle finds another number and
    // leaves the card alone.
    ++lifetime;
    ugcInfo.reset();
    // Picks either placeholder at random, and only when both are named; otherwise the preview is
    // emptied.
    if (!bgDayPreview.IsEmpty() && !bgNightPreview.IsEmpty())
        showPlaceholder(Utils::Random01() > 0.5f ? bgDayPreview : bgNightPreview);
    else
        showPicture(nullptr);
    // Handlers added for the earlier puzzle would otherwise still run when the reused card is
    // clicked.
    if (clickButton)
        clickButton->onClick.Clear();
    if (titleLabel)
        titleLabel->SetText("");
    if (authorNameLabel)
        authorNameLabel->SetText("");
    UpdateLikeNum("");
    UpdateSubscribeNum("");
    UpdateLikeIcon(false);
    UpdateSubscribeIcon(false);
    networkSyncWait(false);
    // Figures are hidden here and only InitMobileUgc shows them again, so cards of stored puzzles
    // rely on this reset to have none.
    SetLikeNumFieldActive(false);
    SetSubscribeNumFieldActive(false);
    SetShown(publicationStatue, false);
    SetShown(lastUpdateField, false);
    if (difficultyPanel)
        for (engine::GameObject* mark : difficultyPanel->GetGameObject().Children())
            mark->SetActive(false);
}

void SteamZuroItem::InitMobileUgc(const QKNetwork::RemoteResources::UgcStoryIndexTableEntry& entry,
                                  const QKNetwork::RemoteResources::UgcStorySortRefTableEntry* ref) {
    // A cached picture shows at once. One marked NeedUpdate stays visible while its replacement
    // downloads, and the wait state is then ended by the download instead of here.
    if (const auto* cached = TheUgcPreviewCache().Find(entry.uid)) {
        showPicture(cached->Tex->DeviceTexture());
        if (cached->NeedUpdate)
            DownloadAndCache(entry.uid, entry.storyPreviewUrl).Forget();
        else
            networkSyncWait(false);
    } else {
        // No story data is at hand for a listed puzzle, so the difficulty chooses the placeholder:
        // 1 takes day, 2 and 3 take night. Without a night asset the preview is left as it was.
        if (entry.storyDifficulty < 2)
            showPlaceholder(bgDayPreview);
        else if (!bgNightPreview.IsEmpty())
            showPlaceholder(bgNightPreview);
        DownloadAndCache(entry.uid, entry.storyPreviewUrl).Forget();
    }
    if (authorNameLabel)
        authorNameLabel->SetText(entry.author);
    if (titleLabel)
        titleLabel->SetText(entry.storyTitle);

    SetSubscribeNumFieldActive(true);
    // Without a reference entry the subscriptions count as 0, so the label shows a figure and not
    // the "-" of an unknown one.
    UpdateSubscribeNum(Utils::ToShortNumberExt(ref ? ref->subscriptions : 0));
    UpdateSubscribeIcon(true);

    // Read once, so the like figure and the like icon rest on the same answer.
    const bool liked = PlayerLikedUgc(entry.uid);
    SetLikeNumFieldActive(true);
    UpdateLikeNum(Utils::ToShortNumberExt(OnlineZuroQuery::ShownLikes(ref, liked)));
    UpdateLikeIcon(liked);

    SetShown(publicationStatue, false);
    SetShown(lastUpdateField, false);
    UpdateDifficulty(entry.storyDifficulty);
}

void SteamZuroItem::InitEdit(std::shared_ptr<PersistentUgcInfo> item) {
    // Stored before the preview is looked up, because showStoredPreview reads ugcInfo to choose
    // its placeholder. The item must not be null; it is dereferenced at once.
    ugcInfo = std::move(item);
    showStoredPreview(ugcInfo->Key.value_or(""), UgcSource::Mine);
    if (titleLabel)
        titleLabel->SetText(ugcInfo->storyFlowData ? ugcInfo->storyFlowData->title.value_or("") : "");
    if (authorNameLabel)
        authorNameLabel->SetText(authorName(*ugcInfo));
    SetShown(lastUpdateField, false);
    SetShown(publicationStatue, false);
    UpdateSubscribeIcon(false);
    UpdateLikeIcon(false);
    UpdateSubscribeNum("");
    UpdateLikeNum("");
    networkSyncWait(false);
    UpdateDifficulty(difficulty(*ugcInfo));
}

void SteamZuroItem::InitLocal(std::shared_ptr<PersistentUgcInfo> info) {
    ugcInfo = std::move(info);
    const std::string itemId = ugcInfo->SteamItemId.value_or("");
    // Without an id there is no key for the preview folder, so preview, title and author keep what
    // the reset left; only the marks below are still set.
    if (itemId.empty()) {
        engine::Log::Error("没有Steam File ID");
    } else {
        showStoredPreview(itemId, UgcSource::Workshop);
        if (titleLabel)
            titleLabel->SetText(ugcInfo->storyFlowData ? ugcInfo->storyFlowData->title.value_or("") : "");
        if (authorNameLabel)
            authorNameLabel->SetText(fmt::format("作者：{}", authorName(*ugcInfo)));
        SetShown(lastUpdateField, false);
        SetShown(publicationStatue, false);
        networkSyncWait(false);
    }
    UpdateDifficulty(difficulty(*ugcInfo));
}

void SteamZuroItem::showStoredPreview(const std::string& key, UgcSource source) {
    const auto path = PersistentUgcData::Instance().GetUgcPreviewPath(key, source);
    // A missing path and a file that gives no picture both end as null, so one fallback serves
    // both.
    const auto preview = path ? Utils::LoadSpriteFromDisk(*path, true) : nullptr;
    if (preview)
        showPicture(preview->DeviceTexture());
    else
        showPlaceholder(GetDefaultPreviewImg(*ugcInfo));
}

std::string SteamZuroItem::authorName(const PersistentUgcInfo& info) {
    return info.storyAuthorInfo ? info.storyAuthorInfo->Name.value_or("") : "";
}

int SteamZuroItem::difficulty(const PersistentUgcInfo& info) {
    // Without story data the puzzle counts as difficulty 1, which lights one mark.
    return info.storyFlowData ? info.storyFlowData->difficult : 1;
}

// Key and URL are taken by value because the task outlives the call, and the table entry they came
// from may be gone when it resumes.
engine::Task<> SteamZuroItem::DownloadAndCache(std::string key, std::string url) {
    if (url.empty())
        co_return;
    // Taken before the first wait; read any later, it would already belong to the card's next
    // puzzle.
    const unsigned life = lifetime;
    std::shared_ptr<QKNetwork::BinaryCacheItem> downloaded;
    std::string failure;
    try {
        downloaded = co_await QKNetwork::QKWebRequest::GetBinary(url)->SetRethrowOnError(true).SubmitThenRelease();
    } catch (const engine::Cancelled&) {
        // A cancel must end the task; caught below, it would be logged as a failed download.
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // The counter must be unchanged and the card's name must equal the key. Whoever fills the card
    // therefore has to name it after the puzzle's uid, or the downloaded picture is cached but
    // never shown.
    const bool stillShown = life == lifetime && Name() == key;
    auto picture = downloaded ? KeepDownloadedPreview(downloaded->Data()) : nullptr;
    // A failed download and bytes that cannot be decoded meet here. The wait state ends only if
    // the card still shows this puzzle, since otherwise it belongs to another one.
    if (!picture) {
        engine::Log::Error("dowload from: {}{}", url, downloaded ? "（图片无法解码）" : failure);
        if (stillShown)
            networkSyncWait(false);
        co_return;
    }
    // Kept even when the card has moved on, so the next card that shows this puzzle needs no download.
    TheUgcPreviewCache().Store(key, picture);
    if (stillShown) {
        showPicture(picture->DeviceTexture());
        networkSyncWait(false);
    }
}
