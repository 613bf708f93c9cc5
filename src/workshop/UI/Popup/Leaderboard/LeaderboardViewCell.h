#pragma once

#include "workshop/UI/Popup/Leaderboard/LeaderboardDataProvider.h"

#include "engine/assets/FieldReaders.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

#include <string>
#include <vector>

class BadgeVFXController;
class CanvasGroupTooltipTrigger;

/// One row of a ranking board: rank, portrait, mark, name, comment tooltip and up to three values. Rows are reused
/// as the list scrolls, so `Setup` sets every part afresh.
class LeaderboardViewCell : public engine::Component {
public:
    /// The fixed row's rank has no more places than the board keeps.
    static constexpr int ShownRanks = 200;

    engine::Handle<engine::Image> imgRankBackground;
    /// Backgrounds of the first ranks, by rank; their rows show no number.
    std::vector<engine::AssetName> rankBackgrounds;
    engine::AssetName defaultRankBackground;
    engine::Handle<engine::Label> textRank;
    engine::Handle<engine::Label> textName;
    engine::Handle<engine::Image> imgPortrait;
    engine::Handle<engine::Image> imgBadge;
    engine::Handle<BadgeVFXController> badgeVFXController;
    engine::Handle<engine::GameObject> imgMark;
    engine::Handle<engine::GameObject> objNormalFieldLeftGroup;
    engine::Handle<engine::GameObject> objNormalFieldRightGroup;
    engine::Handle<engine::GameObject> objHighlightedFieldGroup;
    engine::Handle<engine::Label> textNormalFieldLeft;
    engine::Handle<engine::Label> textNormalFieldRight;
    engine::Handle<engine::Label> textHighlightedField;
    engine::Handle<engine::Button> buttonAvatar;
    engine::Handle<CanvasGroupTooltipTrigger> commentTip;

    /// The fixed row of the local player says "my rank" and has no avatar handler.
    void Setup(const LeaderboardDataCell& data, bool isFixedPlayerField, ILeaderboardViewEventHandler* eventHandler);
    void SetUpPortrait(const std::string& portraitId);
    void SetUpBadge(const std::string& badgeId);

    /// The fixed row's place: "-" off the board, "200+" past the kept rows, else the place from 1.
    static std::string FixedRankText(int rank);

    const std::string& PlayerUid() const { return playerUid; }

private:
    void onAvatarClicked();

    ILeaderboardViewEventHandler* eventHandler = nullptr;
    std::string playerUid;
    std::string playerComment;
};
