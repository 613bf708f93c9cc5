/*
 * Fills the dropdowns of the settings screen and passes what the player picks to the script player
 * or the window. The screen-mode and resolution controls keep a table that turns an option's index
 * back into a value, so options and table have to be filled in the same order. They ignore a
 * choice until `allowApplySettings` is set, the last step of their setup. The two controls with
 * translated texts register a locale task when enabled and drop it when disabled.
 */
#include "story/ui/QKGameSettingsDropdowns.h"

#include "state/UIStrings.h"

#include "novel/services/ServiceContainer.h"

#include "engine/assets/Reflection.h"
#include "engine/host/GameLoop.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>

VRELLIN_COMPONENT(QKGameSettingsSkipModeDropdown) {
    VRELLIN_INHERIT(engine::Dropdown);
}

VRELLIN_COMPONENT(QKGameSettingScreenModeDropdown) {
    VRELLIN_INHERIT(engine::Dropdown);
}

VRELLIN_COMPONENT(QKGameSettingsResolutionDropdown) {
    VRELLIN_INHERIT(engine::Dropdown);
}

namespace {

// Null when no container is current or it lacks the service, so callers test the result.
template <typename Service>
Service* service() {
    auto* services = novel::ServiceContainer::Current();
    return services ? services->TryGet<Service>() : nullptr;
}

engine::Window* window() {
    auto* loop = engine::GameLoop::Current();
    return loop ? &loop->GetWindow() : nullptr;
}

// The control's parent is what gets hidden, with whatever else it holds; a control without a
// parent stays as it is.
void hideRow(engine::GameObject& control) {
    if (auto* row = control.Parent())
        row->SetActive(false);
}

} // namespace

// Stopping first keeps one task per control however often this is called. Nothing is refreshed at
// once, so the controls fill themselves in when enabled.
void LocaleFollowing::start(std::function<void()> refresh) {
    Stop();
    if ((localization = service<novel::LocalizationService>()))
        task = localization->AddChangeLocaleTask(1, [refresh = std::move(refresh)](const std::string&) {
            refresh();
            return engine::CompletedTask();
        });
}

void LocaleFollowing::Stop() {
    // The services may have ended before the panel that holds the control.
    if (localization && task && localization == service<novel::LocalizationService>())
        localization->RemoveChangeLocaleTask(task);
    // Clearing both makes a repeated call do nothing, as when the destructor runs after
    // `OnDisable`.
    localization = nullptr;
    task = 0;
}

void QKGameSettingsSkipModeDropdown::Awake() {
    Dropdown::Awake();
    player = service<novel::ScriptPlayer>();
    onValueChanged
        .Listen(
            [this](int index) {
                // The option's index is taken as the enum value, so the order in `RefreshOptions`
                // must match `SkipMode`.
                if (player)
                    player->Skip = static_cast<novel::SkipMode>(index);
            },
            this)
        .Keep();
}

void QKGameSettingsSkipModeDropdown::OnEnable() {
    Dropdown::OnEnable();
    RefreshOptions();
    following.Start(*this, &QKGameSettingsSkipModeDropdown::RefreshOptions);
}

void QKGameSettingsSkipModeDropdown::OnDisable() {
    following.Stop();
    Dropdown::OnDisable();
}

void QKGameSettingsSkipModeDropdown::RefreshOptions() {
    ClearOptions();
    AddOptions({UIStrings::跳过已读, UIStrings::跳过所有});
    // Setting the value silently keeps a refresh from being taken for a choice and written back to
    // the player. Without a player the first option shows.
    SetValueWithoutNotify(player ? static_cast<int>(player->Skip) : 0);
}

std::vector<std::pair<std::string, engine::FullScreenMode>> QKGameSettingScreenModeDropdown::OfferedModes() {
    // An exclusive full screen is offered on Windows only and a maximised window on macOS; this build runs on
    // neither.
    return {{UIStrings::无边框全屏, engine::FullScreenMode::FullScreenWindow},
            {UIStrings::窗口模式, engine::FullScreenMode::Windowed}};
}

void QKGameSettingScreenModeDropdown::Start() {
    Dropdown::Start();
    onValueChanged.Listen([this](int index) { apply(index); }, this).Keep();
    allowApplySettings = true;
}

