/*
 * Panels are built from templates or adopted from a loaded scene, then pass through registerPanel,
 * which localises them, hands them the current font and hooks their visibility to the modal stack.
 * The registry managedUIs is the authority: scene and premade lists, the class memo and the modal
 * stack refer to panels by address and are checked against it through find. InitializeService must
 * run before a panel is built, since it creates the "UI" and "ModalUI" containers that panels hang
 * under. Showing a modal panel moves it to "ModalUI" and switches input off under "UI"; hiding it
 * moves it home again. Locale changes refresh texts first, and fonts are loaded before their name
 * is handed out.
 */
#include "story/ui/QKUIManager.h"

#include "story/camera/QKCameraManager.h"
#include "story/input/QKInputManager.h"
#include "story/services/QKTextManager.h"
#include "story/ui/PanelTexts.h"

#include "novel/resources/CatalogueResourceProvider.h"
#include "novel/services/ServiceContainer.h"
#include "novel/ui/EnginePanels.h"

#include "core/Broadcaster.h"
#include "state/StateUtils.h"

#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Loader.h"
#include "engine/async/WhenAll.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"

#include <algorithm>
#include <fmt/format.h>

using novel::CustomPanel;

// An absent name is written as null, not left out, and from_json reads that null back as absent.
void to_json(nlohmann::ordered_json& json, const QKUIManager::Settings& settings) {
    json = {{"FontName", settings.FontName ? nlohmann::ordered_json(*settings.FontName) : nullptr},
            {"FontSize", settings.FontSize}};
}

void from_json(const nlohmann::ordered_json& json, QKUIManager::Settings& settings) {
    // The null default lets a missing key, a null and a value of another type end the same way, as
    // no name. With {"FontSize": 24} the result is no name and size 24.
    auto name = json.value("FontName", nlohmann::ordered_json());
    settings.FontName = name.is_string() ? std::optional(name.get<std::string>()) : std::nullopt;
    settings.FontSize = json.value("FontSize", -1);
}

namespace {

constexpr std::string_view TemplateRoot = "Panels/";

/// Where "，。、" stand in the middle of their square, in pixels of a face drawn at `marksEmSize` pixels to the em.
/// Simplified Chinese keeps each face's own places, low in the square: the faces are made for it.
constexpr std::pair<char32_t, glm::vec2> centredMarks[] = {
    {U'，', {16.07813f, 22.875f}},
    {U'。', {14.35938f, 20.84375f}},
    {U'、', {13.64063f, 19.84375f}},
};
constexpr float marksEmSize = 40;

/// What the event system is blocked for while a panel loads, and how many loads are under way.
constexpr std::string_view loadingBlock = "QKUIManager.Loading";
// At file scope, so the count is shared by all instances, like the event system it blocks.
int loadsRunning = 0;

/// A panel whose object was destroyed by other code stays registered until someone removes it, but it is gone:
/// nothing may touch it, and no look-up answers it.
bool alive(const QKUIManager::ManagedUI& record) {
    return static_cast<bool>(record.object);
}

/// The records of panels that still exist, for walks that call into them.
std::vector<QKUIManager::ManagedUI> living(const std::vector<QKUIManager::ManagedUI>& records) {
    // The copy lets a called panel register or remove panels without invalidating the walk over
    // the registry.
    std::vector<QKUIManager::ManagedUI> found;
    std::ranges::copy_if(records, std::back_inserter(found), alive);
    return found;
}

} // namespace

// The `templates` parameter hides the member of that name, hence `this->` in the body. A provider
// passed in is only pointed to and must outlive this service; the fallback is owned by
// builtAssets. One is needed even with an `instantiate` function, because folder listings still go
// through `templates`.
QKUIManager::QKUIManager(Instantiator instantiate, std::string defaultFontName, QKCameraManager* camera,
                         QKInputManager* input, novel::IResourceProvider* templates)
    : instantiate(std::move(instantiate)),
      templates(templates),
      defaultFontName(std::move(defaultFontName)),
      camera(camera),
      input(input) {
    if (!this->templates) {
        builtAssets = std::make_unique<novel::CatalogueResourceProvider>(engine::Catalogue::Instance());
        this->templates = builtAssets.get();
    }
}

