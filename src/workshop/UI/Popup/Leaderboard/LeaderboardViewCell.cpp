/*
 * Puts one `LeaderboardDataCell` into the widgets of a row, for the scrolling rows and the local
 * player's fixed row alike. `Setup` does the whole job and keeps the uid and the handler, which
 * `onAvatarClicked` uses later. Because a cell is filled again for other players, each step has to
 * overwrite or hide what the last player left. Nearly all widgets are optional, and one that is
 * not bound is skipped.
 */
#include "workshop/UI/Popup/Leaderboard/LeaderboardViewCell.h"

#include "scenes/InventoryVisualResolver.h"
#include "state/UIStrings.h"
#include "ui/LayoutAdapters.h"
#include "ui/TooltipTriggers.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

VRELLIN_COMPONENT(LeaderboardViewCell) {
    VRELLIN_FIELD(imgRankBackground);
    VRELLIN_FIELD(rankBackgrounds);
    VRELLIN_FIELD(defaultRankBackground);
    VRELLIN_FIELD(textRank);
    VRELLIN_FIELD(textName);
    VRELLIN_FIELD(imgPortrait);
    VRELLIN_FIELD(imgBadge);
    VRELLIN_FIELD(badgeVFXController);
    VRELLIN_FIELD(imgMark);
    VRELLIN_FIELD(objNormalFieldLeftGroup);
    VRELLIN_FIELD(objNormalFieldRightGroup);
    VRELLIN_FIELD(objHighlightedFieldGroup);
    VRELLIN_FIELD(textNormalFieldLeft);
    VRELLIN_FIELD(textNormalFieldRight);
    VRELLIN_FIELD(textHighlightedField);
    VRELLIN_FIELD(buttonAvatar);
    VRELLIN_FIELD(commentTip);
}

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object)
        object->SetActive(active);
}

// An empty string counts as absent. The label then keeps its old text, which does not show because
// its group is hidden.
void ShowValue(engine::GameObject* group, engine::Label* label, const std::optional<std::string>& value) {
    const bool shown = value && !value->empty();
    if (shown && label)
        label->SetText(*value);
    SetActive(group, shown);
}

void ShowPicture(engine::Image* image, const std::string& id, InventoryCatagory category) {
    if (!image)
        return;
    // A picture that is not found leaves the one shown before.
    if (auto picture = InventoryVisualResolver::PictureOrDefault(id, category))
        image->sprite = engine::AssetName{*picture};
}

} // namespace

// Ranks count from 0: rank 0 gives "1", rank 199 gives "200", and rank 200 gives "200+" because
// 201 exceeds `ShownRanks`. Any negative rank gives "-".
std::string LeaderboardViewCell::FixedRankText(int rank) {
    std::string place = rank < 0                ? "-"
                        : rank + 1 > ShownRanks ? std::to_string(ShownRanks) + "+"
                                                : std::to_string(rank + 1);
    return UIStrings::Format(UIStrings::我的排名, place);
}

void LeaderboardViewCell::Setup(const LeaderboardDataCell& data, bool isFixedPlayerField,
                                ILeaderboardViewEventHandler* handler) {
    eventHandler = handler;
    // With three backgrounds, ranks 0 to 2 are special and rank 3 takes the default. The test
    // against 0 keeps the -1 of an unlisted player from being used as an index.
    const bool special = data.rank >= 0 && data.rank < static_cast<int>(rankBackgrounds.size());
    if (imgRankBackground)
        imgRankBackground->sprite = special ? rankBackgrounds[data.rank] : defaultRankBackground;
    if (textRank) {
        // A list row at rank 3 reads "4". A special row's number is set too but hidden below,
        // whereas the fixed row shows its text at every rank.
        textRank->SetText(isFixedPlayerField ? FixedRankText(data.rank) : std::to_string(data.rank + 1));
        SetActive(&textRank->GetGameObject(), isFixedPlayerField || !special);
    }
    playerUid = data.playerUid;
    playerComment = data.playerComment;
    SetUpPortrait(data.portrait);
    SetUpBadge(data.badge);
    SetActive(imgMark.Get(), true);
    if (textName)
        textName->SetText(data.playerName);
    if (buttonAvatar) {
        // Cleared first because `Setup` runs again on a reused row; otherwise one click would call
        // the handler once for every earlier filling. This also removes listeners added elsewhere.
        buttonAvatar->onClick.Clear();
        buttonAvatar->onClick.Add(*this, &LeaderboardViewCell::onAvatarClicked);
    }
    if (commentTip) {
        // A disabled trigger hides its tip.
        commentTip->SetTooltipText(playerComment);
        commentTip->SetEnabled(!playerComment.empty());
    }
    ShowValue(objNormalFieldLeftGroup.Get(), textNormalFieldLeft.Get(), data.normalFieldLeftValue);
    ShowValue(objNormalFieldRightGroup.Get(), textNormalFieldRight.Get(), data.normalFieldRightValue);
    ShowValue(objHighlightedFieldGroup.Get(), textHighlightedField.Get(), data.highlightedFieldValue);
}

void LeaderboardViewCell::SetUpPortrait(const std::string& portraitId) {
    ShowPicture(imgPortrait.Get(), portraitId, InventoryCatagory::Portrait);
}

// The effect is run from the id even when no picture was found for it.
void LeaderboardViewCell::SetUpBadge(const std::string& badgeId) {
    ShowPicture(imgBadge.Get(), badgeId, InventoryCatagory::Mark);
    if (badgeVFXController)
        badgeVFXController->ParseAndExecuteArgsById(badgeId);
}

// The handler is null on the fixed row. The name passed on is the one the label shows, or empty
// when the row has no name label.
void LeaderboardViewCell::onAvatarClicked() {
    if (eventHandler)
        eventHandler->OnAvatarClicked(playerUid, textName ? textName->text : "");
}
