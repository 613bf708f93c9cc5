/*
 * Sizes and places the child rectangles of rows, columns, grids and wrapping flex lines. The base
 * class gathers the children into items, works out the padded area and writes each final rectangle
 * through Place, while the derived layouts supply the content size and the arrangement. LateUpdate
 * hashes all of this into a signature and lays out again only when it differs from the one stored
 * after the last pass. Offsets run right and down from the top left of the padded area, and an
 * inner size of 0 means that the room is not known yet.
 */
#include "engine/widgets/LayoutGroup.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace engine {

VRELLIN_COMPONENT(LayoutElement) {
    VRELLIN_FIELD(ignoreLayout);
    VRELLIN_FIELD(minWidth);
    VRELLIN_FIELD(minHeight);
    VRELLIN_FIELD(preferredWidth);
    VRELLIN_FIELD(preferredHeight);
    VRELLIN_FIELD(flexibleWidth);
    VRELLIN_FIELD(flexibleHeight);
    VRELLIN_FIELD(maxWidth);
    VRELLIN_FIELD(maxHeight);
}

VRELLIN_COMPONENT(LayoutGroup) {
    VRELLIN_FIELD(padding);
    VRELLIN_FIELD(childAlignment);
    VRELLIN_FIELD(fitWidth);
    VRELLIN_FIELD(fitHeight);
}

VRELLIN_COMPONENT(LinearLayout) {
    VRELLIN_INHERIT(LayoutGroup);
    VRELLIN_FIELD(spacing);
    VRELLIN_FIELD(controlChildWidth);
    VRELLIN_FIELD(controlChildHeight);
    VRELLIN_FIELD(expandWidth);
    VRELLIN_FIELD(expandHeight);
}

VRELLIN_COMPONENT(RowLayout) {
    VRELLIN_INHERIT(LinearLayout);
}

VRELLIN_COMPONENT(ColumnLayout) {
    VRELLIN_INHERIT(LinearLayout);
}

VRELLIN_COMPONENT(GridLayout) {
    VRELLIN_INHERIT(LayoutGroup);
    VRELLIN_FIELD(cellSize);
    VRELLIN_FIELD(spacing);
    VRELLIN_FIELD(columns);
}

VRELLIN_COMPONENT(FlexibleLayout) {
    VRELLIN_INHERIT(LayoutGroup);
    VRELLIN_FIELD(direction);
    VRELLIN_FIELD(wrap);
    VRELLIN_FIELD(gap);
    VRELLIN_FIELD(lineGap);
    VRELLIN_FIELD(justify);
    VRELLIN_FIELD(alignItems);
}

