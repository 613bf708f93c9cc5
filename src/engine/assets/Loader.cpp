/*
 * Builds trees of game objects from XML assets. `Loader` opens a document, through a cache when it
 * has an asset name, and hands it to a `Build`, which makes objects and components depth first,
 * queues references while reading fields, and resolves them once the whole tree stands. A node
 * with `from` starts a nested `Build` on the template's document, sharing the chain of names being
 * built. Roots stay inactive until their references are set, and errors gain the file and line of
 * the innermost element that failed. `SetField` writes one field from code with the same readers,
 * but resolves at once.
 */
#include "engine/assets/Loader.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/Theme.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace engine {

namespace {

/// An error that already names its file and line.
class LocatedError : public AssetError {
public:
    using AssetError::AssetError;
};

// A parsed file with what its error messages need. The XML nodes a `Build` works on are handles
// into `xml`, so the document must outlive them; that is why builds hold it by shared pointer.
struct Document {
    std::string file;
    pugi::xml_document xml;
    std::vector<std::ptrdiff_t> lineStarts;

    int LineOf(const pugi::xml_node& node) const {
        auto offset = node.offset_debug();
        return static_cast<int>(std::upper_bound(lineStarts.begin(), lineStarts.end(), offset) - lineStarts.begin());
    }
    LocatedError Fail(const pugi::xml_node& node, std::string_view message) const {
        return LocatedError(fmt::format("{}:{}: {}", file, LineOf(node), message));
    }
};

std::shared_ptr<Document> parse(std::string_view text, std::string file) {
    auto document = std::make_shared<Document>();
    document->file = std::move(file);
    // Line starts are gathered before the parse, since a parse error needs them too.
    document->lineStarts.push_back(0);
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n')
            document->lineStarts.push_back(static_cast<std::ptrdiff_t>(i + 1));
    auto parsed = document->xml.load_buffer(text.data(), text.size());
    if (!parsed) {
        auto line = std::upper_bound(document->lineStarts.begin(), document->lineStarts.end(), parsed.offset) -
                    document->lineStarts.begin();
        throw LocatedError(fmt::format("{}:{}: {}", document->file, line, parsed.description()));
    }
    return document;
}

// Parsed documents by asset name. They are shared, so clearing the map leaves a document alive
// while a build still holds it.
std::map<std::string, std::shared_ptr<Document>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<Document>, std::less<>> documents;
    return documents;
}

// Only a document that parsed is stored, so a failed asset is read again on the next try, while a
// stored one is not reread until the cache is cleared.
std::shared_ptr<Document> open(std::string_view name) {
    auto& documents = cache();
    if (auto found = documents.find(name); found != documents.end())
        return found->second;
    auto& catalogue = Catalogue::Instance();
    auto file = catalogue.FileOf(name);
    auto text = catalogue.ReadText(name);
    if (!file || !text)
        throw AssetError(fmt::format("no asset '{}'", name));
    auto document = parse(*text, *file);
    documents.emplace(std::string(name), document);
    return document;
}

Component* componentOfType(GameObject& object, const ComponentType& type) {
    for (const auto& component : object.Components()) {
        const Component& each = *component;
        if (typeid(each) == type.Info())
            return component.get();
    }
    return nullptr;
}

/// Builds one file: its objects, then, once they all exist, its references.
class Build : public FieldContext {
public:
    Build(std::shared_ptr<Document> document, std::set<std::string>& using_)
        : document(std::move(document)), chain(using_) {}

    GameObject& Node() override { return *node; }
    // Element and node are saved with the callback because both will have moved on by the time it
    // runs.
    void Later(std::function<void()> resolve) override { later.push_back({std::move(resolve), element, node}); }
    GameObject& Resolve(std::string_view path) override {
        // Paths start at the root of this build's own file. `root` is set only after that tree is
        // built, so this is for deferred callbacks and not for use while fields are being read.
        auto* found = root->Find(path);
        if (!found)
            throw AssetError(fmt::format("no object '{}' in {}", path, root->Name()));
        return *found;
    }
    void RequireAsset(std::string_view name) override {
        if (!Catalogue::Instance().Contains(name))
            throw AssetError(fmt::format("no asset '{}'", name));
    }
    const Theme& GetTheme() override { return Theme::Instance(); }

