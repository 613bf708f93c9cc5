/*
 * Turns a label's text, style and rectangle into a text layout, and draws that layout as textured
 * quads. Each request gathers the current inputs afresh and compares them with those of the last
 * layout, so callers may change the public fields without announcing it. Drawing, link lookup and
 * effects share one cached layout. Preferred sizes come from a second one, so that measuring
 * neither disturbs the effects' changes nor fires textChanged.
 */
#include "engine/widgets/Label.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <limits>

namespace engine {

VRELLIN_COMPONENT(Label) {
    VRELLIN_INHERIT(Graphic);
    VRELLIN_FIELD(text);
    VRELLIN_FIELD(style);
    VRELLIN_FIELD(fontSize);
    VRELLIN_FIELD(richText);
    VRELLIN_FIELD(autoSize);
    VRELLIN_FIELD(minSize);
    VRELLIN_FIELD(maxSize);
    VRELLIN_FIELD(align);
    VRELLIN_FIELD(verticalAlign);
    VRELLIN_FIELD(wrap);
    VRELLIN_FIELD(overflow);
    VRELLIN_FIELD(paragraphSpacing);
    VRELLIN_FIELD(maxVisibleCharacters);
}

namespace {

// A function-local static is created on first use, so the sheet can be reached during static
// initialization whatever the order. It is null until a sheet is set.
std::shared_ptr<const SpriteSheet>& spriteSheet() {
    static std::shared_ptr<const SpriteSheet> sheet;
    return sheet;
}

} // namespace

void Label::SetSpriteSheet(std::shared_ptr<const SpriteSheet> sheet) {
    spriteSheet() = std::move(sheet);
}

TextSettings Label::Settings() const {
    TextSettings settings;
    bool sans = style.font.find("Sans") != std::string::npos || style.font.find("Noto") != std::string::npos;
    settings.typeface = sans ? Typeface::Label : Typeface::Story;
    settings.fontSize = fontSize > 0 ? fontSize : style.size;
    settings.autoSize = autoSize;
    settings.minSize = minSize;
    settings.maxSize = maxSize;
    settings.bold = style.bold;
    settings.color = ToColor32(style.color.ToVec4());
    settings.align = align;
    settings.verticalAlign = verticalAlign;
    settings.wrap = wrap;
    settings.overflow = overflow;
    settings.characterSpacing = style.characterSpacing;
    settings.lineSpacing = style.lineSpacing;
    settings.paragraphSpacing = paragraphSpacing;
    settings.richText = richText;
    return settings;
}

Label::Inputs Label::inputs() const {
    // A field that should cause a new layout has to reach this value, directly or through
    // Settings(). The atlas generation is here so that a layout made against an earlier atlas is
    // replaced.
    return {text, Settings(), Rect().Size(), GlyphAtlas::Shared().Generation()};
}

const TextLayout& Label::Layout() {
    return Mesh();
}

TextLayout& Label::Mesh() {
    Inputs now = inputs();
    if (laidOut != now) {
        layout = LayOutText(now.text, now.settings, now.size, spriteSheet().get());
        // Recorded before the event is raised: a handler that asks for the layout then finds
        // matching inputs and gets this one, instead of starting another.
        laidOut = std::move(now);
        textChanged.Invoke();
    }
    return layout;
}

void Label::ForceMeshUpdate() {
    laidOut.reset();
    Mesh();
}

const TextLink* Label::LinkAt(glm::vec2 world) {
    const auto& laid = Layout();
    glm::vec2 local = glm::vec2(glm::inverse(GetTransform().WorldMatrix()) * glm::vec3(world, 1));
    // Layout positions count from the rectangle's min corner, the origin Draw adds. With min at
    // (-50, -20), the local point (-40, -15) becomes (10, 5).
    int link = laid.FindLink(local - Rect().LocalRect().min);
    return link < 0 ? nullptr : &laid.links[static_cast<std::size_t>(link)];
}

const TextLayout& Label::measured(float width) {
    Inputs now = inputs();
    // One answer is kept, for one set of inputs and one width, so switching between two widths
    // lays the text out each time.
    if (!measuredFor || measuredFor->first != now || measuredFor->second != width) {
        TextSettings settings = now.settings;
        settings.wrap = width < std::numeric_limits<float>::max();
        // With auto-sizing on, the answer would depend on a font size fitted to some room, while
        // the caller wants to know how much room to give.
        settings.autoSize = false;
        measurement = LayOutText(now.text, settings, {width, 0}, spriteSheet().get());
        measuredFor = {std::move(now), width};
    }
    return measurement;
}

float Label::PreferredWidth() {
    return measured(std::numeric_limits<float>::max()).contentSize.x;
}

float Label::PreferredHeight(float width) {
    return measured(width).contentSize.y;
}

void Label::Draw(GraphicDrawContext& context) {
    const auto& laid = Mesh();
    glm::vec4 tint = DrawnColor() * glm::vec4{1, 1, 1, context.alpha};
    glm::vec2 origin = Rect().LocalRect().min;
    std::size_t count = maxVisibleCharacters < 0
                            ? laid.characters.size()
                            : std::min(laid.characters.size(), static_cast<std::size_t>(maxVisibleCharacters));
    auto* sheet = spriteSheet().get();
    // Characters in a row on one texture go as one piece: the draw list would join them anyway, and each piece
    // costs a look at the modifiers and the world matrix.
    Quads piece;
    std::shared_ptr<Texture> pieceTexture;
    auto submitPiece = [&] {
        if (!piece.empty())
            Submit(context, pieceTexture, piece);
        piece.clear();
    };
    for (std::size_t i = 0; i < count; ++i) {
        const auto& character = laid.characters[i];
        if (!character.visible)
            continue;
        // The sheet can be replaced after the layout was made, so a sprite index is checked
        // against the present sheet before use.
        const std::shared_ptr<Texture>* texture = nullptr;
        if (character.page >= 0)
            texture = &GlyphAtlas::Shared().PageTexture(character.page);
        else if (sheet && character.sprite >= 0 && static_cast<std::size_t>(character.sprite) < sheet->sprites.size())
            texture = &sheet->sprites[static_cast<std::size_t>(character.sprite)].texture;
        if (!texture || !*texture)
            continue;
        if (pieceTexture != *texture) {
            // The lambda reads pieceTexture by reference, so the finished piece must go out before
            // the texture changes.
            submitPiece();
            pieceTexture = *texture;
        }
        // Each vertex is copied, since the layout is kept between draws and adding the origin in
        // place would shift the text further every time.
        for (Vertex vertex : character.vertices) {
            vertex.position += origin;
            vertex.color = ToColor32(glm::vec4{vertex.color} / 255.0f * tint);
            piece.push_back(vertex);
        }
    }
    // The loop submits only when the texture changes, so the last piece is still waiting here.
    submitPiece();
}

} // namespace engine
