/*
 * Works out unlock states on plain strings, without access to the record or the inventory table.
 * Cell i, detail i and cost i always belong together. The parser turns an id into the count that
 * the two editing functions take; these change the caller's cells in place, and the predicates
 * only read them.
 */
#include "story/unlockables/UnlockRules.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

// Text from a second underscore on is ignored: "doc_3_x" gives "doc" and 3. "doc_" and "doc_3a"
// throw. A negative count parses, and the editing functions then do nothing.
UnlockTarget ParseUnlockTarget(const std::string& id) {
    auto underscore = id.find('_');
    if (underscore == std::string::npos)
        return {id, std::nullopt};
    auto end = id.find('_', underscore + 1);
    auto digits = id.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
    int count = 0;
    auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    if (digits.empty() || error != std::errc{} || stop != digits.data() + digits.size())
        throw std::invalid_argument("'" + digits + "' in '" + id + "' is no number of details");
    return {id.substr(0, underscore), count};
}

// With cells "2", costs {0, 5, 0} and count 3 the cells become "212" and the result is true.
// Repeating the call returns false, since no cell is locked any more.
bool RevealWithCosts(std::string& cells, const std::vector<int>& detailCosts, int count) {
    bool priced = false;
    for (std::size_t i = 0; count > 0 && i < detailCosts.size() && i < static_cast<std::size_t>(count); ++i) {
        if (cells.size() <= i)
            cells.resize(i + 1, UnlockCell::Locked);
        if (cells[i] != UnlockCell::Locked)
            continue;
        cells[i] = detailCosts[i] > 0 ? UnlockCell::Unlockable : UnlockCell::Unlocked;
        priced = priced || detailCosts[i] > 0;
    }
    return priced;
}

void UnlockOutright(std::string& cells, std::size_t detailCount, int count) {
    if (count <= 0)
        return;
    auto end = std::min(detailCount, static_cast<std::size_t>(count));
    if (cells.size() < end)
        cells.resize(end, UnlockCell::Locked);
    std::fill_n(cells.begin(), end, UnlockCell::Unlocked);
}

bool IsItemUnlocked(const std::string& cells) {
    return std::ranges::any_of(cells, [](char cell) { return cell != UnlockCell::Locked; });
}

bool IsItemUnlockable(const std::string& cells) {
    return cells.find(UnlockCell::Unlockable) != std::string::npos;
}

// Walks back from the last detail that has both a cell and a cost, skipping negative costs. Cells
// "212" with costs {0, 5, -1} are decided by the '1' in the middle and give false; "222" gives
// true. If every cost is negative the result is false.
bool IsItemUnlocked2(const std::string& cells, const std::vector<int>& detailCosts) {
    auto considered = std::min(cells.size(), detailCosts.size());
    for (auto i = considered; i-- > 0;)
        if (detailCosts[i] >= 0)
            return cells[i] == UnlockCell::Unlocked;
    return false;
}
