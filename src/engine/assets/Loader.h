#pragma once

#include "engine/scene/GameObject.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

/// Builds scene objects from XML assets. A scene file is `<Scene>` around its root nodes; a panel or template file
/// is one `<Node>`:
///
///     <Node name="HintDialog">
///       <HintDialog title="@提示" closeButton="Window/Close"/>
///       <Node name="Window" transform="RectTransform" anchor="center">
///         <Node name="Close" from="Common/PrimaryButton">
///           <Set node="Text" Label.text="@关闭"/>
///           <Set Button.onClick="HintDialog.OnCloseClicked"/>
///         </Node>
///       </Node>
///     </Node>
///
/// A child element other than `Node` and `Set` adds the component of that name (or sets the one the node has), one
/// attribute a field. `Class.field="..."` on a node or `Set` sets a field of a component it already has; other
/// attributes of a node set fields of its transform. `from` builds another file there and overrides it; `Set` reaches
/// into it by path. A reference is a path from the root of the file it is written in; an event names
/// `[path:]Class.Method`, and without a path the nearest such component up from the node. Everything is built
/// inactive and wakes when complete. Any error names the file and line and builds nothing.
class Loader {
public:
    /// Builds the asset `name` as the last child of `parent`, or as a root of the active scene.
    static GameObject& Instantiate(std::string_view name, GameObject* parent = nullptr);
    /// Builds from text; `file` names it in errors.
    static GameObject& InstantiateText(std::string_view xml, std::string_view file, GameObject* parent = nullptr);
    /// Builds the roots of the scene asset `name` into `scene`, telling `progress` from 0 to 1.
    static void LoadScene(std::string_view name, Scene& scene, const std::function<void(float)>& progress = {});
    /// Builds the asset (a scene, a template or the theme) in a scratch place and throws its first error.
    static void Check(std::string_view name);
    /// Checks every XML asset of the catalogue and answers the errors, one a failing file. The component classes the
    /// files use must be linked into the program that asks.
    static std::vector<std::string> CheckAll();
    /// Forgets the parsed files, so that they are read again.
    static void ClearCache();
    /// Writes the field named `field` of `component` from `text`, as a file would: how code reaches a setting that a
    /// class keeps to itself. False when the class describes no such field; throws `AssetError` when the text does
    /// not read. A reference is a path from the component's object.
    static bool SetField(Component& component, std::string_view field, std::string_view text);
};

} // namespace engine
