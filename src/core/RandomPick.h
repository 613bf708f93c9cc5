#pragma once

#include "engine/Clock.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

enum class RandomWeightAlgrithm { Fair = 0, Average = 1 };

/// Picks items at random by integer weight, from the engine's random source. Both modes pick the same item for the
/// same draw; an item of weight 0 is never picked.
template <class T>
class RandomPick {
public:
    explicit RandomPick(RandomWeightAlgrithm algorithm = RandomWeightAlgrithm::Fair) : algorithm(algorithm) {}
    RandomPick(const std::vector<std::pair<T, int>>& initialData, RandomWeightAlgrithm algorithm)
        : algorithm(algorithm) {
        for (const auto& [item, weight] : initialData)
            Add(item, weight);
    }

    /// An item already present throws std::invalid_argument.
    void Add(T item, int weight) {
        if (std::any_of(data.begin(), data.end(), [&](const auto& entry) { return entry.first == item; }))
            throw std::invalid_argument("the item is in the picker already");
        data.emplace_back(std::move(item), weight);
    }
    void Reset(RandomWeightAlgrithm newAlgorithm) {
        data.clear();
        algorithm = newAlgorithm;
    }
    /// Throws std::overflow_error when the weights add up past the 32-bit range.
    int GetSum() const {
        std::int64_t sum = 0;
        for (const auto& entry : data)
            sum += entry.second;
        if (sum > std::numeric_limits<std::int32_t>::max() || sum < std::numeric_limits<std::int32_t>::min())
            throw std::overflow_error("the weights add up past the 32-bit range");
        return static_cast<int>(sum);
    }
    /// One item, or T's default when nothing can be picked.
    T PickOne() const { return Draw(data).value_or(T{}); }
    /// `count` draws, each from the full weights; a draw that picks nothing adds nothing.
    std::vector<T> PickArray(int count) const {
        if (count < 0)
            throw std::invalid_argument("count must not be negative, not " + std::to_string(count));
        std::vector<T> picked;
        for (int i = 0; i < count; ++i)
            if (auto item = Draw(data))
                picked.push_back(std::move(*item));
        return picked;
    }
    RandomWeightAlgrithm Algorithm() const { return algorithm; }

    /// The item that the draw `r` (0 ≤ r < sum) picks: entries are walked lightest first, equal weights in the order
    /// they were added, and an entry of weight w takes w of the draws.
    std::optional<T> ItemForDraw(int r) const { return Walk(data, r); }

private:
    std::vector<std::pair<T, int>> data;
    RandomWeightAlgrithm algorithm;

    std::optional<T> Draw(const std::vector<std::pair<T, int>>& entries) const {
        const int sum = GetSum();
        return Walk(entries, sum > 0 ? engine::Clocks::Random().Range(0, sum) : 0);
    }

    std::optional<T> Walk(const std::vector<std::pair<T, int>>& entries, int r) const {
        std::vector<std::size_t> order(entries.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return std::pair(entries[a].second, a) < std::pair(entries[b].second, b);
        });
        for (const std::size_t index : order) {
            const auto& [item, weight] = entries[index];
            if (algorithm == RandomWeightAlgrithm::Fair) {
                r -= weight;
                if (r < 0)
                    return item;
            } else {
                if (r < weight)
                    return item;
                r -= weight;
            }
        }
        return std::nullopt;
    }
};
