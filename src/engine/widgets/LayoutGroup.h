#pragma once

#include "engine/assets/FieldReaders.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/widgets/ILayoutContent.h"
#include "engine/widgets/RectTransform.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace engine {

/// What a child asks of the layout it is in, over what its content says. A size below 0 leaves it to the content;
/// a child that asks only for a share of the room along an axis prefers nothing of its own there.
class LayoutElement : public Component {
public:
    /// The layout passes it by, as it passes hidden children.
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    /// Shares of the room left over, among the children that ask for some.
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    /// The most it is given along that axis, whatever its content, its share or an expanding layout would give it;
    /// below 0 for no limit.
    float maxWidth = -1;
    float maxHeight = -1;
};

/// Where children that do not fill their layout gather.
enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Places the shown children of its object inside its rectangle. It lays them out again only when something it
/// reads has changed (its size or settings, or a child's presence, size or content), so a child that a tween moves
/// stays where the tween puts it until then. It answers its own natural size, so layouts nest.
class LayoutGroup : public Component, public ILayoutContent {
public:
    /// Left, bottom, right, top.
    glm::vec4 padding{};
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    /// Sizes its own rectangle to its content along that axis, as a scroll view's content needs.
    bool fitWidth = false;
    bool fitHeight = false;

    /// Lays out at the next late update even when nothing seems to have changed.
    void SetDirty() { laidOut.reset(); }
    /// Lays out now, and then the layouts below it.
    void LayOutNow();

    void OnEnable() override { SetDirty(); }
    void LateUpdate() override;

    float PreferredWidth() override;
    float PreferredHeight(float width) override;

protected:
    /// A child as the layout sees it. Sizes come from its layout element, else its content, else its rectangle.
    struct Item {
        RectTransform* rect;
        glm::vec2 min{};
        glm::vec2 flexible{};
        /// Below 0 along an axis without a limit.
        glm::vec2 max{-1, -1};
        /// Its preferred width; a height follows from the width it is given.
        float preferredWidth = 0;
        float PreferredHeight(float width) const;
        /// `size` held to the limits.
        glm::vec2 Capped(glm::vec2 size) const;
    };

    std::vector<Item> Items() const;
    /// The rectangle inside the padding, in its own space.
    Rect ContentArea() const;
    /// Where leftover room goes, as fractions: 0 left or top, 1 right or bottom.
    glm::vec2 AlignmentFraction() const;
    /// Puts a child at `offset` right of and below the upper left corner of this rectangle, at `size`.
    void Place(RectTransform& child, glm::vec2 offset, glm::vec2 size) const;

    /// The children's natural size at a given inner width (padding excluded).
    virtual float ContentWidth(const std::vector<Item>& items) = 0;
    virtual float ContentHeight(const std::vector<Item>& items, float innerWidth) = 0;
    virtual void Arrange(const std::vector<Item>& items, const Rect& area) = 0;
    /// Adds what the subclass's settings would change.
    virtual std::size_t SettingsHash() const { return 0; }

private:
    std::size_t signature(const std::vector<Item>& items) const;
    void layOut();

    std::optional<std::size_t> laidOut;
};

/// Children in a line, left to right or top to bottom.
class LinearLayout : public LayoutGroup {
public:
    float spacing = 0;
    /// Sets the children's size along that axis from what they prefer, rather than leaving it.
    bool controlChildWidth = true;
    bool controlChildHeight = true;
    /// Children fill the room along that axis: across the line they take its full size, along it they share what
    /// is left (by their flexible shares, or equally when none asks).
    bool expandWidth = false;
    bool expandHeight = false;

protected:
    explicit LinearLayout(int axis) : axis(axis) {}

    float ContentWidth(const std::vector<Item>& items) override;
    float ContentHeight(const std::vector<Item>& items, float innerWidth) override;
    void Arrange(const std::vector<Item>& items, const Rect& area) override;
    std::size_t SettingsHash() const override;

private:
    /// Each child's size before the leftover room is shared.
    std::vector<glm::vec2> sizes(const std::vector<Item>& items, glm::vec2 inner) const;