// Null means no such template, and the caller turns that into an error. `path` is taken by value
// because the coroutine may suspend, whereas `parent` must stay alive until the load ends.
engine::Task<engine::GameObject*> QKUIManager::build(std::string path, engine::GameObject& parent) {
    if (instantiate)
        co_return instantiate(path, parent);
    // "Default/YesNoDialog" is loaded as "Panels/Default/YesNoDialog"; callers therefore pass
    // paths without the root.
    const std::string resource = std::string(TemplateRoot) + path;
    auto xml = co_await templates->Load(resource);
    if (!xml)
        co_return nullptr;
    co_return &engine::Loader::InstantiateText(*xml, resource + ".xml", &parent);
}

std::map<std::type_index, std::string>& QKUIManager::declaredResourcePaths() {
    // Created on first use, because panel classes declare their paths from static initialisers in
    // other source files, whose order relative to this one is not fixed.
    static std::map<std::type_index, std::string> paths;
    return paths;
}

QKUIManager* QKUIManager::Current() {
    auto* services = novel::ServiceContainer::Current();
    return services ? services->TryGet<QKUIManager>() : nullptr;
}

// Not a coroutine: the containers and subscriptions exist as soon as the call returns, before the
// returned task is awaited.
engine::Task<> QKUIManager::InitializeService() {
    auto& scenes = engine::SceneManager::Instance();
    // Both cover the canvas, so a panel stretched over its parent covers the screen under either.
    auto cover = [&](const char* name) -> engine::GameObject& {
        auto& object = engine::GameObject::Create(name);
        // Anchors at both corners with a zero size delta make the rectangle follow its parent's
        // size exactly.
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors({{0, 0}, {1, 1}});
        rect.sizeDelta = {0, 0};
        object.AddComponent<engine::Canvas>();
        // Without this the containers, and the panels below them, would go with the scene they
        // were created in.
        scenes.MakePersistent(object);
        return object;
    };
    auto& ui = cover("UI");
    auto& modal = cover("ModalUI");
    // The group sits on "UI" alone, so switching its input off leaves the panels under "ModalUI"
    // usable.
    containerGroup = &ui.AddComponent<engine::CanvasGroup>();
    container = &ui;
    modalContainer = &modal;
    // Set directly, without SetFontName: nothing is registered yet, and registerPanel passes the
    // name to later panels.
    fontName = defaultFontName;
    if (input)
        if (auto toggle = input->GetSampler("ToggleUI"))
            toggle->onStart.Add(*this, &QKUIManager::ToggleUI);
    // Labels outside the panels are the scene's own.
    sceneTexts = scenes.sceneLoaded.Listen([this](engine::Scene& scene) {
        for (auto* root : scene.Roots())
            localizeTexts(*root);
    });
    // After the texts of the new locale have loaded.
    if (auto* services = novel::ServiceContainer::Current())
        if ((l10n = services->TryGet<novel::LocalizationService>())) {
            // The labels are replaced before the panels' own reactions run, so a reaction that
            // reads or rewrites a label works on the text of the new locale.
            localeTask = l10n->AddChangeLocaleTask(1, [this](const std::string& locale) -> engine::Task<> {
                for (const auto& record : std::vector(managedUIs))
                    if (auto object = record.object.Get())
                        localizeTexts(*object);
                for (auto* root : engine::SceneManager::Instance().ActiveScene().Roots())
                    localizeTexts(*root);
                co_await NotifyLocaleChanged(locale);
            });
            fontLocaleTask =
                l10n->AddChangeLocaleTask(2, [this](const std::string& locale) { return ApplyLocaleSettings(locale); });
        }
    return InitializeFonts();
}

// Without a text service the labels keep what their template says. Otherwise the keys are looked
// up in the "UI" records.
void QKUIManager::localizeTexts(engine::GameObject& root) {
    auto* services = novel::ServiceContainer::Current();
    auto* texts = services ? services->TryGet<QKTextManager>() : nullptr;
    if (!texts)
        return;
    PanelTexts::Localize(root, [texts](const std::string& key) { return texts->GetRecordValue("UI", key); });
}

