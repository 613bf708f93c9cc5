#pragma once

#include "net/QKNetwork/RemoteResources/RemoteTables.h"

#include "engine/assets/FieldReaders.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"

#include <memory>
#include <string>

class PersistentUgcInfo;
enum class UgcSource;

/// The card of one puzzle on both workshop lists: its preview, title, author, like and subscription figures and
/// one to three difficulty marks. The lists pool their cards and reset one before they fill it again; a preview
/// still downloading for the card's earlier puzzle never lands on the new one.
class SteamZuroItem : public engine::Component {
public:
    static constexpr const char* DefaultNumLabel = "-";

    engine::Handle<engine::RawImage> previewImage;
    engine::Handle<engine::Label> titleLabel;
    engine::Handle<engine::Label> authorNameLabel;
    engine::Handle<engine::Image> imgLikeIcon;
    engine::Handle<engine::Label> subscribeNumLabel;
    engine::Handle<engine::Label> likeNumLabel;
    engine::Handle<engine::Image> imgSubscribeIcon;
    engine::Handle<engine::GameObject> publicationStatue;
    engine::Handle<engine::GameObject> lastUpdateField;
    engine::Handle<engine::GameObject> waitAnim;
    engine::Handle<engine::Button> clickButton;
    /// Its children are the difficulty marks, in order.
    engine::Handle<engine::RectTransform> difficultyPanel;
    engine::AssetName bgDayPreview;
    engine::AssetName bgNightPreview;
    engine::AssetName iconLiked;
    engine::AssetName iconUnliked;
    engine::AssetName iconSubscribed;
    engine::AssetName iconUnsubscribed;

    /// The own puzzle shown; null for a listed one and after a reset.
    std::shared_ptr<PersistentUgcInfo> ugcInfo;

    /// A listed puzzle; `storyRefInfo` may be null. A preview the run has seen shows at once, without a request.
    void InitMobileUgc(const QKNetwork::RemoteResources::UgcStoryIndexTableEntry& storyIndexTableEntry,
                       const QKNetwork::RemoteResources::UgcStorySortRefTableEntry* storyRefInfo);
    /// One of the player's own puzzles, with its "preview.jpg".
    void InitEdit(std::shared_ptr<PersistentUgcInfo> item);
    /// A puzzle downloaded from the workshop, with the preview in its download folder; one without a workshop id
    /// is logged and shows only its difficulty.
    void InitLocal(std::shared_ptr<PersistentUgcInfo> info);
    void ResetState();

    /// Downloads a preview into the run's cache, and onto the card while it still shows `key`.
    engine::Task<> DownloadAndCache(std::string key, std::string url);

    void UpdateDifficulty(int difficulty);
    void UpdateLikeNum(const std::string& text);
    void UpdateSubscribeNum(const std::string& text);
    void UpdateLikeIcon(bool liked);
    void UpdateSubscribeIcon(bool subscribed);
    void SetLikeNumFieldActive(bool active);
    void SetSubscribeNumFieldActive(bool active);
    void networkSyncWait(bool wait);

    /// The day or the night placeholder, by the story's host.
    const engine::AssetName& GetDefaultPreviewImg(const PersistentUgcInfo& info) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    /// The "preview.jpg" of a stored puzzle, else the placeholder of its host.
    void showStoredPreview(const std::string& key, UgcSource source);
    static std::string authorName(const PersistentUgcInfo& info);
    static int difficulty(const PersistentUgcInfo& info);
    void showPlaceholder(const engine::AssetName& sprite);
    void showPicture(std::shared_ptr<engine::Texture> picture);

    /// Counts the card's contents; a download compares it to know whether the card has moved on.
    unsigned lifetime = 0;
};
