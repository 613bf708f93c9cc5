#pragma once

#include <random>
#include <utility>

namespace ListExtensionMethodClass {

/// The process-wide generator of every shuffle, seeded once from the system.
std::mt19937& SharedRandom();

/// Shuffles in place, every order equally likely: draws a position below n, swaps it with the last of the first n,
/// and goes on with n − 1. Fewer than two elements draw nothing.
template <class List>
void Shuffle(List& list) {
    for (auto n = list.size(); n > 1; --n) {
        std::uniform_int_distribution<decltype(n)> draw(0, n - 1);
        using std::swap;
        swap(list[draw(SharedRandom())], list[n - 1]);
    }
}

} // namespace ListExtensionMethodClass
