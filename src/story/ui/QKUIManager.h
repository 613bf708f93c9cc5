#pragma once

#include "novel/resources/Localization.h"
#include "novel/resources/ResourceProvider.h"
#include "novel/services/Presentation.h"
#include "novel/services/Service.h"
#include "novel/state/StateMap.h"
#include "novel/ui/CustomPanel.h"

class QKCameraManager;
class QKInputManager;
namespace engine {
class Font;
}

#include "engine/Delegate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/CanvasGroup.h"

#include <glm/vec2.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

/// The game's UI service: the registry of managed panels, loading them by path, class or folder, the modal stack
/// and the font handed to every panel. A scene panel ends with its scene; a premade panel (adopted from a loaded
/// scene) is let go at a scene change; every other managed panel lasts for the run under the persistent "UI".
class QKUIManager : public novel::IService,
                    public novel::ISettingsStatefulService,
                    public novel::IPanelService,
                    public novel::IVariableInput {
public:
    struct ManagedUI {
        std::string name;
        engine::Handle<engine::GameObject> object;
        engine::Handle<engine::GameObject> homeParent;
        novel::CustomPanel* panel;
    };
    struct Settings {
        static constexpr std::string_view StateKey = "QKUIManager.Settings";
        std::optional<std::string> FontName;
        int FontSize = -1;
    };
    /// A font as the panels get it: the family and its faces.
    struct LoadedFont {
        std::string name;
        std::vector<const engine::Font*> faces;
    };
    /// The font to use while a locale is selected.
    struct FontOption {
        std::string fontName;
        std::string applyOnLocale;
    };
    /// Traditional Chinese sets its punctuation in the middle of the square, so its font gets its marks moved there.
    static std::vector<FontOption> DefaultFontOptions() { return {{"LXGW WenKai", "zh-TW"}}; }

    /// Builds a panel template by its resource path (under "Panels/") below `parent`. Null when there is no such
    /// template.
    using Instantiator = std::function<engine::GameObject*(const std::string& path, engine::GameObject& parent)>;

    /// Panel templates are the resources under "Panels/" ("Panels/Default/YesNoDialog"), of `templates` or else of
    /// the built assets; `instantiate`, when given, builds them instead.
    explicit QKUIManager(Instantiator instantiate = {}, std::string defaultFontName = {},
                         QKCameraManager* camera = nullptr, QKInputManager* input = nullptr,
                         novel::IResourceProvider* templates = nullptr);

    /// The UI service of the running engine; null before it starts.
    static QKUIManager* Current();

    engine::Task<> InitializeService() override;
    void DestroyService() override;
    void SaveServiceState(novel::SettingsStateMap& map) override;
    engine::Task<> LoadServiceState(const novel::SettingsStateMap& map) override;

    /// Declares where the template of a panel class lies, for `GetOrLoadUI<T>`. Panel classes declare theirs in
    /// their source file: `static const bool errDialogPath = QKUIManager::DeclareResourcePath<ErrDialog>("ErrUI");`.
    template <typename T>
    static bool DeclareResourcePath(std::string path) {
        declaredResourcePaths()[typeid(T)] = std::move(path);
        return true;
    }

    template <typename T>
    T* GetUI() {
        return static_cast<T*>(getUI(typeid(T), [](novel::CustomPanel* p) { return dynamic_cast<T*>(p) != nullptr; }));
    }
    /// The first registration under exactly this name.
    novel::CustomPanel* GetUI(const std::string& name) const;
    template <typename T>
    T* GetUI(const std::string& name) const {
        return dynamic_cast<T*>(GetUI(name));
    }
    bool HasUI(const std::string& name) const { return GetUI(name) != nullptr; }
    /// Whether a panel of class T (or derived from it) is registered; looks nothing up into the memo.
    template <typename T>
    bool HasUI() const {
        return hasUI(typeid(T), [](const novel::CustomPanel* p) { return dynamic_cast<const T*>(p) != nullptr; });
    }
    const std::vector<ManagedUI>& GetManagedUIs() const { return managedUIs; }
    const ManagedUI* TryGetManaged(const novel::CustomPanel& panel) const;

    /// Builds and registers without initialising. Throws when the template's root holds no panel.
    engine::Task<novel::CustomPanel*> InstantiateTemplate(std::string path, std::optional<std::string> name,
                                                          std::optional<std::string> group);
    engine::GameObject& GetOrCreateGroup(const std::string& group);
    engine::Task<novel::CustomPanel*> AddUI(std::string path, std::optional<std::string> name,
                                            std::optional<std::string> group);
    /// Adopts a panel of a loaded scene; null for an object outside any scene.
    engine::Task<novel::CustomPanel*> AddScenePremadeUI(engine::GameObject& object);
    engine::Task<novel::CustomPanel*> LoadAndInstantiateUI(std::string path, bool asSceneUI);
    /// The panel registered under `path`, else a new one; a found panel keeps its lifetime.
    engine::Task<novel::CustomPanel*> GetOrLoadUI(std::string path, bool asSceneUI = false);
    template <typename T>
    engine::Task<T*> GetOrLoadUI(bool asSceneUI = false) {
        if (auto found = GetUI<T>())
            co_return found;
        auto entry = declaredResourcePaths().find(typeid(T));
        if (entry == declaredResourcePaths().end() || entry->second.empty())
            throwNoResourcePath(typeid(T));
        co_return dynamic_cast<T*>(co_await LoadAndInstantiateUI(entry->second, asSceneUI));
    }
    /// Loads every template of the folder at once, registering each as its load finishes, then initialises every
    /// registered panel again.
    engine::Task<> InstantiateAllUIInFolder(std::string folder, bool asSceneUI);
    /// The start-up step: the folder "Default", then the panels shown at start.
    engine::Task<> InstantiateUIs();
    void ShowVisibleAtStart();

    bool RemoveUI(novel::CustomPanel& panel, bool destroy = true);
    bool RemoveSceneUI(novel::CustomPanel& panel);
    void RemoveAllSceneUI();
    void RemoveAllPremadeUI();

    void AddModalUI(novel::CustomPanel& panel);
    void RemoveModalUI(novel::CustomPanel& panel);
    static bool ShouldYieldModal(const novel::CustomPanel& existing, const novel::CustomPanel& added);
    bool IsModal(const novel::CustomPanel& panel) const;
    bool IsActiveModalUI(const novel::CustomPanel& panel) const;
    const std::vector<novel::CustomPanel*>& GetModalUIs() const { return modalUIs; }
    bool AnyModal() const { return !modalUIs.empty(); }
    /// False while a modal panel is up: the panels under "UI" then take no input.
    bool UIInteractable() const { return modalUIs.empty(); }

    /// Hides or shows the whole UI. Hidden with the toggle allowed, a tap on the click-through panel brings it back.
    void SetUIVisibleWithToggle(bool visible, bool allowToggle);
    void ToggleUI();

    const std::string& FontName() const { return fontName; }
    int FontSize() const { return fontSize; }
    /// Hands the name to every panel; loads nothing, so callers load the font first.
    void SetFontName(const std::string& name);
    void SetFontSize(int size);
    /// Each change of the font name, and of the size, to every listener.
    engine::Delegate<std::string> onFontNameChanged;
    engine::Delegate<int> onFontSizeChanged;
    /// The font loaded last, whatever name is asked; null before one is.
    const LoadedFont* GetFontAsset(const std::string& = {}) const { return fontAsset ? &*fontAsset : nullptr; }
    /// The faces of the family, which then become the font handed out. Null, after a warning, when the game has no
    /// such font; the loaded one stays.
    engine::Task<const LoadedFont*> LoadFont(std::string name);
    /// Player-made translations are never active, so there is no font of theirs to start with.
    engine::Task<> InitializeFonts() { return engine::CompletedTask(); }
    /// Loads and hands out the font of the locale's option (the last one of several), then moves its punctuation
    /// where the locale writes it.
    engine::Task<> ApplyLocaleSettings(std::string locale);
    /// In "zh-TW" the marks "，。、" stand in the middle of their square; in "zh-CN" they go back to where the faces
    /// draw them. Other locales leave them as they are.
    static void UpdateFontGlyphOffsets(const LoadedFont* font, const std::string& locale);
    /// Places one character of each face that has it at a bearing in em (right, and up to its top); absent returns
    /// it to the face's own.
    static void FixGlyph(const LoadedFont& font, char32_t character, std::optional<glm::vec2> bearing);
    std::vector<FontOption> fontOptions = DefaultFontOptions();
    /// Runs the change-locale reaction of every registered panel, all at once.
    engine::Task<> NotifyLocaleChanged(std::string locale);

    engine::Task<> SetPanelVisible(std::string name, bool visible, engine::CancellationToken token) override;
    /// Asks through the registered variable-input panel; fails without one.
    engine::Task<std::string> AskText(std::string summary, std::string initial,
                                      engine::CancellationToken token) override;

    engine::GameObject* Container() const { return container.Get(); }
    engine::GameObject* ModalContainer() const { return modalContainer.Get(); }

private:
    novel::CustomPanel* getUI(std::type_index type, const std::function<bool(novel::CustomPanel*)>& matches);
    bool hasUI(std::type_index type, const std::function<bool(const novel::CustomPanel*)>& matches) const;
    [[noreturn]] static void throwNoResourcePath(const std::type_info& type);
    const ManagedUI* find(const novel::CustomPanel& panel) const;
    void registerPanel(ManagedUI record);
    void forget(novel::CustomPanel& panel);
    /// Lets go of the loaded font, its marks back where its faces draw them.
    void releaseFont();
    /// Shows the panel's template texts in the selected locale.
    void localizeTexts(engine::GameObject& root);

    engine::Task<engine::GameObject*> build(std::string path, engine::GameObject& parent);

    Instantiator instantiate;
    std::unique_ptr<novel::IResourceProvider> builtAssets;
    novel::IResourceProvider* templates;
    std::string defaultFontName;
    QKCameraManager* camera;
    QKInputManager* input;
    static std::map<std::type_index, std::string>& declaredResourcePaths();

    std::vector<ManagedUI> managedUIs;
    std::vector<ManagedUI> sceneUIs;
    std::vector<ManagedUI> premadeUIs;
    std::map<std::type_index, novel::CustomPanel*> cachedGetUIResults;
    std::vector<novel::CustomPanel*> modalUIs;
    engine::Handle<engine::GameObject> container;
    engine::Handle<engine::GameObject> modalContainer;
    engine::Handle<engine::CanvasGroup> containerGroup;
    std::string fontName;
    int fontSize = -1;
    std::string loadedFontName;
    std::optional<LoadedFont> fontAsset;
    novel::LocalizationService* l10n = nullptr;
    int localeTask = 0;
    int fontLocaleTask = 0;
    engine::Subscription sceneTexts;
};

void to_json(nlohmann::ordered_json& json, const QKUIManager::Settings& settings);
void from_json(const nlohmann::ordered_json& json, QKUIManager::Settings& settings);
