#pragma once

#include <string>
#include <vector>

class GlobalData;

/// Small pieces granted onto the good-question counter, for the reward panel's count-up.
struct SmallPieceGrant {
    int startProgress = 0;
    /// The counter plus the grant, before full eights are taken off it.
    int currentProgress = 0;
    /// Whole pieces made of the grant; they are added silently and announced when the count-up ends.
    int pieces = 0;
    bool playRewardAnimation = false;
};

/// Every full eight on the counter become a piece at once.
SmallPieceGrant GrantSmallPieces(GlobalData& record, int amount);

/// The hint bit of tab `index`.
constexpr int HintBit(int index) {
    return 1 << (index % 32);
}

/// An unlocked hint: the question, a blank line, and its right answer in the hint colour.
std::string HintText(const std::string& question, const std::string& answer);
