/*
 * Looks up likes in the current progress record.
 */
#include "workshop/UGC/UgcLikes.h"

#include "state/GlobalData.h"

#include <algorithm>

const std::vector<std::string>& PlayerLikedUgcs() {
    // Static, because the function returns a reference that must outlive the call.
    static const std::vector<std::string> none;
    const auto* record = GlobalData::Instance();
    return record && record->UgcLikeRecords ? *record->UgcLikeRecords : none;
}

bool PlayerLikedUgc(const std::string& uid) {
    return std::ranges::find(PlayerLikedUgcs(), uid) != PlayerLikedUgcs().end();
}
