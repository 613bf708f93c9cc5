#pragma once

#include "engine/Delegate.h"
#include "engine/assets/FieldReaders.h"
#include "engine/assets/Theme.h"
#include "engine/text/TextLayout.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/ILayoutContent.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

/// Rich text in the widget's rectangle. Text that players wrote must be shown with `richText` off, so that
/// whatever they typed appears as typed.
class Label : public Graphic, public ILayoutContent {
public:
    std::string text;
    /// Face, size, colour, weight and spacing, from the theme. Faces whose name holds "Sans" or "Noto" are the
    /// small-label face; any other is the story face.
    TextStyle style;
    /// Replaces the style's size when above 0.
    float fontSize = 0;
    bool richText = true;
    bool autoSize = false;
    float minSize = 18;
    float maxSize = 72;
    TextAlign align = TextAlign::Left;
    VerticalAlign verticalAlign = VerticalAlign::Top;
    bool wrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    float paragraphSpacing = 0;
    /// Characters from this one on are hidden, as a typewriter needs; -1 shows them all.
    int maxVisibleCharacters = -1;

    /// After each fresh layout, so effects can copy the characters' rest positions.
    Event<> textChanged;

    void SetText(std::string value) { text = std::move(value); }
    /// The text as laid out now; laid out again whenever the text, its settings, the rectangle or the glyph
    /// scale changed.
    const TextLayout& Layout();
    /// The same characters, for effects to move and recolour. Changes stay until the next fresh layout.
    TextLayout& Mesh();
    void ForceMeshUpdate();
    bool IsOverflowing() { return Layout().overflows; }
    std::size_t CharacterCount() { return Layout().characters.size(); }
    /// The link under a world point, if any.
    const TextLink* LinkAt(glm::vec2 world);

    TextSettings Settings() const;

    /// The icons that `<sprite=N>` picks, shared by every label.
    static void SetSpriteSheet(std::shared_ptr<const SpriteSheet> sheet);

    float PreferredWidth() override;
    float PreferredHeight(float width) override;

    void Draw(GraphicDrawContext& context) override;

private:
    struct Inputs {
        std::string text;
        TextSettings settings;
        glm::vec2 size{};
        int generation = 0;
        friend bool operator==(const Inputs&, const Inputs&) = default;
    };

    Inputs inputs() const;
    const TextLayout& measured(float width);

    std::optional<Inputs> laidOut;
    TextLayout layout;
    std::optional<std::pair<Inputs, float>> measuredFor;
    TextLayout measurement;
};

template <>
struct EnumNames<TextAlign> {
    static constexpr std::pair<std::string_view, TextAlign> values[] = {{"left", TextAlign::Left},
                                                                        {"center", TextAlign::Center},
                                                                        {"right", TextAlign::Right},
                                                                        {"justified", TextAlign::Justified}};
};
template <>
struct EnumNames<VerticalAlign> {
    static constexpr std::pair<std::string_view, VerticalAlign> values[] = {
        {"top", VerticalAlign::Top}, {"middle", VerticalAlign::Middle}, {"bottom", VerticalAlign::Bottom}};
};
template <>
struct EnumNames<TextOverflow> {
    static constexpr std::pair<std::string_view, TextOverflow> values[] = {{"overflow", TextOverflow::Overflow},
                                                                           {"truncate", TextOverflow::Truncate}};
};

} // namespace engine
