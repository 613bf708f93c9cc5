#pragma once

#include <string>
#include <vector>

/// The published puzzles the saved player has liked; empty without a progress record.
const std::vector<std::string>& PlayerLikedUgcs();
bool PlayerLikedUgc(const std::string& uid);
