/*
 * Applies the player's portrait id as the skeleton's skin whenever the component is enabled; a
 * portrait changed in between shows at the next enabling.
 */
#include "story/actors/AuthorPortraitSkin.h"

#include "state/GlobalDB.h"
#include "state/GlobalData.h"

#include "engine/assets/Reflection.h"
#include "engine/skeleton/SkeletonGraphic.h"

VRELLIN_COMPONENT(AuthorPortraitSkin) {}

std::string AuthorPortraitSkin::PlayerPortraitId() {
    const auto* record = GlobalData::Instance();
    const auto& chosen = record ? record->PlayerInfo.Portriat : std::nullopt;
    // An empty id counts as no choice, like a missing one.
    return chosen && !chosen->empty() ? *chosen : GlobalDB::DefaultPortraitId;
}

void AuthorPortraitSkin::OnEnable() {
    auto* skeleton = GetComponent<engine::SkeletonAnimation>();
    if (skeleton && skeleton->HasSkeleton())
        skeleton->GetSkeleton().SetSkin(PlayerPortraitId());
}
