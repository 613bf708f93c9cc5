/*
 * Answers what the screen shows and what a tap would reach, by going through the live scenes anew
 * on each call, with nothing kept in between. Walk visits the active objects, and the searches
 * filter them with IsVisible, which in turn rests on Bounds. Find collects what a target names,
 * and Tappable narrows that down with CanTap, which asks the event system what lies under a point.
 * Tree and Fingerprint turn the same walk into text, one for reading and one for comparing.
 */
#include "SceneQuery.h"

#include "engine/scene/Scene.h"
#include "engine/text/Unicode.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>

namespace drive {
namespace {

using engine::GameObject;

// Goes depth first, parents before children, through the active scene and then the persistent one.
// The order of Find's results and of the lines in Tree and Fingerprint comes from here. An
// inactive object ends its whole branch.
void Walk(const std::function<void(GameObject&)>& visit) {
    auto& scenes = engine::SceneManager::Instance();
    // A std::function, because the lambda calls itself through the captured variable.
    std::function<void(GameObject&)> walk = [&](GameObject& object) {
        if (!object.ActiveInHierarchy())
            return;
        visit(object);
        for (GameObject* child : object.Children())
            walk(*child);
    };
    for (engine::Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
        for (GameObject* root : scene->Roots())
            walk(*root);
}

// Compares whole path segments: "Wait" matches "Buttons/Wait" but not "Buttons/AutoWait", where
// the character before the tail is "o" and not a slash. The size check comes first and keeps that
// index inside the string.
bool PathEndsWith(const GameObject& object, std::string_view tail) {
    const std::string path = object.Path();
    // One closing slash is forgiven, so "Buttons/" means the same as "Buttons".
    if (tail.ends_with('/'))
        tail.remove_suffix(1);
    return path == tail ||
           (path.size() > tail.size() && path.ends_with(tail) && path[path.size() - tail.size() - 1] == '/');
}

// Takes off line feeds and plain spaces only. Both are single bytes that never occur inside a
// longer UTF-8 sequence, so no character is cut in half.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    while (!text.empty() && (text.front() == '\n' || text.front() == ' '))
        text.erase(0, 1);
    return text;
}

// True for the same object or when either one is an ancestor of the other; siblings do not count.
bool SameBranch(GameObject& a, GameObject& b) {
    return &a == &b || a.IsChildOf(b) || b.IsChildOf(a);
}

} // namespace

engine::Rect SceneQuery::Bounds(GameObject& object) {
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&object.GetTransform()))
        return rect->WorldBounds();
    return {};
}

bool SceneQuery::IsVisible(GameObject& object) {
    if (!object.ActiveInHierarchy() || engine::CanvasGroup::EffectOn(object).alpha <= 0)
        return false;
    // An object that draws, but whose every graphic is switched off or clear, shows nothing.
    const auto graphics = object.GetComponents<engine::Graphic>();
    // The check for an empty list is needed because none_of is true for an empty range: without
    // it, an object with no graphic of its own, such as a bare button root, would count as
    // invisible.
    if (!graphics.empty() && std::none_of(graphics.begin(), graphics.end(), [](const engine::Graphic* graphic) {
            return graphic->IsActiveAndEnabled() && graphic->color.a > 0;
        }))
        return false;
    const engine::Rect bounds = Bounds(object);
    const glm::vec2 canvas = engine::RectTransform::CanvasSize();
    // Being partly on the canvas is enough, touching its edge is not: on a canvas 1280 wide, an
    // object starting at x = 1279 counts and one starting at 1280 does not. An object without a
    // rectangle fails on its zero size.
    return bounds.Size().x > 0 && bounds.Size().y > 0 && bounds.max.x > 0 && bounds.max.y > 0 &&
           bounds.min.x < canvas.x && bounds.min.y < canvas.y;
}

std::string SceneQuery::VisibleText(GameObject& object) {
    auto* label = object.GetComponent<engine::Label>();
    if (!label || !label->IsActiveAndEnabled() || label->color.a <= 0)
        return {};
    const auto& layout = label->Layout();
    std::u32string shown;
    std::size_t count = 0;
    for (const auto& character : layout.characters) {
        // A negative limit shows everything. Pictures use up the limit although they add no text:
        // with a limit of 3, "a", "b", a picture and "c" come out as "ab".
        if (label->maxVisibleCharacters >= 0 && count++ >= static_cast<std::size_t>(label->maxVisibleCharacters))
            break;
        // An inline picture is not text that a player reads or a play names.
        if (character.sprite < 0)
            shown += character.code;
    }
    return Trimmed(engine::EncodeUtf8(shown));
}

