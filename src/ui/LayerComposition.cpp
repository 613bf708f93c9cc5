/*
 * Turns a composition string into on/off calls on a list of layers, and builds such lists from an
 * object tree. `Apply` hands the text to `expand`, which cuts it at commas, replaces map keys by
 * their compositions recursively, and passes what is left to `applyExpression`, which calls the
 * toggle for the layers concerned. Items take effect strictly from left to right, so a later one
 * overrides an earlier one on the same layer. The collecting functions at the end produce the
 * `Group` and `Name` pairs that expressions are matched against.
 */
#include "ui/LayerComposition.h"

#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/SceneRenderer.h"

#include <algorithm>
#include <tuple>

// The walk starts at the parent, so `object` itself is never tested with `isOwner`. Names are
// gathered from the nearest ancestor outwards and then joined in reverse: for a lamp in "Room" in
// "House" below the owner, `names` is Room, House and the result is "House/Room". An object
// directly below the owner gets an empty group.
std::string DrawerLayer::BuildGroupName(const engine::GameObject& object,
                                        const std::function<bool(const engine::GameObject&)>& isOwner) {
    std::vector<std::string_view> names;
    for (auto* ancestor = object.Parent(); ancestor && !isOwner(*ancestor); ancestor = ancestor->Parent())
        names.push_back(ancestor->Name());
    std::string group;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (it != names.rbegin())
            group += '/';
        group += *it;
    }
    return group;
}

void LayerComposer::Apply(std::string_view composition, std::vector<DrawerLayer>& layers,
                          const std::vector<CompositionMapItem>& map, const Switch& toggle) const {
    // With no layers every expression would only produce a warning, so the text is not even
    // parsed.
    if (layers.empty())
        return;
    std::vector<std::string_view> expanding;
    expand(composition, layers, map, toggle, expanding);
}

void LayerComposer::SetActive(DrawerLayer& layer, bool enable) {
    if (layer.SceneObject)
        layer.SceneObject->SetActive(enable);
}

namespace {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view blank = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blank);
    if (first == std::string_view::npos)
        return {};
    // The `+ 1` turns the index of the last kept character into a length: for " a b " the indices
    // are 1 and 3, which gives 3 characters.
    return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

/// The pieces between commas, blank ones left out, none trimmed: in "Body>Red, Hair>Long" the group of the second
/// is " Hair".
std::vector<std::string_view> pieces(std::string_view text) {
    std::vector<std::string_view> found;
    // `start` may equal the size, where `substr` is still legal and gives an empty piece that is
    // dropped; this covers empty text and a trailing comma. `std::min` turns the npos of the last
    // piece into the end of the text, and `start` then moves past the size and ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const auto comma = std::min(text.find(',', start), text.size());
        if (auto piece = text.substr(start, comma - start); !trimmed(piece).empty())
            found.push_back(piece);
        start = comma + 1;
    }
    return found;
}

// "Body/Arm" gives "Body"; a group without a slash gives the empty group.
std::string_view parentOf(std::string_view group) {
    const auto slash = group.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : group.substr(0, slash);
}

} // namespace

// `expanding` is the chain of keys open at this moment, not all keys seen, so "A,A" expands A
// twice without complaint. With A=B and B=A, the text "A" opens A, then B, and meets A again,
// which is warned about and skipped.
void LayerComposer::expand(std::string_view composition, std::vector<DrawerLayer>& layers,
                           const std::vector<CompositionMapItem>& map, const Switch& toggle,
                           std::vector<std::string_view>& expanding) const {
    for (auto piece : pieces(trimmed(composition))) {
        // Keys are compared before operators are looked for, so a key that contains an operator is
        // still taken as a key. The match is exact and pieces keep their inner blanks: in "Day,
        // Night" the second piece is " Night", which does not match the key "Night".
        auto item = std::ranges::find(map, piece, &CompositionMapItem::Key);
        if (item == map.end()) {
            applyExpression(piece, layers, toggle);
            continue;
        }
        // A map that leads back to a key it is expanding would never end.
        if (std::ranges::find(expanding, piece) != expanding.end()) {
            warn(fmt::format("{}{}{} layered actor composition key {}{}{} leads back to itself; skipped.", q(), owner,
                             q(), q(), piece, q()));
            continue;
        }
        expanding.push_back(piece);
        expand(item->Composition, layers, map, toggle, expanding);
        expanding.pop_back();
    }
}