void QKGameSettingScreenModeDropdown::OnEnable() {
    Dropdown::OnEnable();
    // Registered before `MapOptions`, since hiding the row there leads to `OnDisable`; the other
    // way round the task would be added after that `Stop` and stay while the control is hidden.
    following.Start(*this, &QKGameSettingScreenModeDropdown::MapOptions);
    // Hiding the row disables the control, which lets the locale go again.
    MapOptions();
}

void QKGameSettingScreenModeDropdown::OnDisable() {
    following.Stop();
    Dropdown::OnDisable();
}

void QKGameSettingScreenModeDropdown::MapOptions() {
    indexToMode.clear();
    ClearOptions();
    std::vector<std::string> texts;
    for (const auto& [text, mode] : OfferedModes()) {
        // The size before the push is the index the text will get: 0 for the borderless mode, 1
        // for the window.
        indexToMode[static_cast<int>(texts.size())] = mode;
        texts.push_back(text);
    }
    AddOptions(texts);
    hideRow(GetGameObject());
}

void QKGameSettingScreenModeDropdown::apply(int index) {
    auto* screen = window();
    auto mode = indexToMode.find(index);
    if (!allowApplySettings || !screen || mode == indexToMode.end())
        return;
    // Only the mode changes; the resolution in force is passed back in.
    engine::SetResolution(*screen, engine::CurrentResolution(*screen), mode->second);
}

int QKGameSettingsResolutionDropdown::GetCurrentResolutionIndex(const std::vector<engine::Resolution>& resolutions,
                                                                engine::Resolution current) {
    if (resolutions.empty())
        return 0;
    // With 1920 × 1080 at 60 Hz current, 1920 × 1080 at 59.94 Hz truncates to 59 and scores 1,
    // while 1280 × 720 at 60 Hz scores 360 + 640 = 1000.
    auto distance = [&](const engine::Resolution& r) {
        const auto hertz = [](double rate) { return static_cast<long>(std::trunc(rate)); };
        return std::labs(r.height - current.height) + std::labs(r.width - current.width) +
               std::labs(hertz(r.refreshRate) - hertz(current.refreshRate));
    };
    std::size_t best = 0;
    for (std::size_t i = 1; i < resolutions.size(); ++i)
        if (distance(resolutions[i]) <= distance(resolutions[best]))
            best = i;
    // The same resolution may stand in the list more than once; the first of them is the one shown.
    for (std::size_t i = 0; i < resolutions.size(); ++i)
        if (resolutions[i] == resolutions[best])
            return static_cast<int>(i);
    return 0;
}

void QKGameSettingsResolutionDropdown::Start() {
    Dropdown::Start();
    onValueChanged.Listen([this](int index) { apply(index); }, this).Keep();
    hideRow(GetGameObject());
    // Without a window `InitializeOptions` is not reached, so `apply` keeps returning early.
    if (auto* screen = window()) {
        std::vector<std::string> texts;
        auto modes = engine::Resolutions(*screen);
        for (const auto& mode : modes)
            texts.push_back(fmt::format("{} × {} @ {} Hz", mode.width, mode.height, mode.refreshRate));
        InitializeOptions(std::move(modes), texts);
    }
}

// `texts` must run parallel to `resolutions`, because `apply` looks the resolution up by the
// option's index.
void QKGameSettingsResolutionDropdown::InitializeOptions(std::vector<engine::Resolution> resolutions,
                                                         const std::vector<std::string>& texts) {
    filteredResolutions = std::move(resolutions);
    ClearOptions();
    AddOptions(texts);
    auto* screen = window();
    // Selected silently, so showing the current size is not itself a choice.
    SetValueWithoutNotify(screen ? GetCurrentResolutionIndex(filteredResolutions, engine::CurrentResolution(*screen))
                                 : 0);
    allowApplySettings = true;
}

void QKGameSettingsResolutionDropdown::apply(int index) {
    auto* screen = window();
    if (!allowApplySettings || !screen || index < 0 || index >= static_cast<int>(filteredResolutions.size()))
        return;
    // The index has passed the range check by now; the window keeps its present mode.
    engine::SetResolution(*screen, filteredResolutions[static_cast<std::size_t>(index)], engine::CurrentMode(*screen));
}