std::vector<GameObject*> SceneQuery::Find(const Target& target) {
    std::vector<GameObject*> found;
    std::vector<GameObject*> containing;
    Walk([&](GameObject& object) {
        // Leaves out this object alone. Walk still goes on to its children, so a label under a
        // parent of zero size can be found.
        if (!IsVisible(object))
            return;
        if (!target.isText) {
            if (PathEndsWith(object, target.name))
                found.push_back(&object);
            return;
        }
        const std::string text = VisibleText(object);
        // Objects without a label give empty text too, and an empty target would otherwise match
        // them all.
        if (text.empty())
            return;
        if (text == target.name)
            found.push_back(&object);
        else if (text.find(target.name) != std::string::npos)
            containing.push_back(&object);
    });
    // A text matches whole where it can; a part of a text only when no label shows it whole.
    return found.empty() ? containing : found;
}

bool SceneQuery::CanTap(GameObject& object) {
    const engine::Rect bounds = Bounds(object);
    // Only the centre is tried: bounds from (100, 40) to (300, 80) are probed at (200, 60). An
    // object whose middle is covered does not count as tappable, even if its edges are free.
    GameObject* hit = engine::EventSystem::Instance().ObjectUnder((bounds.min + bounds.max) * 0.5f);
    if (!hit)
        return false;
    if (SameBranch(*hit, object))
        return true;
    // A button's label may lie beside the graphic that takes the tap: the tap still reaches the button.
    GameObject* button = &object;
    // Climbs to the nearest click handler, starting with the object itself; without one, button
    // ends up null.
    while (button && !button->GetComponent<engine::IPointerClickHandler>())
        button = button->Parent();
    // The button itself being hit needs no case here: it is the object or an ancestor of it, so
    // SameBranch has already answered.
    return button && hit->IsChildOf(*button);
}

GameObject* SceneQuery::Tappable(const Target& target) {
    for (GameObject* object : Find(target))
        if (CanTap(*object))
            return object;
    return nullptr;
}

std::vector<GameObject*> SceneQuery::TappableObjects() {
    std::vector<GameObject*> objects;
    Walk([&](GameObject& object) {
        if (IsVisible(object) && object.GetComponent<engine::IPointerClickHandler>() && CanTap(object))
            objects.push_back(&object);
    });
    return objects;
}

// Meant for comparing as a whole string. Positions are left out, so a button that merely slides
// within the canvas does not change the print, while a changed text or a new button does.
std::string SceneQuery::Fingerprint() {
    std::string print;
    Walk([&](GameObject& object) {
        if (!IsVisible(object))
            return;
        if (object.GetComponent<engine::IPointerClickHandler>())
            print += object.Path() + '\n';
        if (object.GetComponent<engine::Label>())
            print += VisibleText(object) + '\n';
    });
    return print;
}

bool SceneQuery::Spills(const engine::TextLayout& layout, glm::vec2 size, float slack) {
    for (const auto& character : layout.characters) {
        // White space draws nothing, so a trailing space past the edge is no spill.
        if (character.code == U'\n' || engine::IsUnicodeWhiteSpace(character.code))
            continue;
        if (!character.visible) {
            // A truncating label leaves out the lines below its rectangle: that text is lost.
            const auto& line = layout.lines[static_cast<std::size_t>(character.line)];
            // The rectangle's lower edge is at 0, and half a unit is allowed for rounding: a
            // bottom of -0.3 passes, one of -12 means a lost line. Hidden characters on lines
            // inside the rectangle are not counted.
            if (line.bottom < -0.5f)
                return true;
            continue;
        }
        for (const auto& vertex : character.vertices) {
            const glm::vec2 at = vertex.position;
            // With a width of 200 and a slack of 2, a corner at x = 201 is accepted and one at 203
            // is a spill.
            if (at.x < -slack || at.y < -slack || at.x > size.x + slack || at.y > size.y + slack)
                return true;
        }
    }
    return false;
}

std::string SceneQuery::Tree() {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    Walk([&](GameObject& object) {
        if (!IsVisible(object))
            return;
        const bool tappable = object.GetComponent<engine::IPointerClickHandler>() != nullptr;
        auto* label = object.GetComponent<engine::Label>();
        if (!tappable && !label)
            return;
        const engine::Rect bounds = Bounds(object);
        nlohmann::ordered_json item{{"path", object.Path()}};
        if (label) {
            item["text"] = VisibleText(object);
            // The slack is two pixels of the glyph atlas turned into layout units: at a scale of 2
            // it is 1 unit.
            item["overflows"] = Spills(label->Layout(), label->Rect().Size(), 2 / engine::GlyphAtlas::Shared().Scale());
            item["missing"] = label->Layout().missingGlyph;
        }
        // The minimum corner and then the size: a box from (10, 20) to (110, 50) is written as 10,
        // 20, 100, 30.
        item["rect"] = {bounds.min.x, bounds.min.y, bounds.Size().x, bounds.Size().y};
        // Written only for objects with a click handler, so false means that something covers the
        // centre, and a plain label has no such key.
        if (tappable)
            item["tappable"] = CanTap(object);
        items.push_back(std::move(item));
    });
    // dump without an indent stays on one line, since line feeds inside texts are escaped.
    return nlohmann::ordered_json{
        {"canvas", {engine::RectTransform::CanvasSize().x, engine::RectTransform::CanvasSize().y}}, {"items", items}}
        .dump();
}

} // namespace drive