void QKUIManager::SetUIVisibleWithToggle(bool visible, bool allowToggle) {
    // The camera is switched before the panel look-up, so the UI is hidden or shown even when no
    // click-through panel is registered.
    if (camera)
        camera->SetRenderUI(visible);
    auto clickThrough = GetUI<novel::ClickThroughPanel>();
    if (!clickThrough)
        return;
    if (visible)
        clickThrough->Hide();
    else if (allowToggle)
        clickThrough->Show(true, [this] { ToggleUI(); }, {"Submit", "ToggleUI"});
    else
        clickThrough->Show(false, nullptr, {});
}

void QKUIManager::ToggleUI() {
    // The camera holds the only record of whether the UI is shown. Without a camera this asks for
    // visible every time.
    SetUIVisibleWithToggle(!(camera && camera->RenderUI()), true);
}

void QKUIManager::DestroyService() {
    // Callbacks are detached first, so that no locale change, scene load or key press reaches the
    // service while its panels are being taken down.
    if (l10n) {
        l10n->RemoveChangeLocaleTask(localeTask);
        l10n->RemoveChangeLocaleTask(fontLocaleTask);
    }
    l10n = nullptr;
    sceneTexts = {};
    if (input)
        if (auto toggle = input->GetSampler("ToggleUI"))
            toggle->onStart.Remove(*this, &QKUIManager::ToggleUI);
    // Must come before the loop below: premade panels belong to their scene, and letting go of
    // them here takes them out of managedUIs, so that they are not destroyed with the rest.
    RemoveAllPremadeUI();
    for (auto& record : managedUIs)
        if (auto object = record.object.Get())
            engine::Destroy(*object);
    managedUIs.clear();
    sceneUIs.clear();
    cachedGetUIResults.clear();
    modalUIs.clear();
    fontName.clear();
    releaseFont();
    if (auto object = container.Get())
        engine::Destroy(*object);
    if (auto object = modalContainer.Get())
        engine::Destroy(*object);
}

void QKUIManager::SaveServiceState(novel::SettingsStateMap& map) {
    map.SetState(Settings{fontName, fontSize});
}

engine::Task<> QKUIManager::LoadServiceState(const novel::SettingsStateMap& map) {
    // The default name fills in both when no state was saved and when the saved state has no name;
    // a saved size is kept in the second case.
    auto settings = map.GetState<Settings>().value_or(Settings{defaultFontName, -1});
    const auto name = settings.FontName.value_or(defaultFontName);
    // Loading comes first because SetFontName only hands the name out.
    co_await LoadFont(name);
    SetFontName(name);
    SetFontSize(settings.FontSize);
}

// Answers by class, with a memo per requested type. A base class is answered by the first live
// registration that derives from it.
CustomPanel* QKUIManager::getUI(std::type_index type, const std::function<bool(CustomPanel*)>& matches) {
    if (auto cached = cachedGetUIResults.find(type); cached != cachedGetUIResults.end()) {
        // find compares addresses only, so a memo entry is checked against the registry without
        // asking the panel itself.
        if (auto record = find(*cached->second); record && alive(*record))
            return cached->second;
        cachedGetUIResults.erase(cached);
    }
    for (const auto& record : managedUIs)
        if (alive(record) && matches(record.panel)) {
            cachedGetUIResults[type] = record.panel;
            return record.panel;
        }
    // A miss is not remembered, so a panel registered later is found by the next call.
    return nullptr;
}

// Being const, this neither fills the memo nor drops a stale entry; a stale one just leads to the
// full search.
bool QKUIManager::hasUI(std::type_index type, const std::function<bool(const CustomPanel*)>& matches) const {
    if (auto cached = cachedGetUIResults.find(type); cached != cachedGetUIResults.end())
        if (auto record = find(*cached->second); record && alive(*record))
            return true;
    return std::ranges::any_of(managedUIs,
                               [&](const ManagedUI& record) { return alive(record) && matches(record.panel); });
}

// Never returns, which lets GetOrLoadUI<T> use its map entry straight after the check that calls
// this.
void QKUIManager::throwNoResourcePath(const std::type_info& type) {
    throw std::runtime_error(fmt::format("Type {} 没有注册资源路径，或其路径为空。", Utils::TypeName(type)));
}

CustomPanel* QKUIManager::GetUI(const std::string& name) const {
    // Names need not be unique. A record whose object is gone is passed over, so a later live one
    // of the same name can answer.
    for (const auto& record : managedUIs)
        if (record.name == name && alive(record))
            return record.panel;
    return nullptr;
}

