/*
 * Holds the root behaviour that steers scene changes, story scripts and the return to the
 * foreground. A scene change runs as one coroutine: cover the screen, leave the old controller,
 * load, prepare the new controller, then uncover; if it fails, changeScene falls back to the
 * title. Public entry points start such coroutines and return at once, so their callers do not see
 * the outcome. Hooks such as loadingUI, stopMusic and scriptPlayer are checked before use, so the
 * flow also runs where they are not attached.
 */
#include "state/GlobalBehavior.h"

#include "core/Broadcaster.h"
#include "core/EventBus/EventBus.h"
#include "core/EventBus/Events/GameEvents.h"
#include "core/Extensions/RoutineExtension.h"
#include "core/StringExtension.h"
#include "engine/Errors.h"
#include "engine/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/EventSystem.h"
#include "state/GlobalData.h"
#include "state/PlatformTimeManager.h"
#include "state/StateUtils.h"
#include "state/TmpData.h"
#include "state/UIStrings.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>

using engine::Log;

namespace {

std::string trim(std::string_view text) {
    return std::string(StringExtension::TrimUnicode(text));
}

// Set in Awake and cleared by the destructor, so Instance() is null before the root wakes and
// after it is gone.
GlobalBehavior* instance = nullptr;

const char* modeName(SceneLoadMode mode) {
    switch (mode) {
    case SceneLoadMode::None: return "None";
    case SceneLoadMode::PressStart: return "PressStart";
    case SceneLoadMode::ReturnFromZuro: return "ReturnFromZuro";
    case SceneLoadMode::ReturnFromUgc: return "ReturnFromUgc";
    case SceneLoadMode::SwitchDayNight: return "SwitchDayNight";
    case SceneLoadMode::UgcTest: return "UgcTest";
    case SceneLoadMode::Ugc: return "Ugc";
    case SceneLoadMode::MobileUgc: return "MobileUgc";
    }
    return "None";
}

// Accepts the text only if all of it is a number: "2.5" gives 2.5, while "2.5s", an empty text and
// a missing one give nullopt, which lets callers fall back with value_or.
std::optional<float> number(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    float value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc{} || end != text->data() + text->size())
        return std::nullopt;
    return value;
}

/// HTML notation: "#RRGGBB", "#RRGGBBAA" or a colour name; opaque black for anything else.
engine::Color color(const std::optional<std::string>& text) {
    static const std::map<std::string, engine::Color> names{
        {"black", engine::Color::Black()}, {"white", engine::Color::White()},
        {"clear", engine::Color::Clear()}, {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},           {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},         {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}};
    if (!text)
        return engine::Color::Black();
    if (text->starts_with('#'))
        return engine::Color::FromHex(*text).value_or(engine::Color::Black());
    // The table's keys are lower case, so "Red" and "RED" both find "red". The unsigned char
    // matters, as tolower is undefined for negative values.
    std::string lower = *text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto found = names.find(lower);
    return found == names.end() ? engine::Color::Black() : found->second;
}

constexpr float DefaultFade = 0.6f;

} // namespace

// Installs working defaults for two hooks, which can be replaced later, for example to run without
// real scenes or music.
GlobalBehavior::GlobalBehavior() {
    stopMusic = [this](float fade) { StopBgm(fade); };
    sceneLoader = [](std::string asset, std::function<void(float)> progress) {
        // The scene manager takes the name without its folder.
        constexpr std::string_view folder = "Scenes/";
        // runChange asks for "Scenes/Title" and this turns it into "Title"; a name without the
        // folder passes unchanged.
        std::string name = asset.starts_with(folder) ? asset.substr(folder.size()) : asset;
        return engine::SceneManager::Instance().LoadScene(std::move(name), std::move(progress));
    };
}

GlobalBehavior::~GlobalBehavior() {
    // A newer root may already have taken the place, and the old one's end must not clear it.
    if (instance == this)
        instance = nullptr;
}

GlobalBehavior* GlobalBehavior::Instance() {
    return instance;
}

void GlobalBehavior::Awake() {
    instance = this;
    RoutineExtensions::SetRootBehaviour(*this);
    // Starts the interstitial clock at launch, so time since the last ad is counted from here and
    // not from zero.
    TmpData::Instance().LastInterstitialAdTime = static_cast<float>(engine::Time::RealNow().count());
}