    /// Builds `top`, the root element of the file, below `parent` or as a root of `scene`. The root stays inactive
    /// and its own flag is answered, for the caller to set when everything is done.
    GameObject& BuildRoot(const pugi::xml_node& top, GameObject* parent, Scene& scene, bool& active) {
        root = &BuildNode(top, parent, scene, true, active);
        Resolve();
        return *root;
    }

    /// The roots of a scene file, each built and resolved as a file of its own would be.
    void BuildScene(const pugi::xml_node& top, Scene& scene, const std::function<void(float)>& progress) {
        // Collected first so that the progress has a total: four nodes report 0.25, 0.5, 0.75 and
        // 1.
        std::vector<pugi::xml_node> nodes;
        for (auto child : top.children())
            if (child.type() == pugi::node_element)
                nodes.push_back(child);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (std::string_view(nodes[i].name()) != "Node")
                throw document->Fail(nodes[i], fmt::format("a scene holds nodes, not <{}>", nodes[i].name()));
            bool active = true;
            root = &BuildNode(nodes[i], nullptr, scene, true, active);
            Resolve();
            // The root may become active only now, with its references in place.
            root->SetActive(active);
            if (progress)
                progress(static_cast<float>(i + 1) / static_cast<float>(nodes.size()));
        }
    }