namespace {

// The old seed is shifted into the result, so the order of the calls matters: the same values
// combined in another order generally give another hash.
void combine(std::size_t& seed, auto value) {
    seed ^= std::hash<decltype(value)>{}(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

/// The largest answer of the child's content. Nothing to say, or only zeros (a plain coloured image), leaves the
/// rectangle's own size.
std::optional<float> contentSize(const GameObject& object, const std::function<float(ILayoutContent&)>& ask) {
    float size = 0;
    const auto& components = object.Components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (auto* content = ComponentAs<ILayoutContent>(components[i].get()); content && components[i]->Enabled())
            size = std::max(size, ask(*content));
    return size > 0 ? std::optional(size) : std::nullopt;
}

} // namespace

// Only lowers a size, never raises it to the minimum. A negative max means no cap, and the minimum
// wins over a smaller max: with min 100 and max 80, a size of 120 becomes 100, while 50 stays 50.
glm::vec2 LayoutGroup::Item::Capped(glm::vec2 size) const {
    for (int axis = 0; axis < 2; ++axis)
        if (max[axis] >= 0)
            size[axis] = std::min(size[axis], std::max(max[axis], min[axis]));
    return size;
}

// The first source that applies decides: a preferredHeight of 0 or more on the LayoutElement, then
// the bare minimum for a child that takes a share of the height, then the content's height at this
// width, and last the rectangle's present height. With min.y 30, a content height of 20 gives 30.
float LayoutGroup::Item::PreferredHeight(float width) const {
    const auto capped = [this](float height) { return Capped({0, std::max(height, min.y)}).y; };
    if (auto* element = FirstComponentOf<LayoutElement>(rect->GetGameObject());
        element && element->preferredHeight >= 0)
        return capped(element->preferredHeight);
    if (flexible.y > 0)
        return min.y;
    auto height =
        contentSize(rect->GetGameObject(), [width](ILayoutContent& content) { return content.PreferredHeight(width); });
    return capped(height.value_or(rect->Size().y));
}

// Built anew on each call and in child order, which is the order of placement. Inactive children,
// those without a RectTransform and those whose enabled LayoutElement says ignoreLayout are left
// out, so their rectangles are not touched.
std::vector<LayoutGroup::Item> LayoutGroup::Items() const {
    std::vector<Item> items;
    for (GameObject* child : GetGameObject().Children()) {
        auto* rect = ComponentAs<RectTransform>(&child->GetTransform());
        if (!rect || !child->ActiveSelf())
            continue;
        Item item{rect};
        if (auto* element = FirstComponentOf<LayoutElement>(*child); element && element->Enabled()) {
            if (element->ignoreLayout)
                continue;
            item.min = glm::max(glm::vec2{element->minWidth, element->minHeight}, glm::vec2{0});
            item.flexible = glm::max(glm::vec2{element->flexibleWidth, element->flexibleHeight}, glm::vec2{0});
            // Taken as it is, unlike the minimum and the shares, which are raised to 0: a negative
            // value here has to survive because it means no cap.
            item.max = {element->maxWidth, element->maxHeight};
            if (element->preferredWidth >= 0)
                item.preferredWidth = element->preferredWidth;
        }
        // A child that only asks for a share of the room starts from nothing, so that it can shrink again.
        if (item.preferredWidth == 0 && item.flexible.x == 0)
            item.preferredWidth = contentSize(*child, [](ILayoutContent& content) {
                                      return content.PreferredWidth();
                                  }).value_or(rect->Size().x);
        item.preferredWidth = item.Capped({std::max(item.preferredWidth, item.min.x), 0}).x;
        items.push_back(item);
    }
    return items;
}

// Padding holds left, bottom, right and top in x, y, z and w. Where it is larger than the
// rectangle, max is lifted to min: an area from 0 to 100 with 60 on both sides would run from 60
// to 40 and becomes 60 to 60, of width 0 rather than negative.
Rect LayoutGroup::ContentArea() const {
    Rect area = static_cast<const RectTransform&>(GetTransform()).LocalRect();
    area.min += glm::vec2{padding.x, padding.y};
    area.max -= glm::vec2{padding.z, padding.w};
    area.max = glm::max(area.max, area.min);
    return area;
}

glm::vec2 LayoutGroup::AlignmentFraction() const {
    // The alignments are numbered row by row, three to a row from the top left, and this
    // arithmetic depends on that order. Index 5 gives 5 % 3 = 2 and 5 / 3 = 1, so (1, 0.5): right
    // edge, middle height.
    const int index = static_cast<int>(childAlignment);
    return {static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

void LayoutGroup::Place(RectTransform& child, glm::vec2 offset, glm::vec2 size) const {
    // Both anchors sit on the parent's top left corner, so sizeDelta is the child's whole size and
    // does not follow the parent's.
    child.anchors = {{0, 1}, {0, 1}};
    child.sizeDelta = size;
    // The position is that of the child's pivot, with y going up while offsets go down. Left
    // padding 10, offset 20, pivot 0.5 and width 40 give x = 50; top padding 5, offset 0, pivot
    // 0.5 and height 20 give y = -15.
    child.localPosition = {padding.x + offset.x + child.pivot.x * size.x,
                           -(padding.w + offset.y + (1 - child.pivot.y) * size.y)};
}

float LayoutGroup::PreferredWidth() {
    return padding.x + padding.z + ContentWidth(Items());
}

float LayoutGroup::PreferredHeight(float width) {
    // The content is measured at the width left inside the padding, held at 0 or more, since a
    // narrower line can make wrapped text taller.
    return padding.y + padding.w + ContentHeight(Items(), std::max(width - padding.x - padding.z, 0.0f));
}

std::size_t LayoutGroup::signature(const std::vector<Item>& items) const {
    std::size_t seed = SettingsHash();
    const glm::vec2 size = static_cast<const RectTransform&>(GetTransform()).Size();
    for (float value : {size.x, size.y, padding.x, padding.y, padding.z, padding.w})
        combine(seed, value);
    // The two flags fill the lowest two bits and the alignment the bits above, so no two
    // combinations share a number: alignment 4 with only fitWidth set gives 18.
    combine(seed, static_cast<int>(childAlignment) * 4 + fitWidth * 2 + fitHeight);
    for (const Item& item : items) {
        // The child's address takes part, so a child that is swapped for another or moved in the
        // order is noticed even when the sizes are equal.
        combine(seed, static_cast<const void*>(item.rect));
        // The present size counts too, so a child resized from elsewhere brings on a new layout.
        const glm::vec2 childSize = item.rect->Size();
        for (float value : {item.preferredWidth, item.PreferredHeight(item.preferredWidth), childSize.x, childSize.y,
                            item.min.x, item.min.y, item.flexible.x, item.flexible.y})
            combine(seed, value);
    }
    return seed;
}

void LayoutGroup::layOut() {
    auto& rect = static_cast<RectTransform&>(GetTransform());
    if (fitWidth)
        rect.SetSize({PreferredWidth(), rect.Size().y});
    // Height comes after width because it is asked for at the width just set; the other way round,
    // wrapped text would be measured at the old width.
    if (fitHeight)
        rect.SetSize({rect.Size().x, PreferredHeight(rect.Size().x)});
    Arrange(Items(), ContentArea());
    // Taken after arranging, so that the sizes it gave its children count as seen.
    laidOut = signature(Items());
}

void LayoutGroup::LateUpdate() {
    if (laidOut != signature(Items()))
        layOut();
}

void LayoutGroup::LayOutNow() {
    // This group goes first, since arranging it can resize the groups below, which then lay out in
    // the sizes they were given. No signature is compared here, so the work is done even when
    // nothing changed.
    layOut();
    for (auto* below : GetComponentsInChildren<LayoutGroup>())
        if (below != this)
            below->layOut();
}

std::size_t LinearLayout::SettingsHash() const {
    // Each kind of layout starts from its own number, so equal settings in two kinds do not begin
    // from the same seed.
    std::size_t seed = 1;
    combine(seed, spacing);
    combine(seed, axis * 16 + controlChildWidth * 8 + controlChildHeight * 4 + expandWidth * 2 + expandHeight);
    return seed;
}

// Sizes before any leftover room is shared out. Along a row a child keeps its preferred width even
// if the row overflows; in a column the width is held to the inner width when that is known.
std::vector<glm::vec2> LinearLayout::sizes(const std::vector<Item>& items, glm::vec2 inner) const {
    std::vector<glm::vec2> result;
    for (const Item& item : items) {
        glm::vec2 size = item.rect->Size();
        if (controlChildWidth) {
            if (axis == 1 && expandWidth && inner.x > 0)
                size.x = inner.x;
            else
                size.x = axis == 1 && inner.x > 0 ? std::min(item.preferredWidth, inner.x) : item.preferredWidth;
        }
        // Needs the width chosen above, because the height of wrapped text depends on it.
        if (controlChildHeight)
            size.y = axis == 0 && expandHeight && inner.y > 0 ? inner.y : item.PreferredHeight(size.x);
        // The cap applies only to the axes this layout controls; on the others the child keeps the
        // size it has.
        const glm::vec2 capped = item.Capped(size);
        result.push_back({controlChildWidth ? capped.x : size.x, controlChildHeight ? capped.y : size.y});
    }
    return result;
}

// A row adds up its children and the gaps between them, a column takes its widest child: widths
// 40, 60 and 50 with spacing 10 give 170 in a row and 60 in a column.
float LinearLayout::ContentWidth(const std::vector<Item>& items) {
    float width = 0;
    for (glm::vec2 size : sizes(items, {}))
        width = axis == 0 ? width + size.x : std::max(width, size.x);
    if (axis == 0 && !items.empty())
        width += spacing * static_cast<float>(items.size() - 1);
    return width;
}

float LinearLayout::ContentHeight(const std::vector<Item>& items, float innerWidth) {
    float height = 0;
    // Only a column passes its width on, so that its children's text wraps there; a row measures
    // each child at its own preferred width.
    for (glm::vec2 size : sizes(items, {axis == 1 ? innerWidth : 0, 0}))
        height = axis == 1 ? height + size.y : std::max(height, size.y);
    if (axis == 1 && !items.empty())
        height += spacing * static_cast<float>(items.size() - 1);
    return height;
}

void LinearLayout::Arrange(const std::vector<Item>& items, const Rect& area) {
    const glm::vec2 inner = area.Size();
    std::vector<glm::vec2> placed = sizes(items, inner);
    const int cross = 1 - axis;
    // The count is unsigned, so taking 1 from an empty list would wrap round to a huge number.
    const float gaps = items.empty() ? 0 : spacing * static_cast<float>(items.size() - 1);
    float leftover = inner[axis] - gaps;
    for (glm::vec2 size : placed)
        leftover -= size[axis];

    const bool controlMain = axis == 0 ? controlChildWidth : controlChildHeight;
    const bool expandMain = axis == 0 ? expandWidth : expandHeight;
    if (leftover > 0 && controlMain) {
        float shares = 0;
        for (const Item& item : items)
            shares += item.flexible[axis];
        // Shares set on the children win over the expand setting; only when nobody asks for a
        // share is the room split evenly.
        const bool equal = shares == 0 && expandMain;
        if (equal)
            shares = static_cast<float>(items.size());
        // Also keeps an empty group, whose shares stay 0, away from the division below.
        if (shares > 0) {
            for (std::size_t i = 0; i < items.size(); ++i) {
                // With 90 left over, shares of 1 and 2 add 30 and 60; an even split among three
                // adds 30 each.
                placed[i][axis] += leftover * (equal ? 1 : items[i].flexible[axis]) / shares;
                placed[i] = items[i].Capped(placed[i]);
                // A row child that grew wider may need less height.
                if (axis == 0 && controlChildHeight && !expandHeight)
                    placed[i].y = items[i].PreferredHeight(placed[i].x);
            }
            // Counts as used up even if a cap kept a child from taking its part, so the children
            // start at the near edge and such room stays behind the last one.
            leftover = 0;
        }
    }

    const glm::vec2 align = AlignmentFraction();
    // When the children overflow, leftover is negative and is taken as 0, so they begin at the
    // near edge and run out at the far one. With 60 left and a centred alignment the first child
    // starts at 30.
    float position = std::max(leftover, 0.0f) * align[axis];
    for (std::size_t i = 0; i < items.size(); ++i) {
        glm::vec2 offset;
        offset[axis] = position;
        offset[cross] = std::max(inner[cross] - placed[i][cross], 0.0f) * align[cross];
        Place(*items[i].rect, offset, placed[i]);
        position += placed[i][axis] + spacing;
    }
}

std::size_t GridLayout::SettingsHash() const {
    std::size_t seed = 2;
    for (float value : {cellSize.x, cellSize.y, spacing.x, spacing.y})
        combine(seed, value);
    combine(seed, columns);
    return seed;
}

// A set column count wins. Without a known width everything goes in one row. The result is at
// least 1, even for an area narrower than a cell, and the callers that divide by it rely on that.
int GridLayout::columnsFor(float innerWidth, std::size_t count) const {
    if (columns > 0)
        return columns;
    if (innerWidth <= 0)
        return std::max(1, static_cast<int>(count));
    // N cells have N - 1 gaps, so one gap is added to the width to make it a plain division. With
    // cells of 100 and spacing 10, a width of 320 gives 330 / 110 = 3 columns, and 319 gives 2.
    return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x) / (cellSize.x + spacing.x))));
}

