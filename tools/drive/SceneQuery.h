#pragma once

#include "DriveScript.h"

#include "engine/render/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextLayout.h"

#include <string>
#include <vector>

namespace drive {

/// What the player sees of the scenes: visible objects and texts, found as a driver's target names them.
class SceneQuery {
public:
    /// The visible objects that `target` names: by the tail of their path, or labels showing its text.
    static std::vector<engine::GameObject*> Find(const Target& target);
    /// Whether a ray cast at the centre of `object` reaches it, its branch or the button it sits in.
    static bool CanTap(engine::GameObject& object);
    /// The first visible object that `target` names and a tap would reach; null for none.
    static engine::GameObject* Tappable(const Target& target);

    /// In canvas units; the rectangle of an object without one is empty.
    static engine::Rect Bounds(engine::GameObject& object);
    /// Active, inside the canvas, and not faded out by its groups.
    static bool IsVisible(engine::GameObject& object);
    /// What a label shows, markup left out; empty for an object without a label.
    static std::string VisibleText(engine::GameObject& object);

    /// Whether text laid out in a rectangle of `size` shows outside it or loses some of itself: a drawn character
    /// reaching more than `slack` past an edge, or a line left out below. A face's line box is taller than its
    /// letters, so a label sized to its letters is not counted as overflowing for the room its lines would take. A
    /// glyph's picture is whole pixels, so the slack takes in a pixel or two of its own fringe.
    static bool Spills(const engine::TextLayout& layout, glm::vec2 size, float slack);

    /// One line of JSON: every visible label and tappable object, with its path, text, rectangle and whether its
    /// text spills out of it.
    static std::string Tree();
    /// What a player tells screens apart by: the paths of the objects that can be tapped and every visible text.
    static std::string Fingerprint();
    /// Every visible object that takes a click, for the monkey.
    static std::vector<engine::GameObject*> TappableObjects();
};

} // namespace drive