// The result points into managedUIs and is invalid once a panel is registered or removed. It may
// also be a record whose object is gone, so callers that touch the panel test alive or the handle
// as well.
const QKUIManager::ManagedUI* QKUIManager::find(const CustomPanel& panel) const {
    for (const auto& record : managedUIs)
        if (record.panel == &panel)
            return &record;
    return nullptr;
}

const QKUIManager::ManagedUI* QKUIManager::TryGetManaged(const CustomPanel& panel) const {
    return find(panel);
}

engine::GameObject& QKUIManager::GetOrCreateGroup(const std::string& group) {
    if (auto found = container->Find(group))
        return *found;
    return engine::GameObject::Create(group, *container);
}

// Brings a new panel up to the settings made before it existed. An empty font name or a negative
// size is not passed on, so the panel keeps its own.
void QKUIManager::registerPanel(ManagedUI record) {
    auto panel = record.panel;
    if (auto object = record.object.Get())
        localizeTexts(*object);
    if (!fontName.empty())
        panel->SetFont(fontName);
    if (fontSize >= 0)
        panel->SetFontSize(fontSize);
    // A modal panel joins the stack while it shows.
    panel->AddVisibilityListener(this, [this, panel] {
        // Read at every visibility change, not once at registration, so the flag may be set after
        // the panel is registered.
        if (!panel->modal)
            return;
        if (panel->Visible())
            AddModalUI(*panel);
        else
            RemoveModalUI(*panel);
    });
    managedUIs.push_back(std::move(record));
}

engine::Task<CustomPanel*> QKUIManager::InstantiateTemplate(std::string path, std::optional<std::string> name,
                                                            std::optional<std::string> group) {
    // An absent group and an empty one both mean directly under "UI".
    auto& parent = group && !group->empty() ? GetOrCreateGroup(*group) : *container;
    auto object = co_await build(path, parent);
    if (!object)
        throw std::runtime_error("未能加载 UI 预制体: " + path);
    auto panel = object->GetComponent<CustomPanel>();
    if (!panel)
        throw std::runtime_error(fmt::format("the root of the panel template '{}' holds no panel component", path));
    // The parent is recorded before Initialize runs and before any modal move, since it is the
    // place the panel returns to after being modal.
    registerPanel({name.value_or(object->Name()), object, object->Parent(), panel});
    co_return panel;
}

// Unlike LoadAndInstantiateUI, this does not block the player's input and never makes the panel a
// scene panel.
engine::Task<CustomPanel*> QKUIManager::AddUI(std::string path, std::optional<std::string> name,
                                              std::optional<std::string> group) {
    auto panel = co_await InstantiateTemplate(path, name, group);
    co_await panel->Initialize();
    co_return panel;
}

engine::Task<CustomPanel*> QKUIManager::AddScenePremadeUI(engine::GameObject& object) {
    auto& scenes = engine::SceneManager::Instance();
    // Objects of a scene other than the active one are not adopted, and nothing is registered for
    // them.
    if (&object.GetScene() != &scenes.ActiveScene())
        co_return nullptr;
    auto panel = object.GetComponent<CustomPanel>();
    if (!panel)
        throw std::runtime_error(fmt::format("the root of '{}' holds no panel component", object.Name()));
    co_await panel->Initialize();
    ManagedUI record{object.Name(), &object, object.Parent(), panel};
    registerPanel(record);
    // The second list is what lets RemoveAllPremadeUI release these panels without destroying
    // their objects.
    premadeUIs.push_back(record);
    co_return panel;
}

engine::Task<CustomPanel*> QKUIManager::LoadAndInstantiateUI(std::string path, bool asSceneUI) {
    // The player cannot operate the UI until the panel is loaded and initialised, or its load has failed.
    struct Blocking {
        Blocking() {
            // Overlapping loads share one block. With two, the count runs 0, 1, 2, 1, 0: the first
            // step up blocks and the last step down unblocks.
            if (loadsRunning++ == 0)
                engine::EventSystem::Instance().Block(loadingBlock);
        }
        ~Blocking() {
            if (--loadsRunning == 0)
                engine::EventSystem::Instance().Unblock(loadingBlock);
        }
    } blocking;
    auto panel = co_await InstantiateTemplate(path, std::nullopt, std::nullopt);
    co_await panel->Initialize();
    // Needs the panel to be registered still after Initialize, since its record is copied from the
    // registry.
    if (asSceneUI)
        sceneUIs.push_back(*find(*panel));
    co_return panel;
}