float GridLayout::ContentWidth(const std::vector<Item>& items) {
    // Columns without an item take no width: four columns with two items measure two cells and one
    // gap.
    const float count = static_cast<float>(std::min<std::size_t>(columnsFor(0, items.size()), items.size()));
    return count > 0 ? count * cellSize.x + (count - 1) * spacing.x : 0;
}

float GridLayout::ContentHeight(const std::vector<Item>& items, float innerWidth) {
    const auto perRow = static_cast<std::size_t>(columnsFor(innerWidth, items.size()));
    // Rounds up, so a part-filled row counts as a whole one: 7 items at 3 per row give 9 / 3 = 3
    // rows.
    const float rows = static_cast<float>((items.size() + perRow - 1) / perRow);
    return rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0;
}

void GridLayout::Arrange(const std::vector<Item>& items, const Rect& area) {
    // The block below has one gap fewer than cells, which makes sense only with at least one item.
    if (items.empty())
        return;
    const auto perRow = static_cast<std::size_t>(columnsFor(area.Width(), items.size()));
    const float used = static_cast<float>(std::min(perRow, items.size()));
    const float rows = static_cast<float>((items.size() + perRow - 1) / perRow);
    const glm::vec2 block{used * cellSize.x + (used - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y};
    // The block of cells is aligned as a whole, so a short last row starts at the block's left
    // edge and is not centred by itself.
    const glm::vec2 start = glm::max(area.Size() - block, glm::vec2{0}) * AlignmentFraction();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const glm::vec2 cell{static_cast<float>(i % perRow), static_cast<float>(i / perRow)};
        // Each child gets exactly the cell size, whatever it prefers. With 3 per row, item 4 is in
        // column 1 of row 1; cells of 100 by 50 and spacing 10 by 5 put it at (110, 55) from the
        // start.
        Place(*items[i].rect, start + cell * (cellSize + spacing), cellSize);
    }
}