void LayerComposer::applyExpression(std::string_view expression, std::vector<DrawerLayer>& layers,
                                    const Switch& toggle) const {
    std::size_t at = std::string_view::npos;
    char op = 0;
    // The operators are tried in this order over the whole text, not by position, and the split is
    // at the first occurrence of the one found. "Semi-long>Red" therefore splits at '>' into
    // "Semi-long" and "Red", and a '-' inside a name does no harm while a '>' or '+' is present.
    for (char each : {'>', '+', '-'})
        if ((at = expression.find(each)) != std::string_view::npos) {
            op = each;
            break;
        }
    if (!op) {
        warn(fmt::format("Unrecognized {}{}{} layered actor composition expression: {}{}{}.", q(), owner, q(), q(),
                         expression, q()));
        return;
    }
    const std::string_view group = expression.substr(0, at);
    const std::string_view name = expression.substr(at + 1);
    const auto layerNotFound = [&] {
        warn(fmt::format("{}{}{} layered actor layer {}{}{} inside composition group {}{}{} not found.", q(), owner,
                         q(), q(), name, q(), q(), group, q()));
    };
    const auto groupNotFound = [&] {
        warn(fmt::format("{}{}{} layered actor composition group {}{}{} not found.", q(), owner, q(), q(), group, q()));
    };
    // Takes in nested groups too: the prefix "Body" matches "Body" and "Body/Arm". An empty prefix
    // matches every layer.
    const auto inGroup = [](const DrawerLayer& layer, std::string_view prefix) {
        return layer.Group.starts_with(prefix);
    };

    // `group>layer` picks one among siblings: in a group holding Dawn and Dusk, "Sky>Dusk" turns
    // Dawn off and Dusk on. Only the exact group is touched, not groups nested in it. An unknown
    // name is warned about, but the loop still runs and turns the whole group off.
    if (op == '>' && !name.empty()) {
        if (std::ranges::none_of(layers, [&](const auto& layer) { return layer.Group == group && layer.Name == name; }))
            layerNotFound();
        bool any = false;
        for (auto& layer : layers)
            if (layer.Group == group) {
                any = true;
                toggle(layer, layer.Name == name);
            }
        if (!any)
            groupNotFound();
    } else if (op == '>') {
        if (std::ranges::none_of(layers, [&](const auto& layer) { return inGroup(layer, group); }))
            warn(fmt::format("{}{}{} layered actor group {}{}{} not found.", q(), owner, q(), q(), group, q()));
        // `group>` picks a group among those under the same parent. For "Body/Arm>" the parent is
        // "Body": layers under "Body/Arm" go on and the others under "Body" go off. A group
        // without a slash has the empty parent, so every layer in the list is switched.
        const std::string_view parent = parentOf(group);
        bool any = false;
        for (auto& layer : layers)
            if (inGroup(layer, parent)) {
                any = true;
                toggle(layer, inGroup(layer, group));
            }
        if (!any)
            groupNotFound();
    } else if (!name.empty()) {
        // Only the first layer with this group and name is switched, whereas `group>layer` turns
        // on all that share the name.
        auto found =
            std::ranges::find_if(layers, [&](const auto& layer) { return layer.Group == group && layer.Name == name; });
        if (found == layers.end())
            layerNotFound();
        else
            toggle(*found, op == '+');
    } else {
        // `group+` and `group-` reach nested groups as well; a bare "+" or "-" has an empty group
        // and so switches every layer.
        bool any = false;
        for (auto& layer : layers)
            if (inGroup(layer, group)) {
                any = true;
                toggle(layer, op == '+');
            }
        if (!any)
            groupNotFound();
    }
}

void LayerComposer::warn(std::string text) const {
    engine::Log::Warning("{}", text);
}

