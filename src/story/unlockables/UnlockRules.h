#pragma once

#include <optional>
#include <string>
#include <vector>

/// Cells of an unlockable item's switch: one per detail of its inventory entry.
namespace UnlockCell {
inline constexpr char Locked = '0';
/// Revealed, still to be paid with tokens.
inline constexpr char Unlockable = '1';
inline constexpr char Unlocked = '2';
} // namespace UnlockCell

/// "doc_3" names the first three details of "doc"; "doc" names all of them.
struct UnlockTarget {
    std::string item;
    std::optional<int> count;
};
/// Throws std::invalid_argument when the count after "_" is no number.
UnlockTarget ParseUnlockTarget(const std::string& id);

/// Reveals the first `count` details: free ones become unlocked, priced ones unlockable; cells already revealed
/// stay. The cells grow with locked ones as needed. True when a priced detail was revealed.
bool RevealWithCosts(std::string& cells, const std::vector<int>& detailCosts, int count);
/// Unlocks the first `count` details outright, whatever they were.
void UnlockOutright(std::string& cells, std::size_t detailCount, int count);

bool IsItemUnlocked(const std::string& cells);
bool IsItemUnlockable(const std::string& cells);
/// The last detail whose price is 0 or more, among the first as many as there are cells, is unlocked.
bool IsItemUnlocked2(const std::string& cells, const std::vector<int>& detailCosts);