void GlobalBehavior::LoadSceneAndRunScenario(std::string sceneName, SceneLoadMode loadMode, std::string loadArg) {
    changeScene(std::move(sceneName), loadMode, std::move(loadArg)).Forget();
}

// Tries the requested scene, then the title, and shows an error only when no way is left.
// Cancellation is passed on and not treated as a failure, so it never leads to the title.
engine::Task<> GlobalBehavior::changeScene(std::string sceneName, SceneLoadMode loadMode, std::string loadArg) {
    // Kept outside the try because co_await is not allowed inside a catch block; the fallback has
    // to run after the handler has ended.
    std::string failure;
    try {
        co_await runChange(sceneName, loadMode, loadArg);
        co_return;
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Log::Error("[SceneLoad] 场景切换失败 {}: {}", sceneName, failure);
    // A failed title is not tried a second time, as the same load would most likely fail again; it
    // goes straight to the error.
    if (sceneName != "Title") {
        try {
            co_await runChange("Title", SceneLoadMode::PressStart, "loading:2.5;no_fadein");
            co_return;
        } catch (const engine::Cancelled&) {
            throw;
        } catch (const std::exception& error) {
            failure = error.what();
            Log::Error("[SceneLoad] 场景切换失败 Title: {}", failure);
        }
    }
    // Nothing to go back to: the player must at least see what happened.
    if (loadingUI)
        loadingUI->Uncover();
    if (showError)
        showError(UIStrings::场景加载失败, failure);
}

// The steps depend on their order: the screen is covered before the old scene goes, and Prepare
// and Ready finish before it is uncovered. An exception here leaves the later steps undone and is
// handled by changeScene.
engine::Task<> GlobalBehavior::runChange(std::string sceneName, SceneLoadMode loadMode, std::string loadArg) {
    // Read before SceneName is overwritten, since SceneChangingEvent needs both the old and the
    // new name.
    const std::string leaving = SceneName;
    SceneName = sceneName;
    SceneMode = loadMode;
    LoadArg = CmdOptParser(loadArg);
    Log::Info("LoadScene:{} Senario:{} LoadArg:{}", sceneName, modeName(loadMode), loadArg);
    Log::Info("Parsed LoadArg: {}", LoadArg.ToString());
    if (!LoadArg.TryGetOpt("keep_bgm") && stopMusic)
        stopMusic(2);

    // A missing or malformed duration gives the default of 0.6 seconds; no_fadeout skips the fade
    // altogether.
    const float fadeOut = number(LoadArg.TryGetCmdWithArg("fadeout_dur")).value_or(DefaultFade);
    if (!LoadArg.TryGetOpt("no_fadeout"))
        co_await FadeOut(fadeOut, color(LoadArg.TryGetCmdWithArg("fadeout_color")));
    const auto loading = LoadArg.TryGetCmdWithArg("loading");
    // "loading:2.5" shows the animation and asks for at least 2.5 seconds of loading; without an
    // argument there is neither animation nor minimum.
    const bool showLoading = loading && !loading->empty();
    const float minimum = showLoading ? number(loading).value_or(0) : 0;
    if (showLoading && loadingUI)
        loadingUI->ShowLoadingAnimation();
    // Raised before Exit, so listeners can still reach the old controller.
    EventBus::Global().Raise(SceneChangingEvent(leaving, sceneName));
    if (CurrentSceneController)
        CurrentSceneController->Exit();
    // The old controller belongs to the scene about to be unloaded, so the pointer must not
    // survive into the load.
    CurrentSceneController = nullptr;

    const auto loadStart = engine::Time::RealNow();
    Log::Info("[SceneLoad] processLoadScene 开始: {}", sceneName);
    co_await sceneLoader("Scenes/" + sceneName, [this](float progress) {
        if (loadingUI)
            loadingUI->UpdateProgress(progress);
    });
    // One more frame passes before the new scene is searched for its controller; it counts toward
    // loadTime.
    co_await engine::NextFrame();
    const double loadTime = (engine::Time::RealNow() - loadStart).count();
    Log::Info("[SceneLoad] processLoadScene 完成，耗时 {:.2f}s", loadTime);

    UpdateSceneController();
    if (CurrentSceneController) {
        Log::Info("[SceneLoad] Prepare 开始: {}", typeid(*CurrentSceneController).name());
        // Awaited while the screen is still covered, so the player does not see a half-built
        // scene.
        co_await CurrentSceneController->Prepare();
        Log::Info("[SceneLoad] Prepare 完成");
    }
    if (showLoading && minimum > 0) {
        // The time spent preparing does not count toward the minimum.
        if (const double rest = minimum - loadTime; rest > 0)
            co_await engine::Delay(std::chrono::duration<double>(rest));
        if (loadingUI)
            loadingUI->HideLoadingAnimation();
    }
    Log::Info("[SceneLoad] Ready 开始");
    if (CurrentSceneController)
        CurrentSceneController->Ready();
    // Goes out after Ready and before the fade-in, so listeners can act while the screen is still
    // covered.
    EventBus::Global().Raise(SceneChangedEvent(sceneName));

    const float fadeIn = number(LoadArg.TryGetCmdWithArg("fadein_dur")).value_or(DefaultFade);
    if (!LoadArg.TryGetOpt("no_fadein"))
        co_await FadeIn(fadeIn, color(LoadArg.TryGetCmdWithArg("fadein_color")));
    Log::Info("[SceneLoad] 场景切换全部完成: {}", sceneName);
}

void GlobalBehavior::QuickBootCurrentScene(SceneLoadMode loadMode, std::string loadArg) {
    quickBoot(loadMode, std::move(loadArg)).Forget();
}

// Brings up the scene that is already open: no load, no fades, and no scene events, only the
// bookkeeping and the controller's Prepare and Ready. A controller already set is kept.
engine::Task<> GlobalBehavior::quickBoot(SceneLoadMode loadMode, std::string loadArg) {
    SceneName = engine::SceneManager::Instance().ActiveScene().Name();
    SceneMode = loadMode;
    LoadArg = CmdOptParser(loadArg);
    if (!CurrentSceneController)
        UpdateSceneController();
    if (CurrentSceneController) {
        co_await CurrentSceneController->Prepare();
        CurrentSceneController->Ready();
    }
}

// Looks by object name first and by tag second. The result is null when neither finds an object or
// the object has no ISceneController.
void GlobalBehavior::UpdateSceneController() {
    auto& scenes = engine::SceneManager::Instance();
    engine::GameObject* holder = scenes.Find("SceneController");
    if (!holder)
        holder = scenes.FindWithTag("SceneController");
    CurrentSceneController = holder ? holder->GetComponent<ISceneController>() : nullptr;
}

void GlobalBehavior::logNotController(const std::type_info& type) {
    Log::Error("CurrentSceneController is not {}", Utils::TypeName(type));
}

// Splits at commas and then at the first colon: "a:1, b, c:x:y" gives a = "1", default = "b", c =
// "x:y". A repeated key keeps its last value, and so do several pieces without a colon, which
// share "default". Pieces with an empty key, like ":x", are dropped.
OrderedMap<std::string, std::string> GlobalBehavior::ParseLoadArg(const std::string& loadArg) {
    OrderedMap<std::string, std::string> parsed;
    std::size_t start = 0;
    while (start <= loadArg.size()) {
        // find returns npos after the last comma; clamping it to the size makes the rest the last
        // piece, and start then passes the end and stops the loop.
        const std::size_t comma = std::min(loadArg.find(',', start), loadArg.size());
        const std::string piece = trim(std::string_view(loadArg).substr(start, comma - start));
        start = comma + 1;
        if (piece.empty())
            continue;
        const auto colon = piece.find(':');
        if (colon == std::string::npos) {
            parsed.insert_or_assign("default", piece);
            continue;
        }
        const std::string key = trim(std::string_view(piece).substr(0, colon));
        if (!key.empty())
            parsed.insert_or_assign(key, trim(std::string_view(piece).substr(colon + 1)));
    }
    return parsed;
}

engine::Task<> GlobalBehavior::FadeOut(float duration, std::optional<engine::Color> color) {
    if (loadingUI)
        co_await loadingUI->FadeOut(duration, color.value_or(engine::Color::Black()));
}

// The block is held under a fixed name, so unblocking here lifts only this one and not blocks set
// under other names.
void GlobalBehavior::IgnoreInput(bool enable) {
    auto& events = engine::EventSystem::Instance();
    if (enable)
        events.Block("IgnoreInput");
    else
        events.Unblock("IgnoreInput");
}

engine::Task<> GlobalBehavior::FadeIn(float duration, std::optional<engine::Color> color) {
    if (loadingUI)
        co_await loadingUI->FadeIn(duration, color.value_or(engine::Color::Black()));
}

// Plays a story script and returns when the script has signalled its end. Failures, including a
// missing script player, are logged and not thrown, so Ended is still broadcast and the caller
// goes on as after a normal end.
engine::Task<> GlobalBehavior::PlayScript(std::string scriptName, std::string label) {
    Log::Info("PlayScript: {} {}", scriptName, label);
    if (enableStoryInput)
        enableStoryInput();
    Broadcaster::Broadcast(this, EMessageChanel::StoryScript, EMessageType::Staring);
    try {
        if (!scriptPlayer)
            throw std::logic_error("no script player");
        scriptPlayer->Stop();
        // Cleared after the old script is stopped and before the new one plays: a signal left at
        // true would end the wait below at once.
        TmpData::Instance().ScriptEndSignal = false;
        TmpData::Instance().ScriptReturn.reset();
        showContinueInput(true);
        // The last story's words must not flash up before the new script prints.
        scriptPlayer->Printer().Clear();
        SetEnableSkip(true);
        co_await scriptPlayer->PreloadAndPlay(scriptName, label.empty() ? std::nullopt : std::optional(label));
        // PreloadAndPlay returning is not taken as the end of the story; only ScriptEndSignal is.
        co_await engine::WaitUntil([] { return TmpData::Instance().ScriptEndSignal; });
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        Log::Error("PlayScript {} failed: {}", scriptName, error.what());
    }
    // Left up, the catcher would keep the scene's own taps from it.
    showContinueInput(false);
    if (scriptPlayer)
        scriptPlayer->SetSkipActive(false);
    Broadcaster::Broadcast(this, EMessageChanel::StoryScript, EMessageType::Ended);
}

void GlobalBehavior::StopScript() {
    if (scriptPlayer)
        scriptPlayer->Stop();
    showContinueInput(false);
}

void GlobalBehavior::showContinueInput(bool visible) {
    // The hook fetches the panel on each call, so a panel that does not exist at the moment is
    // simply skipped.
    if (auto* panel = continueInputPanel ? continueInputPanel() : nullptr)
        visible ? panel->Show() : panel->Hide();
}

void GlobalBehavior::TrySyncTimeInBackground() {
    // Boot, regained focus and the end of a pause can ask in quick succession; one running sync
    // serves them all.
    if (isBackgroundSyncRunning)
        return;
    backgroundSync().Forget();
}

engine::Task<> GlobalBehavior::backgroundSync() {
    isBackgroundSyncRunning = true;
    // Resets the flag on each way out, including the early return and an exception; a flag left at
    // true would block later syncs for good.
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{isBackgroundSyncRunning};
    IPlatformGateway* gateway = IPlatformGateway::Current();
    PlatformTimeManager* clock = gateway ? gateway->GetTimeManager() : nullptr;
    if (!clock)
        co_return;
    const bool synced = co_await clock->TrySyncTrustedTimeIfValid();
    // Trusted time held from before is enough, even if this attempt failed. The record is fetched
    // after the wait, since it may have changed meanwhile.
    if (GlobalData* record = GlobalData::Instance(); record && (synced || clock->HasTrustedTime()))
        record->ApplyDailyRefreshIfNeeded();
}

void GlobalBehavior::Update() {
    if (GlobalData* record = GlobalData::Instance())
        record->GamePlayTime += engine::Time::Delta();
}

// Catches up after time away: the refresh first uses the time known now, and the background sync
// may repeat it with trusted time.
void GlobalBehavior::regained() {
    GlobalData* record = GlobalData::Instance();
    if (!record)
        return;
    if (record->liveStamMgr)
        record->liveStamMgr->ForceUpdate();
    record->ApplyDailyRefreshIfNeeded();
    TrySyncTimeInBackground();
}

void GlobalBehavior::OnApplicationFocus(bool focused) {
    if (focused)
        regained();
}

// Coming back can raise both this and the focus event. The second pass is harmless to the sync,
// which the running flag guards, and the refresh acts only if needed.
void GlobalBehavior::OnApplicationPause(bool paused) {
    if (!paused)
        regained();
}