    /// 0 lays out a row, 1 a column.
    int axis;
};

class RowLayout : public LinearLayout {
public:
    RowLayout() : LinearLayout(0) {}
};

class ColumnLayout : public LinearLayout {
public:
    ColumnLayout() : LinearLayout(1) {}
};

/// Children in cells of one size, row by row from the upper left.
class GridLayout : public LayoutGroup {
public:
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{};
    /// 0 fits as many columns as the width takes.
    int columns = 0;

protected:
    float ContentWidth(const std::vector<Item>& items) override;
    float ContentHeight(const std::vector<Item>& items, float innerWidth) override;
    void Arrange(const std::vector<Item>& items, const Rect& area) override;
    std::size_t SettingsHash() const override;

private:
    int columnsFor(float innerWidth, std::size_t count) const;
};

enum class FlexDirection { Row, Column };
enum class FlexJustify { Start, Center, End, SpaceBetween };
enum class FlexAlign { Start, Center, End, Stretch };

/// Children at their natural size, one after another, wrapping onto a new line when the next does not fit. A child
/// with a flexible share grows into the room its line leaves.
class FlexibleLayout : public LayoutGroup {
public:
    FlexDirection direction = FlexDirection::Row;
    bool wrap = true;
    /// Between children along a line, and between lines.
    float gap = 0;
    float lineGap = 0;
    FlexJustify justify = FlexJustify::Start;
    FlexAlign alignItems = FlexAlign::Start;

protected:
    float ContentWidth(const std::vector<Item>& items) override;
    float ContentHeight(const std::vector<Item>& items, float innerWidth) override;
    void Arrange(const std::vector<Item>& items, const Rect& area) override;
    std::size_t SettingsHash() const override;

private:
    struct Line {
        std::size_t first = 0;
        std::size_t count = 0;
        /// Along the line and across it.
        float length = 0;
        float thickness = 0;
    };
    std::vector<glm::vec2> sizes(const std::vector<Item>& items, glm::vec2 inner) const;
    std::vector<Line> lines(const std::vector<glm::vec2>& sizes, float room) const;
};

template <>
struct EnumNames<ChildAlignment> {
    static constexpr std::pair<std::string_view, ChildAlignment> values[] = {
        {"upperLeft", ChildAlignment::UpperLeft},       {"upperCenter", ChildAlignment::UpperCenter},
        {"upperRight", ChildAlignment::UpperRight},     {"middleLeft", ChildAlignment::MiddleLeft},
        {"middleCenter", ChildAlignment::MiddleCenter}, {"middleRight", ChildAlignment::MiddleRight},
        {"lowerLeft", ChildAlignment::LowerLeft},       {"lowerCenter", ChildAlignment::LowerCenter},
        {"lowerRight", ChildAlignment::LowerRight}};
};
template <>
struct EnumNames<FlexDirection> {
    static constexpr std::pair<std::string_view, FlexDirection> values[] = {{"row", FlexDirection::Row},
                                                                            {"column", FlexDirection::Column}};
};
template <>
struct EnumNames<FlexJustify> {
    static constexpr std::pair<std::string_view, FlexJustify> values[] = {{"start", FlexJustify::Start},
                                                                          {"center", FlexJustify::Center},
                                                                          {"end", FlexJustify::End},
                                                                          {"spaceBetween", FlexJustify::SpaceBetween}};
};
template <>
struct EnumNames<FlexAlign> {
    static constexpr std::pair<std::string_view, FlexAlign> values[] = {{"start", FlexAlign::Start},
                                                                        {"center", FlexAlign::Center},
                                                                        {"end", FlexAlign::End},
                                                                        {"stretch", FlexAlign::Stretch}};
};

} // namespace engine
