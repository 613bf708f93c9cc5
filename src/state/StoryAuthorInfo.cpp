/*
 * Fills the author block from the player's profile in the progress record and exchanges it with
 * snapshots. Publishing reads the live profile, while loading restores the author stored in the
 * snapshot, so a loaded block can describe someone other than the current player.
 */
#include "state/StoryAuthorInfo.h"

#include <stdexcept>

namespace {
const PlayerInfo& globalProfile() {
    const GlobalData* record = GlobalData::Instance();
    if (!record)
        throw std::logic_error("没有全局玩家信息");
    return record->PlayerInfo;
}
} // namespace

// Copies the profile fields only; the version, update time and preview stay as they are.
void StoryAuthorInfo::SyncInfoFromGlobal() {
    const PlayerInfo& profile = globalProfile();
    Name = profile.Name;
    Mark = profile.Mark;
    Portriat = profile.Portriat;
    UID = profile.UID;
    SourceOriginal = profile.SourceOriginal;
    Comment = profile.Comment;
}

void StoryAuthorInfo::PopulateSnapshotData(StoryAuthorInfoSnapshot& snapshot) const {
    // A snapshot publishes the author as the player is now.
    const PlayerInfo& profile = globalProfile();
    // The values are matched by position, so they must follow the member order of
    // StoryAuthorInfoSnapshot. Several neighbours share a type, and swapping them would still
    // compile.
    snapshot = {profile.Name,    profile.Portriat, profile.Mark,   profile.UID, profile.SourceOriginal,
                profile.Comment, VersionIndex,     LastUpdateTime, Preview};
}

void StoryAuthorInfo::CopyFromSnapshotData(const StoryAuthorInfoSnapshot& snapshot) {
    Name = snapshot.name;
    Portriat = snapshot.portrait;
    Mark = snapshot.mark;
    UID = snapshot.uid;
    SourceOriginal = snapshot.sourceOriginal;
    Comment = snapshot.comment;
    VersionIndex = snapshot.versionIndex;
    LastUpdateTime = snapshot.lastUpdateTime;
    Preview = snapshot.preview;
}