private:
    struct Pending {
        std::function<void()> resolve;
        pugi::xml_node element;
        GameObject* node;
    };

    // Builds one node and all below it. The order matters: attributes, then child nodes and
    // components in file order, then `Set` elements, then the node's own active flag. `active` is
    // an answer to the caller, written for a root or an instance only; a plain inner node applies
    // its flag itself.
    GameObject& BuildNode(const pugi::xml_node& at, GameObject* parent, Scene& scene, bool isRoot, bool& active) {
        element = at;
        if (std::string_view(at.name()) != "Node")
            throw document->Fail(at, fmt::format("expected <Node>, found <{}>", at.name()));
        GameObject* object;
        if (auto from = std::string(at.attribute("from").value()); !from.empty()) {
            // The nested build puts the flag of the template's root into `active`, and an `active`
            // attribute here replaces it below. A template with "false" thus stays off unless the
            // instance says "true".
            object = &Instantiate(from, parent, scene, active, at);
            if (auto name = at.attribute("name"))
                object->SetName(name.value());
        } else {
            std::string name = at.attribute("name") ? at.attribute("name").value() : "Node";
            object = parent ? &GameObject::Create(std::move(name), *parent) : &scene.CreateRoot(std::move(name));
            if (isRoot)
                object->SetActive(false);
            InheritTransform(*object, parent);
        }
        element = at;
        node = object;
        bool ownActive = true;
        try {
            // Done before the loop, wherever the attribute stands, because bare attributes are set
            // as fields of the transform the object has at that moment.
            if (auto transform = at.attribute("transform"))
                UseTransform(*object, transform.value());
            for (auto attribute : at.attributes()) {
                std::string_view key = attribute.name();
                std::string_view value = attribute.value();
                if (key == "name" || key == "from" || key == "transform")
                    continue;
                if (key == "active") {
                    bool flag = true;
                    FieldReader<bool>::Read(value, flag, *this);
                    ownActive = flag;
                    if (isRoot || at.attribute("from"))
                        active = flag;
                } else if (key == "tag") {
                    object->SetTag(std::string(value));
                } else if (key == "layer") {
                    object->SetLayer(detail::ReadNumber<int>(value));
                } else {
                    // Components from child elements are not made yet, so `Class.field` reaches
                    // only those the object already has, such as the ones a template brought.
                    SetAttribute(*object, key, value);
                }
            }
        } catch (const LocatedError&) {
            // This error already carries the place of an inner failure; locating it again would
            // put this element's line in front of it.
            throw;
        } catch (const std::exception& error) {
            throw document->Fail(at, error.what());
        }
        // Held back until all children exist, so a `Set` may stand before the node it changes.
        std::vector<pugi::xml_node> sets;
        for (auto child : at.children()) {
            if (child.type() != pugi::node_element)
                continue;
            std::string_view kind = child.name();
            if (kind == "Node") {
                bool childActive = true;
                auto& made = BuildNode(child, object, scene, false, childActive);
                if (child.attribute("from"))
                    made.SetActive(childActive);
            } else if (kind == "Set") {
                sets.push_back(child);
            } else {
                AddComponent(child, *object);
            }
        }
        for (const auto& set : sets)
            ApplySet(set, *object);
        if (!isRoot && !at.attribute("from"))
            object->SetActive(ownActive);
        return *object;
    }

    /// Builds the file `name` at `at`, as a template instance.
    GameObject& Instantiate(const std::string& name, GameObject* parent, Scene& scene, bool& active,
                            const pugi::xml_node& at) {
        // `chain` holds the names now being built. If A uses B and B uses A, the second A is
        // refused, while two B side by side pass because the name is erased after each.
        if (chain.contains(name))
            throw document->Fail(at, fmt::format("'{}' is built inside itself", name));
        std::shared_ptr<Document> inner;
        try {
            inner = open(name);
        } catch (const LocatedError&) {
            throw;
        } catch (const std::exception& error) {
            throw document->Fail(at, error.what());
        }
        auto top = inner->xml.document_element();
        if (std::string_view(top.name()) != "Node")
            throw document->Fail(at, fmt::format("'{}' is not a template: its root is <{}>", name, top.name()));
        chain.insert(name);
        // A build of its own gives the template its own root for paths and its own file for
        // errors. Its references are resolved before those of the outer file.
        Build nested(inner, chain);
        auto& made = nested.BuildRoot(top, parent, scene, active);
        chain.erase(name);
        return made;
    }

    // Gives a new object below a parent with a special transform class one of the same class. If
    // that class is not registered or cannot be made, the object keeps the transform it was
    // created with.
    void InheritTransform(GameObject& object, GameObject* parent) {
        if (!parent)
            return;
        const auto& transform = parent->GetTransform();
        if (typeid(transform) == typeid(Transform))
            return;
        if (const auto* type = ComponentRegistry::Instance().TypeOf(transform))
            if (auto made = type->Make())
                object.Attach(std::move(made));
    }

    void UseTransform(GameObject& object, std::string_view name) {
        const auto* type = ComponentRegistry::Instance().Find(name);
        if (!type)
            throw AssetError(fmt::format("no component '{}'", name));
        const auto& current = object.GetTransform();
        // An instance may already have this class; keeping the transform preserves the fields its
        // template set.
        if (typeid(current) == type->Info())
            return;
        auto made = type->Make();
        if (!made || !dynamic_cast<Transform*>(made.get()))
            throw AssetError(fmt::format("{} is not a transform", name));
        object.Attach(std::move(made));
    }

    /// `Class.field` sets a field of a component the object has; a bare name, a field of its transform.
    void SetAttribute(GameObject& object, std::string_view key, std::string_view value) {
        auto dot = key.find('.');
        if (dot == std::string_view::npos) {
            auto& transform = object.GetTransform();
            const auto* type = ComponentRegistry::Instance().TypeOf(transform);
            SetField(transform, *type, key, value);
            return;
        }
        auto className = key.substr(0, dot);
        const auto* type = ComponentRegistry::Instance().Find(className);
        if (!type)
            throw AssetError(fmt::format("no component '{}'", className));
        auto* component = componentOfType(object, *type);
        if (!component)
            throw AssetError(fmt::format("no {} on {}", className, object.Name()));
        SetField(*component, *type, key.substr(dot + 1), value);
    }

    void SetField(Component& component, const ComponentType& type, std::string_view field, std::string_view value) {
        const auto* found = type.FindField(field);
        if (!found)
            throw AssetError(fmt::format("no field '{}' on {}", field, type.Name()));
        // The build passes itself as the context, so a reader can queue a reference from the
        // current node.
        found->read(component, value, *this);
    }

    void AddComponent(const pugi::xml_node& at, GameObject& object) {
        element = at;
        node = &object;
        try {
            const auto* type = ComponentRegistry::Instance().Find(at.name());
            if (!type)
                throw AssetError(fmt::format("no component '{}'", at.name()));
            auto* component = componentOfType(object, *type);
            // A component that is already there is reused. An element on an instance thus changes
            // the template's component, and two elements of one class on a node set the same one.
            if (!component) {
                auto made = type->Make();
                if (!made)
                    throw AssetError(fmt::format("{} cannot be made by the loader", type->Name()));
                component = &object.Attach(std::move(made));
            }
            for (auto attribute : at.attributes())
                SetField(*component, *type, attribute.name(), attribute.value());
        } catch (const LocatedError&) {
            throw;
        } catch (const std::exception& error) {
            throw document->Fail(at, error.what());
        }
    }

    void ApplySet(const pugi::xml_node& at, GameObject& object) {
        element = at;
        try {
            auto path = std::string_view(at.attribute("node").value());
            auto* target = object.Find(path);
            if (!target)
                throw AssetError(fmt::format("no object '{}' in {}", path, object.Name()));
            // Deferred readers start from the target, so a method reference without a path is
            // searched upward from there and not from the object that holds the `Set`. Paths still
            // start at the root of the file being built.
            node = target;
            for (auto attribute : at.attributes()) {
                std::string_view key = attribute.name();
                if (key == "node")
                    continue;
                if (key == "active") {
                    bool flag = true;
                    FieldReader<bool>::Read(attribute.value(), flag, *this);
                    target->SetActive(flag);
                } else {
                    SetAttribute(*target, key, attribute.value());
                }
            }
        } catch (const LocatedError&) {
            throw;
        } catch (const std::exception& error) {
            throw document->Fail(at, error.what());
        }
    }

    // Runs the queue in the order the fields were read, putting back each entry's element and node
    // so that lookups and error lines fit it. Emptying it lets the next root of a scene start with
    // none.
    void Resolve() {
        for (std::size_t i = 0; i < later.size(); ++i) {
            element = later[i].element;
            node = later[i].node;
            try {
                later[i].resolve();
            } catch (const LocatedError&) {
                throw;
            } catch (const std::exception& error) {
                throw document->Fail(element, error.what());
            }
        }
        later.clear();
    }

    std::shared_ptr<Document> document;
    std::set<std::string>& chain;
    std::vector<Pending> later;
    GameObject* root = nullptr;
    GameObject* node = nullptr;
    pugi::xml_node element;
};

