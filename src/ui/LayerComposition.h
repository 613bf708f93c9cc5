#pragma once

#include "engine/assets/FieldReaders.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/SceneRenderer.h"

#include "core/OrderedMap.h"

#include <functional>

#include <string>
#include <string_view>
#include <vector>

/// One layer of a layered visual: a descendant object switched on and off by a composition.
struct DrawerLayer {
    /// Taken when the layer list is built; later renames and moves do not change them.
    std::string Name;
    std::string Group;
    engine::Handle<engine::GameObject> SceneObject;

    /// The object and all its ancestors are active.
    bool Enabled() const { return SceneObject && SceneObject->ActiveInHierarchy(); }

    /// The names of the ancestors from the one below the owner down to the object's parent, joined with "/". The
    /// walk stops at the first ancestor for which `isOwner` holds, or at the top.
    static std::string BuildGroupName(const engine::GameObject& object,
                                      const std::function<bool(const engine::GameObject&)>& isOwner);
};

/// A short word that stands for a whole composition.
struct CompositionMapItem {
    std::string Key;
    std::string Composition;
};

/// The composition language shared by every layered visual. A composition is a list of items separated by ",";
/// each is a map key or one of `group>layer`, `group>`, `group+layer`, `group+`, `group-layer`, `group-`.
class LayerComposer {
public:
    enum class Quote { Apostrophe, Grave };
    using Switch = std::function<void(DrawerLayer& layer, bool enable)>;

    LayerComposer(std::string owner, Quote quote) : owner(std::move(owner)), quote(quote) {}

    /// Switches the layers as the composition says, by default turning their objects on and off; anything it
    /// cannot match is logged as a warning and skipped.
    void Apply(std::string_view composition, std::vector<DrawerLayer>& layers,
               const std::vector<CompositionMapItem>& map, const Switch& toggle = SetActive) const;
    /// Turns the layer's object on or off, if it still exists.
    static void SetActive(DrawerLayer& layer, bool enable);

    /// The layers' present states as a composition that applies back to them.
    static std::string Describe(const std::vector<DrawerLayer>& layers);
    /// From key to composition; of two items with one key the later wins.
    static OrderedMap<std::string, std::string> MapOf(const std::vector<CompositionMapItem>& map);

private:
    void expand(std::string_view composition, std::vector<DrawerLayer>& layers,
                const std::vector<CompositionMapItem>& map, const Switch& toggle,
                std::vector<std::string_view>& expanding) const;
    void applyExpression(std::string_view expression, std::vector<DrawerLayer>& layers, const Switch& toggle) const;
    void warn(std::string text) const;
    std::string q() const { return quote == Quote::Apostrophe ? "'" : "`"; }

    std::string owner;
    Quote quote;
};

/// A map item written in an asset as `Key=Composition`; a map is such items separated by ";".
template <>
struct engine::FieldReader<CompositionMapItem> {
    static void Read(std::string_view text, CompositionMapItem& value, FieldContext& context);
};

/// One layer for the object of each graphic below `owner` (its own included), in hierarchy order; the group path
/// stops at the nearest ancestor for which `isOwner` holds.
std::vector<DrawerLayer> CollectGraphicLayers(const engine::GameObject& owner, bool includeInactive,
                                              const std::function<bool(const engine::GameObject&)>& isOwner);

/// The renderers of the active objects below `owner` (its own included) in hierarchy order, sorted stably by
/// sorting order and then from far to near.
std::vector<engine::SceneRenderer*> SortedRenderers(const engine::GameObject& owner);

/// Which renderers become layers where a subtree has no graphic.
enum class RendererLayers {
    /// Sprite renderers that have a sprite, and renderers of every other kind, such as particles.
    SpritesAndEveryOtherKind,
    /// Sprite renderers that have a sprite alone.
    Sprites,
};

/// The layers of the objects active below `owner`: one for each graphic or, when there is no graphic at all, one
/// for each renderer that `which` takes, in the order of `SortedRenderers`.
std::vector<DrawerLayer> CollectActiveLayers(const engine::GameObject& owner, RendererLayers which,
                                             const std::function<bool(const engine::GameObject&)>& isOwner);