engine::Task<CustomPanel*> QKUIManager::GetOrLoadUI(std::string path, bool asSceneUI) {
    // New panels are registered under their root object's name, not under `path`, so a repeated
    // call reuses a panel only when the two are equal.
    if (auto found = GetUI(path))
        co_return found;
    co_return co_await LoadAndInstantiateUI(path, asSceneUI);
}

engine::Task<> QKUIManager::InstantiateAllUIInFolder(std::string folder, bool asSceneUI) {
    // All load together; each is registered, and becomes a scene panel, when its own load finishes.
    auto instantiate = [this](std::string path, bool asSceneUI) -> engine::Task<> {
        auto panel = co_await InstantiateTemplate(std::move(path), std::nullopt, std::nullopt);
        if (asSceneUI)
            sceneUIs.push_back(*find(*panel));
    };
    // The tasks read `this` from the closure above, which lives in this coroutine's frame, so they
    // have to finish before the frame ends.
    std::vector<engine::Task<>> instantiating;
    // The listed names carry the root and build adds it again, so it is cut off:
    // "Panels/Default/YesNoDialog" becomes "Default/YesNoDialog".
    for (const auto& resource : templates->List(std::string(TemplateRoot) + folder))
        instantiating.push_back(instantiate(resource.substr(TemplateRoot.size()), asSceneUI));
    co_await engine::WhenAll(std::move(instantiating));
    // Starts only when the whole folder is registered, so panels can find one another while
    // initialising. Panels from earlier loads are included, so Initialize must bear being
    // repeated.
    std::vector<engine::Task<>> initializing;
    for (const auto& record : living(managedUIs))
        initializing.push_back(record.panel->Initialize());
    co_await engine::WhenAll(std::move(initializing));
}

engine::Task<> QKUIManager::InstantiateUIs() {
    co_await InstantiateAllUIInFolder("Default", false);
    // The locale's font is in place before the first panel shows.
    co_await ApplyLocaleSettings(l10n ? l10n->SelectedLocale() : std::string());
    ShowVisibleAtStart();
}

void QKUIManager::ShowVisibleAtStart() {
    for (const auto& record : living(managedUIs))
        if (record.panel->visibleOnStart)
            record.panel->Show();
}

void QKUIManager::forget(CustomPanel& panel) {
    // Has to precede the erasing below, because RemoveModalUI does nothing for a panel without a
    // record.
    if (IsModal(panel))
        RemoveModalUI(panel);
    // A panel whose object is gone can no longer be called, and its listener went with it.
    if (auto record = find(panel); record && alive(*record))
        panel.RemoveVisibilityListener(this);
    std::erase_if(managedUIs, [&](const ManagedUI& record) { return record.panel == &panel; });
    // One panel may be memoised under several types, its own class and its bases, so every entry
    // is searched.
    std::erase_if(cachedGetUIResults, [&](const auto& entry) { return entry.second == &panel; });
}

bool QKUIManager::RemoveUI(CustomPanel& panel, bool destroy) {
    auto record = find(panel);
    if (!record)
        return false;
    // Copied because forget erases the record that `record` points to.
    auto object = record->object;
    forget(panel);
    if (destroy && object)
        engine::Destroy(*object);
    return true;
}

bool QKUIManager::RemoveSceneUI(CustomPanel& panel) {
    auto inScene = std::ranges::find_if(sceneUIs, [&](const ManagedUI& record) { return record.panel == &panel; });
    // A registered panel that is not a scene panel is refused and stays as it is.
    if (!find(panel) || inScene == sceneUIs.end())
        return false;
    sceneUIs.erase(inScene);
    return RemoveUI(panel, true);
}

void QKUIManager::RemoveAllSceneUI() {
    // The list is emptied before the walk, so changes made to it during removal do not disturb the
    // loop. A panel already taken out by RemoveUI has no record and is skipped.
    for (const auto& record : std::exchange(sceneUIs, {}))
        RemoveUI(*record.panel, true);
}