GameObject& build(std::shared_ptr<Document> document, const std::string& name, GameObject* parent) {
    auto top = document->xml.document_element();
    if (std::string_view(top.name()) != "Node")
        throw document->Fail(top, fmt::format("expected <Node>, found <{}>", top.name()));
    auto& scene = parent ? parent->GetScene() : SceneManager::Instance().ActiveScene();
    std::set<std::string> chain;
    if (!name.empty())
        chain.insert(name);
    Build building(document, chain);
    // The root is the first object made: the last root of the scene, or the last child of the parent.
    auto rootsBefore = scene.Roots().size();
    // The count before the build is the index of the new object: with three children before, the
    // one to destroy on failure is `Child(3)`.
    auto childrenBefore = parent ? parent->ChildCount() : 0;
    try {
        bool active = true;
        auto& root = building.BuildRoot(top, parent, scene, active);
        root.SetActive(active);
        return root;
    } catch (...) {
        // Nothing of a failed build has woken; it goes at once.
        if (parent && parent->ChildCount() > childrenBefore)
            SceneManager::Instance().DestroyImmediately(parent->Child(childrenBefore));
        else if (!parent && scene.Roots().size() > rootsBefore)
            SceneManager::Instance().DestroyImmediately(*scene.Roots()[rootsBefore]);
        throw;
    }
}

} // namespace

