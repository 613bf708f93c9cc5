#pragma once

#include "state/SheetConfig/InventoryConfig.h"
#include "state/StoryAuthorInfo.h"
#include "state/Ugc/PersistentUgcInfo.h"

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"

#include <string>

class BadgeVFXController;

/// A player's face as others see it: the portrait in its frame, the mark with its spin and shine, and the name.
/// Used wherever an author or a player is shown (the puzzle editor, the previews, the puzzle scene, the profile
/// editor). An id that names no such item, or one whose picture is missing, shows the default portrait "101" or
/// mark "201"; the newest call always wins. Every part is optional in the panel's template.
///
///     <Node name="Author" from="Templates/AvatarPanel"/>           then, in code:
///     author->UpdateStatue(info);          or  author->SetPortrait(id); author->SetMark(id); author->SetName(name);
class AvatarPanel : public engine::Component {
public:
    engine::Handle<engine::Image> portraitFrameImg;
    engine::Handle<engine::Image> markImg;
    engine::Handle<engine::Label> authorNameText;
    engine::Handle<BadgeVFXController> badgeVFXController;

    void SetPortrait(const std::string& portraitId);
    void SetFallbackOrDefaultPortrait(const std::string& inventoryId) { SetPortrait(inventoryId); }
    void SetDefaultPortrait();
    /// Also switches the badge's spin and shine by the mark's flags.
    void SetMark(const std::string& markId);
    /// The row's mark; the default mark for none.
    void SetMark(const InventoryConfigDB* mark);
    void SetDefaultMark();
    void SetName(const std::string& name);
    /// The author card of a puzzle; nothing for none.
    void UpdateStatue(const StoryAuthorInfo* author);
    void UpdateStatue(const PersistentUgcInfo* info) { UpdateStatue(info ? info->storyAuthorInfo.get() : nullptr); }
    void Init() {}

    /// The portrait and mark being shown; empty before the first call.
    const std::string& ShownPortrait() const { return shownPortrait; }
    const std::string& ShownMark() const { return shownMark; }

private:
    std::string shownPortrait;
    std::string shownMark;
};
