#pragma once

#include "net/QKNetwork/RemoteResources/RemoteTables.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

/// The list of published puzzles as the browse page shows it: searched, filtered by language and ordered by one of
/// three keys. A table that has not arrived, or arrived without its details, reads as empty.
namespace OnlineZuroQuery {

using Entry = QKNetwork::RemoteResources::UgcStoryIndexTableEntry;
using SortRef = QKNetwork::RemoteResources::UgcStorySortRefTableEntry;
using IndexTable = QKNetwork::RemoteResources::UgcStoryIndexTable;
using SortRefTable = QKNetwork::RemoteResources::UgcStorySortRefTable;
using Row = std::pair<std::string, Entry>;

enum class SortType { UpdateTime = 0, Like = 1, Subscription = 2 };
/// UpdateTime → Like → Subscription → UpdateTime.
SortType Next(SortType type);

/// The index's entries in the table's own order that pass `localeFilter` (when given) and, for a non-empty
/// keyword, hold it in the title, a non-empty description or the author (exact, case-sensitive substrings).
std::vector<Row> Query(const IndexTable* index, const std::string& keyword,
                       const std::function<bool(const Entry&)>& localeFilter);

/// The puzzle's sort-reference entry; null when the table or the entry is missing.
const SortRef* FindSortRef(const SortRefTable* refs, const std::string& uid);

/// The value a puzzle is ordered by. An update time that is not known sorts as the largest; a like of the player's
/// own counts once more, whether or not the table has it already.
std::int64_t SortKey(SortType type, const std::string& uid, const SortRefTable* refs,
                     const std::vector<std::string>& likedUids);

/// Stable: puzzles with equal keys keep the order they came in.
void Sort(std::vector<Row>& rows, SortType type, bool ascending, const SortRefTable* refs,
          const std::vector<std::string>& likedUids);

/// The likes shown on a card and in its preview: the table's, plus the player's own once.
int ShownLikes(const SortRef* ref, bool liked);

} // namespace OnlineZuroQuery