// A layer without a group is written as "+Lamp" or "-Lamp". `Enabled` looks at the ancestors too,
// so a layer under an inactive parent is written with '-' even if its own flag is on.
std::string LayerComposer::Describe(const std::vector<DrawerLayer>& layers) {
    std::string text;
    for (const auto& layer : layers) {
        if (!text.empty())
            text += ',';
        text += layer.Group + (layer.Enabled() ? "+" : "-") + layer.Name;
    }
    return text;
}

OrderedMap<std::string, std::string> LayerComposer::MapOf(const std::vector<CompositionMapItem>& map) {
    OrderedMap<std::string, std::string> keyed;
    for (const auto& item : map)
        keyed.insert_or_assign(item.Key, item.Composition);
    return keyed;
}

void engine::FieldReader<CompositionMapItem>::Read(std::string_view text, CompositionMapItem& value, FieldContext&) {
    // Only the first '=' separates, so the composition may contain more of them. Blanks around it
    // are kept on both sides.
    const auto equals = text.find('=');
    if (equals == std::string_view::npos)
        throw AssetError(fmt::format("composition map item '{}' is not Key=Composition", text));
    value = {std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

namespace {

/// Activity read from the objects' own flags up to the owner: while the owner wakes, the hierarchy's may not have
/// caught up yet.
bool activeBelow(const engine::GameObject& owner, const engine::GameObject& object) {
    // The owner's own flag is not read, so an object that is the owner itself counts as active.
    for (auto* each = &object; each && each != &owner; each = each->Parent())
        if (!each->ActiveSelf())
            return false;
    return true;
}

DrawerLayer layerOf(engine::GameObject& object, const std::function<bool(const engine::GameObject&)>& isOwner) {
    return {object.Name(), DrawerLayer::BuildGroupName(object, isOwner), engine::Handle(&object)};
}

} // namespace

std::vector<DrawerLayer> CollectGraphicLayers(const engine::GameObject& owner, bool includeInactive,
                                              const std::function<bool(const engine::GameObject&)>& isOwner) {
    std::vector<DrawerLayer> layers;
    for (auto* graphic : owner.GetComponentsInChildren<engine::Graphic>(true))
        if (includeInactive || activeBelow(owner, graphic->GetGameObject()))
            layers.push_back(layerOf(graphic->GetGameObject(), isOwner));
    return layers;
}

std::vector<engine::SceneRenderer*> SortedRenderers(const engine::GameObject& owner) {
    // Each with its place in the tree, which settles ties.
    std::vector<std::pair<engine::SceneRenderer*, std::size_t>> found;
    for (auto* renderer : owner.GetComponentsInChildren<engine::SceneRenderer>(true))
        if (activeBelow(owner, renderer->GetGameObject()))
            found.emplace_back(renderer, found.size());
    // Within one sorting order, the far one comes first.
    std::ranges::sort(found, [](const auto& a, const auto& b) {
        // Z is negated to put larger values first: at one sorting order, Z 5 and Z 1 compare as -5
        // and -1, so the one at 5 leads.
        return std::tuple{a.first->sortingOrder, -a.first->GetTransform().PositionZ(), a.second} <
               std::tuple{b.first->sortingOrder, -b.first->GetTransform().PositionZ(), b.second};
    });
    std::vector<engine::SceneRenderer*> sorted;
    for (auto [renderer, place] : found)
        sorted.push_back(renderer);
    return sorted;
}

std::vector<DrawerLayer> CollectActiveLayers(const engine::GameObject& owner, RendererLayers which,
                                             const std::function<bool(const engine::GameObject&)>& isOwner) {
    auto layers = CollectGraphicLayers(owner, false, isOwner);
    // A single active graphic is enough to leave all renderers out.
    if (!layers.empty())
        return layers;
    for (auto* renderer : SortedRenderers(owner)) {
        // The engine draws no meshes, so no renderer of another kind has the mesh that sprite objects ask for.
        auto* sprite = dynamic_cast<engine::SpriteRenderer*>(renderer);
        const bool layer =
            sprite ? sprite->CurrentSprite() != nullptr : which == RendererLayers::SpritesAndEveryOtherKind;
        if (layer)
            layers.push_back(layerOf(renderer->GetGameObject(), isOwner));
    }
    return layers;
}
