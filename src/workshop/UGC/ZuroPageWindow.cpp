/*
 * Works out page numbers from the values passed in and keeps no state, so the same input gives the
 * same answer.
 */
#include "workshop/UGC/ZuroPageWindow.h"
#include "state/UIStrings.h"

#include <fmt/format.h>

namespace ZuroPageWindow {

int PageCount(std::size_t count, int pageSize) {
    // Rounds up: 13 entries at 6 a page give 18 / 6 = 3. `pageSize` must not be 0.
    return static_cast<int>((count + static_cast<std::size_t>(pageSize) - 1) / static_cast<std::size_t>(pageSize));
}

int ClampPage(int curPage, int allPage) {
    // The inner `max` keeps the upper bound at 0 for an empty list, as `clamp` needs a range that
    // isn't reversed.
    return std::clamp(curPage, 0, std::max(0, allPage - 1));
}

std::optional<int> Step(int curPage, int allPage, int delta) {
    const int next = curPage + delta;
    if (next < 0 || next >= allPage)
        return std::nullopt;
    return next;
}

Navigator NavigatorFor(int curPage, int allPage) {
    if (allPage <= 1)
        return {};
    return {.shown = true,
            .backFive = curPage > 4,
            .backOne = curPage > 0,
            .forwardOne = curPage + 1 < allPage,
            .forwardFive = curPage + 5 < allPage,
            .label = UIStrings::Format(UIStrings::页数, curPage + 1, allPage)};
}

} // namespace ZuroPageWindow
