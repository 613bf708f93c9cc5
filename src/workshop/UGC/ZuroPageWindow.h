#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// The paging of the workshop's card lists: how many pages a list makes, which of them can be shown, what the
/// navigator offers and which entries fill the page on screen. Pages count from 0.
namespace ZuroPageWindow {

/// Pages of `pageSize` cards for `count` entries; no page for an empty list.
int PageCount(std::size_t count, int pageSize);

/// The page to stay on once the list has `allPage` pages: a page that still exists is kept, a page past the end
/// becomes the last one, and an empty list shows its first.
int ClampPage(int curPage, int allPage);

/// The page a navigator step of `delta` (-5, -1, +1, +5) lands on; absent when it would leave the list.
std::optional<int> Step(int curPage, int allPage, int delta);

/// What the page navigator shows. With one page or none the navigator is hidden and nothing else counts.
struct Navigator {
    bool shown = false;
    bool backFive = false;
    bool backOne = false;
    bool forwardOne = false;
    bool forwardFive = false;
    /// "页数：{page}/{pages}".
    std::string label;
};
Navigator NavigatorFor(int curPage, int allPage);

/// The entries of page `curPage` out of the ordered list.
template <class T>
std::vector<T> Slice(const std::vector<T>& ordered, int curPage, int pageSize) {
    const auto first = static_cast<std::size_t>(std::max(0, curPage) * pageSize);
    if (first >= ordered.size())
        return {};
    const auto last = std::min(ordered.size(), first + static_cast<std::size_t>(pageSize));
    return std::vector<T>(ordered.begin() + static_cast<std::ptrdiff_t>(first),
                          ordered.begin() + static_cast<std::ptrdiff_t>(last));
}

/// Orders by `key`, ascending or descending; entries with equal keys keep their order either way.
template <class T, class Key>
void StableSortBy(std::vector<T>& entries, Key key, bool ascending) {
    using Value = decltype(key(entries.front()));
    std::vector<std::pair<Value, std::size_t>> order;
    order.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        order.emplace_back(key(entries[i]), i);
    // The position breaks ties, which keeps the sort stable in both directions.
    std::ranges::sort(order, [ascending](const auto& a, const auto& b) {
        if (a.first != b.first)
            return ascending ? a.first < b.first : b.first < a.first;
        return a.second < b.second;
    });
    std::vector<T> sorted;
    sorted.reserve(entries.size());
    for (const auto& [value, index] : order)
        sorted.push_back(std::move(entries[index]));
    entries = std::move(sorted);
}

} // namespace ZuroPageWindow
