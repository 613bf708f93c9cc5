/*
 * Puts an author's portrait, mark and name on the panel's widgets. The setters for portrait and
 * mark first record the id, then pass it with its category to ShowPicture, and a mark also drives
 * the badge effect. The default setters and the author card end in these same setters, so the
 * recorded ids follow each change.
 */
#include "workshop/UGC/Profile/AvatarPanel.h"

#include "scenes/InventoryVisualResolver.h"
#include "state/GlobalDB.h"
#include "ui/LayoutAdapters.h"

#include "engine/assets/Reflection.h"

VRELLIN_COMPONENT(AvatarPanel) {
    VRELLIN_FIELD(portraitFrameImg);
    VRELLIN_FIELD(markImg);
    VRELLIN_FIELD(authorNameText);
    VRELLIN_FIELD(badgeVFXController);
}

namespace {

/// A missing picture leaves the one shown before.
void ShowPicture(engine::Image* image, const std::string& id, InventoryCatagory category) {
    if (!image)
        return;
    if (auto picture = InventoryVisualResolver::PictureOrDefault(id, category))
        image->sprite = engine::AssetName{*picture};
}

} // namespace

void AvatarPanel::SetPortrait(const std::string& portraitId) {
    shownPortrait = portraitId;
    ShowPicture(portraitFrameImg.Get(), portraitId, InventoryCatagory::Portrait);
}

void AvatarPanel::SetDefaultPortrait() {
    SetPortrait(GlobalDB::DefaultPortraitId);
}

void AvatarPanel::SetMark(const std::string& markId) {
    // Recorded before the widgets are checked, so ShownMark() answers even in a template without a
    // mark image.
    shownMark = markId;
    ShowPicture(markImg.Get(), markId, InventoryCatagory::Mark);
    if (badgeVFXController)
        badgeVFXController->ParseAndExecuteArgsById(markId);
}

void AvatarPanel::SetMark(const InventoryConfigDB* mark) {
    SetMark(mark ? mark->id : std::string(GlobalDB::DefaultMarkId));
}

void AvatarPanel::SetDefaultMark() {
    SetMark(GlobalDB::DefaultMarkId);
}

void AvatarPanel::SetName(const std::string& name) {
    if (authorNameText)
        authorNameText->SetText(name);
}

void AvatarPanel::UpdateStatue(const StoryAuthorInfo* author) {
    if (!author)
        return;
    // An absent field still goes through its setter as an empty text, so nothing of the author
    // shown before is left recorded or written.
    SetMark(author->Mark.value_or(""));
    SetPortrait(author->Portriat.value_or(""));
    SetName(author->Name.value_or(""));
}