void QKUIManager::RemoveAllPremadeUI() {
    for (const auto& record : std::exchange(premadeUIs, {}))
        RemoveUI(*record.panel, false);
}

// Decides whether `existing` leaves the modal container when `added` opens. No group gives way to
// anything, "*" to nothing, and a named group to every group but its own: "menu" stays beside
// another "menu" but yields to "dialog".
bool QKUIManager::ShouldYieldModal(const CustomPanel& existing, const CustomPanel& added) {
    if (existing.modalGroup.empty())
        return true;
    if (existing.modalGroup == "*")
        return false;
    return existing.modalGroup != added.modalGroup;
}

// True for the whole stack, including panels that have yielded; IsActiveModalUI is true only for
// those now under "ModalUI".
bool QKUIManager::IsModal(const CustomPanel& panel) const {
    return std::ranges::find(modalUIs, &panel) != modalUIs.end();
}

bool QKUIManager::IsActiveModalUI(const CustomPanel& panel) const {
    auto record = find(panel);
    return record && record->object && record->object->Parent() == modalContainer.Get();
}

void QKUIManager::AddModalUI(CustomPanel& panel) {
    auto record = find(panel);
    if (!record || IsModal(panel))
        return;
    // Panels that yield go home but stay in the stack. Opening A and then B, both without a group,
    // leaves A under its home parent and the stack as B, A.
    for (auto existing : modalUIs)
        if (auto existingRecord = find(*existing);
            existingRecord && alive(*existingRecord) && ShouldYieldModal(*existing, panel))
            existingRecord->object->SetParent(existingRecord->homeParent.Get());
    record->object->SetParent(modalContainer.Get());
    // The newest is at the front, where RemoveModalUI looks for the panel to bring back.
    modalUIs.insert(modalUIs.begin(), &panel);
    if (containerGroup)
        containerGroup->interactable = false;
    Broadcaster::Broadcast(EMessageChanel::ModalUI, EMessageType::Shown);
}

void QKUIManager::RemoveModalUI(CustomPanel& panel) {
    auto record = find(panel);
    if (!record || !IsModal(panel))
        return;
    if (record->object)
        record->object->SetParent(record->homeParent.Get());
    std::erase(modalUIs, &panel);
    // Entries whose panel was unregistered or destroyed are dropped too; otherwise they could keep
    // the stack from emptying and "UI" from taking input again.
    std::erase_if(modalUIs, [&](CustomPanel* entry) {
        auto entryRecord = find(*entry);
        return !entryRecord || !entryRecord->object;
    });
    // Shown is broadcast for every panel added, but Hided only when the last one has gone.
    if (modalUIs.empty()) {
        if (containerGroup)
            containerGroup->interactable = true;
        Broadcaster::Broadcast(EMessageChanel::ModalUI, EMessageType::Hided);
        return;
    }
    // Only the new front returns. With the stack B, A, removing B brings A back under "ModalUI";
    // anything deeper waits until it reaches the front.
    if (auto top = find(*modalUIs.front()); top && top->object)
        top->object->SetParent(modalContainer.Get());
}

void QKUIManager::SetFontName(const std::string& name) {
    if (name == fontName)
        return;
    // Stored before anyone is told, so a listener that asks FontName() gets the new name.
    fontName = name;
    onFontNameChanged(name);
    for (const auto& record : living(managedUIs))
        record.panel->SetFont(name.empty() ? std::nullopt : std::optional(name));
}

void QKUIManager::SetFontSize(int size) {
    if (size == fontSize)
        return;
    fontSize = size;
    onFontSizeChanged(size);
    // A negative size is passed on here, unlike in registerPanel, because these panels may hold an
    // earlier size that has to be given up.
    for (const auto& record : living(managedUIs))
        record.panel->SetFontSize(size);
}