GameObject& Loader::Instantiate(std::string_view name, GameObject* parent) {
    return build(open(name), std::string(name), parent);
}

// Parsed anew on each call and kept out of the cache; `file` only names the text in error
// messages.
GameObject& Loader::InstantiateText(std::string_view xml, std::string_view file, GameObject* parent) {
    return build(parse(xml, std::string(file)), {}, parent);
}

void Loader::LoadScene(std::string_view name, Scene& scene, const std::function<void(float)>& progress) {
    auto document = open(name);
    auto top = document->xml.document_element();
    if (std::string_view(top.name()) != "Scene")
        throw document->Fail(top, fmt::format("expected <Scene>, found <{}>", top.name()));
    // The scene's own name goes in too, so a node that names this scene in `from` is refused as
    // built inside itself.
    std::set<std::string> chain{std::string(name)};
    Build building(document, chain);
    building.BuildScene(top, scene, progress);
}

// Tests an asset by building it for real in a scratch scene, so that missing assets, fields and
// references surface as exceptions. A theme is parsed instead. A template's root is left inactive,
// as its flag is read but not applied.
void Loader::Check(std::string_view name) {
    auto document = open(name);
    std::string_view kind = document->xml.document_element().name();
    if (kind == "Theme") {
        Theme::Parse(*Catalogue::Instance().ReadText(name), document->file);
        return;
    }
    Scene scratch("scratch");
    if (kind == "Scene") {
        LoadScene(name, scratch);
        return;
    }
    std::set<std::string> chain{std::string(name)};
    Build building(document, chain);
    bool active = true;
    building.BuildRoot(document->xml.document_element(), nullptr, scratch, active);
}

// Collects at most one message per asset, the first error met in it, and goes on to the next. An
// empty result means that each listed .xml file passed.
std::vector<std::string> Loader::CheckAll() {
    std::vector<std::string> errors;
    for (const auto& name : Catalogue::Instance().Names("", ".xml")) {
        try {
            Check(name);
        } catch (const std::exception& error) {
            errors.push_back(error.what());
        }
    }
    return errors;
}

void Loader::ClearCache() {
    cache().clear();
}

namespace {

/// A field written by code: references are looked up from the component's own object, right away.
class CodeFieldContext : public FieldContext {
public:
    explicit CodeFieldContext(GameObject& node) : node(node) {}

    GameObject& Node() override { return node; }
    // This must run at once: the reference readers capture the context by reference, and the one
    // made in `SetField` dies when that returns.
    void Later(std::function<void()> resolve) override { resolve(); }
    GameObject& Resolve(std::string_view path) override {
        // Paths start at the component's own object, not at the root of a file, and the empty path
        // is that object itself.
        GameObject* found = path.empty() ? &node : node.Find(path);
        if (!found)
            throw AssetError(fmt::format("{}: no object '{}'", node.Path(), path));
        return *found;
    }
    void RequireAsset(std::string_view name) override {
        if (!Catalogue::Instance().Contains(name))
            throw AssetError(fmt::format("{}: no asset '{}'", node.Path(), name));
    }
    const Theme& GetTheme() override { return Theme::Instance(); }

private:
    GameObject& node;
};

} // namespace

// Answers false for an unregistered class or an unknown field. Text that the field's reader
// refuses throws instead, without a file and line.
bool Loader::SetField(Component& component, std::string_view field, std::string_view text) {
    const ComponentType* type = ComponentRegistry::Instance().TypeOf(component);
    const ComponentType::Field* found = type ? type->FindField(field) : nullptr;
    if (!found)
        return false;
    CodeFieldContext context(component.GetGameObject());
    found->read(component, text, context);
    return true;
}

} // namespace engine
