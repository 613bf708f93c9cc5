/*
 * Builds and orders the list of published puzzles without keeping state of its own. Query copies
 * the matching index entries into rows, and Sort reorders those rows by a key that SortKey looks
 * up in the separate sort-reference table by uid. Likes go through ShownLikes for sorting too, so
 * the order agrees with that count.
 */
#include "workshop/UGC/OnlineZuroQuery.h"

#include "workshop/UGC/ZuroPageWindow.h"

#include <algorithm>
#include <limits>

namespace OnlineZuroQuery {

SortType Next(SortType type) {
    switch (type) {
    case SortType::UpdateTime: return SortType::Like;
    case SortType::Like: return SortType::Subscription;
    case SortType::Subscription: return SortType::UpdateTime;
    }
    return SortType::Like;
}

namespace {

bool Holds(const std::string& text, const std::string& keyword) {
    return !text.empty() && text.find(keyword) != std::string::npos;
}

bool Matches(const Entry& entry, const std::string& keyword) {
    return keyword.empty() || Holds(entry.storyTitle, keyword) || Holds(entry.storyDescription, keyword) ||
           Holds(entry.author, keyword);
}

// Tests presence only, so a uid listed twice still adds a single like.
bool Liked(const std::vector<std::string>& likedUids, const std::string& uid) {
    return std::ranges::find(likedUids, uid) != likedUids.end();
}

} // namespace

std::vector<Row> Query(const IndexTable* index, const std::string& keyword,
                       const std::function<bool(const Entry&)>& localeFilter) {
    std::vector<Row> rows;
    if (!index)
        return rows;
    // The language test comes first, and text is searched only in entries that pass it.
    for (const auto& [uid, entry] : index->RawDetails())
        if ((!localeFilter || localeFilter(entry)) && Matches(entry, keyword))
            rows.emplace_back(uid, entry);
    return rows;
}

const SortRef* FindSortRef(const SortRefTable* refs, const std::string& uid) {
    if (!refs)
        return nullptr;
    const auto found = refs->details.find(uid);
    return found == refs->details.end() ? nullptr : &found->second;
}

std::int64_t SortKey(SortType type, const std::string& uid, const SortRefTable* refs,
                     const std::vector<std::string>& likedUids) {
    const SortRef* ref = FindSortRef(refs, uid);
    switch (type) {
    // With `ascending` false, a puzzle missing from the table therefore leads the list, and with
    // true it ends it.
    case SortType::UpdateTime: return ref ? ref->updatedTime : std::numeric_limits<std::int32_t>::max();
    case SortType::Like: return ShownLikes(ref, Liked(likedUids, uid));
    case SortType::Subscription: return ref ? ref->subscriptions : 0;
    }
    return 0;
}

void Sort(std::vector<Row>& rows, SortType type, bool ascending, const SortRefTable* refs,
          const std::vector<std::string>& likedUids) {
    ZuroPageWindow::StableSortBy(
        rows, [&](const Row& row) { return SortKey(type, row.first, refs, likedUids); }, ascending);
}

int ShownLikes(const SortRef* ref, bool liked) {
    // Seven likes in the table and the player's own give 8; no entry and a like give 1.
    return (ref ? ref->likes : 0) + (liked ? 1 : 0);
}

} // namespace OnlineZuroQuery