engine::Task<const QKUIManager::LoadedFont*> QKUIManager::LoadFont(std::string name) {
    // Asking again for the loaded font keeps the same faces and any marks moved in them. The
    // returned pointer refers to fontAsset and holds only until another font is loaded or
    // released.
    if (name == loadedFontName)
        co_return GetFontAsset();
    std::vector<const engine::Font*> faces;
    try {
        faces = engine::FontLibrary::Shared().Faces(name);
    } catch (const engine::FontError& error) {
        engine::Log::Warning("{}", error.what());
    }
    // Reached both when the family has no faces and when the look-up threw. The previous font has
    // not been touched yet, so it remains in use.
    if (faces.empty()) {
        engine::Log::Warning("Failed to load '{0}' font resource. Make sure '{0}' in Font Options under UI "
                             "configuration has valid font resource specified.",
                             name);
        co_return nullptr;
    }
    releaseFont();
    loadedFontName = name;
    fontAsset = LoadedFont{name, std::move(faces)};
    co_return GetFontAsset();
}

void QKUIManager::releaseFont() {
    // The faces stay open for the labels that name them in their style; they only lose the marks moved for a locale.
    if (fontAsset)
        for (const auto& [character, bearing] : centredMarks)
            FixGlyph(*fontAsset, character, std::nullopt);
    // Comes after the marks are put back, which needs the faces listed here. The name is cleared
    // with it, so that LoadFont does not take a released font for a loaded one.
    fontAsset.reset();
    loadedFontName.clear();
}

engine::Task<> QKUIManager::ApplyLocaleSettings(std::string locale) {
    const bool anyForALocale =
        std::ranges::any_of(fontOptions, [](const FontOption& option) { return !option.applyOnLocale.empty(); });
    // Copied because fontOptions is public and may change while a load is awaited. A locale
    // without an option keeps the current font: with the default options, going from "zh-TW" to
    // "zh-CN" leaves "LXGW WenKai" in use.
    if (anyForALocale)
        for (const FontOption& option : std::vector(fontOptions))
            if (option.applyOnLocale == locale) {
                co_await LoadFont(option.fontName);
                SetFontName(option.fontName);
            }
    // The font is fetched after the loop, since a load replaces it, and a newly loaded font needs
    // its marks moved as well.
    UpdateFontGlyphOffsets(GetFontAsset(), locale);
}

void QKUIManager::UpdateFontGlyphOffsets(const LoadedFont* font, const std::string& locale) {
    if (!font || locale.empty())
        return;
    // Division by the em size makes the places independent of font size: '，' at (16.07813, 22.875)
    // pixels becomes about (0.402, 0.572) em.
    if (locale == "zh-TW")
        for (const auto& [character, bearing] : centredMarks)
            FixGlyph(*font, character, bearing / marksEmSize);
    else if (locale == "zh-CN")
        for (const auto& [character, bearing] : centredMarks)
            FixGlyph(*font, character, std::nullopt);
}

void QKUIManager::FixGlyph(const LoadedFont& font, char32_t character, std::optional<glm::vec2> bearing) {
    // The atlas is addressed by glyph, not by character, so a one-character text is shaped with
    // each face to learn its glyph there. Faces without the character are left alone.
    const std::u32string text(1, character);
    for (const auto* face : font.faces)
        if (face->HasCharacter(character))
            engine::GlyphAtlas::Shared().SetBearing(*face, face->Shape(text).front().glyph, bearing);
}

engine::Task<> QKUIManager::NotifyLocaleChanged(std::string locale) {
    std::vector<engine::Task<>> reactions;
    for (const auto& record : living(managedUIs))
        reactions.push_back(record.panel->HandleLocaleChanged(locale));
    // Awaited here because the reactions were given `locale` from this frame and the panels' tasks
    // run together.
    co_await engine::WhenAll(std::move(reactions));
}

engine::Task<> QKUIManager::SetPanelVisible(std::string name, bool visible, engine::CancellationToken token) {
    auto panel = GetUI(name);
    // An unknown name is an error, not a silent no-op, so the caller learns that nothing was shown
    // or hidden.
    if (!panel)
        throw std::runtime_error(fmt::format("no panel '{}'", name));
    co_await panel->ChangeVisibility(visible);
}

engine::Task<std::string> QKUIManager::AskText(std::string summary, std::string initial,
                                               engine::CancellationToken token) {
    // Found by class, so whichever live panel of that class was registered first takes the
    // question.
    auto panel = GetUI<novel::VariableInputPanel>();
    if (!panel)
        throw std::runtime_error("no variable-input panel");
    co_return co_await panel->AskText(std::move(summary), std::move(initial), std::move(token));
}
