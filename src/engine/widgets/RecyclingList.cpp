/*
 * Shows a list of any length with row objects only for the part in view. Generate stores the
 * filler, pins the content to its starting edge and sets the count; scrolling and the late update
 * then lead to reconcile, which compares the visible range with the rows in use. Rows move between
 * `shown`, keyed by index, and `spare`, and the template is cloned only when no spare is left.
 */
#include "engine/widgets/RecyclingList.h"

#include "engine/Errors.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {

VRELLIN_COMPONENT(RecyclingList) {
    VRELLIN_FIELD(rowTemplate);
    VRELLIN_FIELD(horizontal);
    VRELLIN_FIELD(spacing);
}

ScrollRect& RecyclingList::scroll() const {
    auto* found = GetComponent<ScrollRect>();
    if (!found || !found->content)
        throw Error(fmt::format("{}: a recycling list needs a scroll view with content", GetGameObject().Path()));
    return *found;
}

// The distance from one row's start to the next: rows of 40 with a spacing of 10 give 50. It is
// read from the template, whose transform must be a RectTransform or the cast throws.
float RecyclingList::pitch() const {
    auto& rect = dynamic_cast<RectTransform&>(rowTemplate->GetTransform());
    return rect.Size()[horizontal ? 0 : 1] + spacing;
}

void RecyclingList::Generate(GameObject& templateObject, int rows, FillRow filler) {
    rowTemplate = &templateObject;
    Generate(rows, std::move(filler));
}

void RecyclingList::Generate(int rows, FillRow filler) {
    if (!rowTemplate)
        throw Error(fmt::format("{}: the recycling list has no row template", GetGameObject().Path()));
    // Must be set before SetCount below, because reconcile does nothing without a filler.
    fill = std::move(filler);
    scrolled = scroll().onValueChanged.Listen([this](glm::vec2) { reconcile(false); }, this);
    RectTransform& content = *scroll().content;
    // The list starts at its first row.
    if (horizontal) {
        // Anchor and pivot share the starting edge, so a change of length moves the far end and
        // leaves row 0 in place.
        content.anchors = {{0, 0}, {0, 1}};
        content.pivot = {0, 0.5f};
    } else {
        content.anchors = {{0, 1}, {1, 1}};
        content.pivot = {0.5f, 1};
    }
    content.localPosition = {};
    scroll().StopMovement();
    SetCount(rows);
}

void RecyclingList::SetCount(int rows) {
    count = std::max(rows, 0);
    // Comes before reconcile, which reads the content's bounds to find the visible rows.
    sizeContent();
    reconcile(true);
}

void RecyclingList::Refresh() {
    reconcile(true);
}

void RecyclingList::sizeContent() {
    RectTransform& content = *scroll().content;
    // No gap follows the last row: 10 rows at a pitch of 50 with a spacing of 10 make 490.
    const float length = count > 0 ? static_cast<float>(count) * pitch() - spacing : 0;
    if (horizontal)
        content.sizeDelta = {length, 0};
    else
        content.sizeDelta = {0, length};
}

void RecyclingList::ScrollTo(int index) {
    ScrollRect& view = scroll();
    const float room = (horizontal ? view.ContentBounds().Width() - view.Viewport().LocalRect().Width()
                                   : view.ContentBounds().Height() - view.Viewport().LocalRect().Height());
    if (room <= 0)
        return;
    // Room is how far the content can travel. Row 3 at a pitch of 50 with 300 of room gives 0.5;
    // rows near the end stop at 1 and so may not reach the starting edge.
    const float fraction = std::clamp(static_cast<float>(index) * pitch() / room, 0.0f, 1.0f);
    view.StopMovement();
    if (horizontal)
        view.SetHorizontalNormalizedPosition(fraction);
    else
        view.SetVerticalNormalizedPosition(1 - fraction);
}

GameObject* RecyclingList::RowAt(int index) const {
    auto found = shown.find(index);
    return found == shown.end() ? nullptr : found->second.Get();
}

void RecyclingList::place(GameObject& row, int index) const {
    auto& rect = dynamic_cast<RectTransform&>(row.GetTransform());
    const float at = static_cast<float>(index) * pitch();
    if (horizontal) {
        rect.anchors = {{0, 0}, {0, 1}};
        rect.pivot = {0, 0.5f};
        rect.sizeDelta.y = 0;
        rect.localPosition = {at, 0};
    } else {
        rect.anchors = {{0, 1}, {1, 1}};
        rect.pivot = {0.5f, 1};
        rect.sizeDelta.x = 0;
        // Rows hang from the top and y grows upwards, so row 3 at a pitch of 50 sits at -150.
        rect.localPosition = {0, -at};
    }
}

// Catches changes that come without a scroll event, such as a resized viewport.
void RecyclingList::LateUpdate() {
    if (fill && rowTemplate)
        reconcile(false);
}

void RecyclingList::reconcile(bool refill) {
    if (!fill || !rowTemplate)
        return;
    ScrollRect& view = scroll();
    const Rect bounds = view.ContentBounds();
    const Rect window = view.Viewport().LocalRect();
    const float scrolled = horizontal ? window.min.x - bounds.min.x : bounds.max.y - window.max.y;
    const float extent = horizontal ? window.Width() : window.Height();
    const float step = pitch();
    // This empty range stands when there is nothing to show: every row is put away and the loop at
    // the end does not run.
    int first = 0;
    int last = -1;
    if (count > 0 && step > 0) {
        // With a pitch of 50, scrolled by 120 in a window of 200, rows 2 to 6 overlap it. The
        // clamps keep at least one valid row when the content is pulled past its ends.
        first = std::clamp(static_cast<int>(std::floor(scrolled / step)), 0, count - 1);
        last = std::clamp(static_cast<int>(std::ceil((scrolled + extent) / step)) - 1, first, count - 1);
    }

    // Departing rows are put away before new ones are needed, so the same objects can serve again
    // in this pass.
    for (auto it = shown.begin(); it != shown.end();) {
        GameObject* row = it->second.Get();
        if (row && it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        if (row) {
            row->SetActive(false);
            spare.push_back(row);
        }
        it = shown.erase(it);
    }
    // Drops rows whose objects are gone, as the loop below uses a spare without checking it.
    std::erase_if(spare, [](const Handle<GameObject>& row) { return !row; });

    for (int index = first; index <= last; ++index) {
        auto found = shown.find(index);
        if (found != shown.end()) {
            if (refill)
                fill(index, *found->second);
            continue;
        }
        GameObject* row = nullptr;
        if (!spare.empty()) {
            row = spare.back().Get();
            spare.pop_back();
        } else {
            row = &rowTemplate->Clone(&view.content->GetGameObject());
        }
        row->SetActive(true);
        place(*row, index);
        shown[index] = row;
        // The filler runs last, on a row that is active, placed and already found by RowAt.
        fill(index, *row);
    }
}

} // namespace engine