std::size_t FlexibleLayout::SettingsHash() const {
    std::size_t seed = 3;
    combine(seed, gap);
    combine(seed, lineGap);
    // Each setting has its own range of bits, which holds while alignItems stays within 0 to 3 and
    // justify within 0 to 7. A larger enum value would run into the next setting's bits.
    combine(seed,
            static_cast<int>(direction) * 64 + static_cast<int>(justify) * 8 + static_cast<int>(alignItems) * 2 + wrap);
    return seed;
}

std::vector<glm::vec2> FlexibleLayout::sizes(const std::vector<Item>& items, glm::vec2 inner) const {
    std::vector<glm::vec2> result;
    for (const Item& item : items) {
        // A child as wide as the whole line wraps its own text there.
        const float width = inner.x > 0 ? std::min(item.preferredWidth, inner.x) : item.preferredWidth;
        result.push_back({width, item.PreferredHeight(width)});
    }
    return result;
}

// Packs the children in order and never looks back to fill an earlier line. With room 100 and gap
// 10, lengths 40, 40 and 30 make a line of 90 and one of 30, since 90 + 10 + 30 is too long. An
// exact fit stays, a child longer than the room gets a line to itself, and a room of 0 means no
// limit.
std::vector<FlexibleLayout::Line> FlexibleLayout::lines(const std::vector<glm::vec2>& sizes, float room) const {
    const int main = direction == FlexDirection::Row ? 0 : 1;
    std::vector<Line> result;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        if (result.empty() ||
            (wrap && room > 0 && result.back().count > 0 && result.back().length + gap + sizes[i][main] > room))
            result.push_back({i});
        Line& line = result.back();
        line.length += (line.count > 0 ? gap : 0) + sizes[i][main];
        line.thickness = std::max(line.thickness, sizes[i][1 - main]);
        ++line.count;
    }
    return result;
}

float FlexibleLayout::ContentWidth(const std::vector<Item>& items) {
    const auto placed = sizes(items, {});
    float width = 0;
    // A room of 0 keeps everything on one line, so this is the width wanted before any wrapping.
    for (const Line& line : lines(placed, 0))
        width = direction == FlexDirection::Row ? std::max(width, line.length) : width + line.thickness;
    return width;
}

float FlexibleLayout::ContentHeight(const std::vector<Item>& items, float innerWidth) {
    const auto placed = sizes(items, {innerWidth, 0});
    if (direction == FlexDirection::Column) {
        float height = 0;
        for (const Line& line : lines(placed, 0))
            height = std::max(height, line.length);
        return height;
    }
    // Wraps at the same inner width as Arrange does, so that a height fitted to this answer holds
    // the lines Arrange will make.
    const auto packed = lines(placed, innerWidth);
    float height = lineGap * static_cast<float>(packed.empty() ? 0 : packed.size() - 1);
    for (const Line& line : packed)
        height += line.thickness;
    return height;
}

void FlexibleLayout::Arrange(const std::vector<Item>& items, const Rect& area) {
    const int main = direction == FlexDirection::Row ? 0 : 1;
    const int cross = 1 - main;
    const glm::vec2 inner = area.Size();
    std::vector<glm::vec2> placed = sizes(items, {inner.x, 0});
    const auto packed = lines(placed, inner[main]);

    float total = lineGap * static_cast<float>(packed.empty() ? 0 : packed.size() - 1);
    for (const Line& line : packed)
        total += line.thickness;
    // Aligns the stack of lines as a whole; a stack that is too thick starts at the near edge.
    float across = std::max(inner[cross] - total, 0.0f) * AlignmentFraction()[cross];

    for (const Line& line : packed) {
        float leftover = inner[main] - line.length;
        float shares = 0;
        for (std::size_t i = line.first; i < line.first + line.count; ++i)
            shares += items[i].flexible[main];
        // Growing children use up the room of their own line, which leaves justify nothing to
        // distribute there. With 60 left, shares of 1 and 2 add 20 and 40.
        if (leftover > 0 && shares > 0) {
            for (std::size_t i = line.first; i < line.first + line.count; ++i)
                placed[i][main] += leftover * items[i].flexible[main] / shares;
            leftover = 0;
        }
        // An overflowing line has a negative leftover, which would otherwise pull its start back
        // or squeeze its gaps.
        leftover = std::max(leftover, 0.0f);
        float along = 0;
        float between = gap;
        switch (justify) {
        case FlexJustify::Start: break;
        case FlexJustify::Center: along = leftover / 2; break;
        case FlexJustify::End: along = leftover; break;
        case FlexJustify::SpaceBetween:
            // A single child has no gap to widen, and the check avoids dividing by 0. Three
            // children with 40 left and a gap of 10 stand 30 apart.
            if (line.count > 1)
                between += leftover / static_cast<float>(line.count - 1);
            break;
        }
        for (std::size_t i = line.first; i < line.first + line.count; ++i) {
            float offsetAcross = 0;
            // Works within the thickness of this line, not the whole area: in a line of 50, a
            // child of 30 is moved by 10 for Center and 20 for End, while Stretch resizes it to 50
            // before it is placed.
            switch (alignItems) {
            case FlexAlign::Start: break;
            case FlexAlign::Center: offsetAcross = (line.thickness - placed[i][cross]) / 2; break;
            case FlexAlign::End: offsetAcross = line.thickness - placed[i][cross]; break;
            case FlexAlign::Stretch: placed[i][cross] = line.thickness; break;
            }
            glm::vec2 offset;
            offset[main] = along;
            offset[cross] = across + offsetAcross;
            Place(*items[i].rect, offset, placed[i]);
            along += placed[i][main] + between;
        }
        across += line.thickness + lineGap;
    }
}

} // namespace engine
