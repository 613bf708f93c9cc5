#pragma once

#include "core/CmdOptParser.h"
#include "core/OrderedMap.h"
#include "engine/scene/Component.h"
#include "novel/audio/AudioManager.h"
#include "novel/script/ScriptPlayer.h"
#include "novel/ui/CustomPanel.h"
#include "state/BootParameters.h"
#include "state/Dialogs.h"
#include "state/RewardAds.h"
#include "state/SceneFlow.h"
#include "state/SceneLoadMode.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

class PersistentUgcInfo;
enum class UgcSource;

/// The one persistent behaviour of the game, on the engine's persistent root: it keeps the current scene's name,
/// mode, load argument and controller, changes scenes, keeps the trusted clock fresh and counts play time.
class GlobalBehavior : public engine::Component {
public:
    GlobalBehavior();
    ~GlobalBehavior() override;

    static GlobalBehavior* Instance();
    /// Removes a root behaviour left from an earlier run.
    static void Purge();

    /// What the boot needs from the folders that come after this one.
    struct BootHooks {
        /// Starts the engine's services; called only when they are not running yet.
        std::function<engine::Task<>()> startEngine;
        /// Hands the new root behaviour, before its system start, what later folders provide: the overlay, the
        /// dialogs, the script player's companions.
        std::function<void(GlobalBehavior&)> attach;
    };
    /// The boot, once the first scene has loaded: reads the parameters of its object tagged "Booter", starts the
    /// engine when it is not running, puts the root behaviour on its persistent object, runs the system start and
    /// enters the first real scene without waiting for it. False, having done nothing, when the scene has no
    /// "Booter" or a root behaviour exists already.
    static engine::Task<bool> Boot(BootHooks hooks);
    /// Copies the boot object's debug flag and language into the run's temporary data; "NotSet" clears an earlier
    /// override.
    static void ApplyBootParameters(const BootParameters& parameters);

    /// Asks the application to quit; the engine ends the process afterwards.
    std::function<void()> quitApplication;
    /// Writes "main.zuro" through a temporary file that replaces it, so a failed write leaves the old file.
    /// Throws for a JSON text over `PersistentUgcData::MaxJsonBytes` (before the folder is touched) and for
    /// file errors.
    static void GamePersistentSave(const std::shared_ptr<PersistentUgcInfo>& info, UgcSource source);
    /// Clears the bound workshop item and saves the puzzle as one's own.
    static void GamePersistentResetSteamId(const std::shared_ptr<PersistentUgcInfo>& info);
    /// The puzzle of one item folder, or null (logged) when its file is missing or damaged.
    static std::shared_ptr<PersistentUgcInfo> GameUgcDataLoadSingle(const std::string& rootpath);
    /// The start-up scan of every source into the store's maps; one damaged folder costs no other puzzle.
    static void GameUgcDataLoad();

    /// The system start: a platform that failed to start or set up is reported and the application asked to quit
    /// (the remaining steps still run); then the puzzles load, the daily refresh applies and a background sync
    /// starts.
    engine::Task<> InitSystem();
    /// The input samplers "Skip" and "Rollback", when the input service has them.
    static void SetEnableSkip(bool enable);
    static void SetEnableRollback(bool enable);
    /// Text reveals at its written pace in Chinese, Japanese and Korean and twice as fast in other locales. Without a
    /// script player it warns and changes nothing.
    void ConfigureTextSpeed();

    std::string SceneName;
    SceneLoadMode SceneMode = SceneLoadMode::None;
    CmdOptParser LoadArg;
    ISceneController* CurrentSceneController = nullptr;
    IFadeOverlay* loadingUI = nullptr;
    bool isBackgroundSyncRunning = false;

    /// Loads a scene asset by its name ("Scenes/Title"); the engine's scene manager unless a test hands in another.
    std::function<engine::Task<>(std::string asset, std::function<void(float)> progress)> sceneLoader;
    /// Stops all music with a fade of the given seconds; `StopBgm` unless a test hands in another.
    std::function<void(float fade)> stopMusic;
    /// Shows the error dialog with a description and the error's text.
    std::function<void(std::string description, std::string error)> showError;

    /// Starts the change and returns at once. A change that fails goes to "Title" once; when "Title" fails too,
    /// the screen is uncovered and the error shown.
    void LoadSceneAndRunScenario(std::string sceneName, SceneLoadMode loadMode, std::string loadArg);
    /// Prepares the scene that is open, without loading, fading or events.
    void QuickBootCurrentScene(SceneLoadMode loadMode, std::string loadArg);
    void UpdateSceneController();
    /// The current scene controller when it is a `T`; otherwise null, with the error logged.
    template <class T>
    T* GetVaryfiedCurrentSceneController() const {
        if (auto* controller = dynamic_cast<T*>(CurrentSceneController))
            return controller;
        logNotController(typeid(T));
        return nullptr;
    }
    /// A simpler reading of a load argument: pieces split at ",", "key:value" or "default".
    static OrderedMap<std::string, std::string> ParseLoadArg(const std::string& loadArg);

    /// The engine's script player, taken at system start.
    novel::ScriptPlayer* scriptPlayer = nullptr;
    /// Readies the story's input (the action map "Novel") before a script plays.
    std::function<void()> enableStoryInput;
    /// The UI service's continue-input panel; null when it has none.
    std::function<novel::CustomPanel*()> continueInputPanel;
    /// Plays a story script from its start, or from `label`, until the script command "stop" raises
    /// `TmpData.ScriptEndSignal`; broadcasts `Staring` and `Ended` on `StoryScript` around it. The continue-input
    /// panel shows for the run, so that a tap on the scene moves the script on rather than reaching the scene.
    /// An error is logged, and the run still ends with the panel hidden, skip mode off and `Ended`, so that what
    /// waits on it comes back to life.
    engine::Task<> PlayScript(std::string scriptName, std::string label = "");
    /// Stops the player and hides the continue-input panel; a `PlayScript` waiting for the end signal keeps
    /// waiting.
    void StopScript();

    IGameDialogs* dialogs = nullptr;
    /// Mutes the music while an ad shows, and puts its volume back.
    std::function<void(bool muted)> muteMusic;
    /// The game's page on the platform's community site, offered when an ad fails.
    std::string communityPageUrl;

    /// Runs one rewarded ad from readiness to reward: "Done", "Cancel" or "Failed".
    engine::Task<std::string> ShowRewardAd(RewardAdPurpose purpose);
    /// The game shows no interstitial ads.
    engine::Task<bool> ShowInterstitialAd() { return engine::FromResult(false); }

    /// Restores the backup save after the player confirms (no question for an empty message) and reloads the title;
    /// true when it did. A failed restore shows the platform's message and changes nothing.
    engine::Task<bool> TryRestoreGlobalBackupAndEnterTitleAsync(std::string confirmMessage,
                                                                std::string confirmTitle = "",
                                                                std::string confirmYes = "",
                                                                std::string confirmNo = "");
    /// Syncs the trusted clock behind a waiting popup, and lets the player retry or go on without it.
    engine::Task<> SyncTime();

    /// One background sync at a time; a request while one runs is dropped.
    void TrySyncTimeInBackground();

    /// The engine's audio service, taken at system start unless a test hands one in.
    novel::AudioManager* AudioManager = nullptr;
    /// The catalogue name of a sound in `folder` ("Audio/SE/"); a name that already starts with "Audio/" stays.
    static std::string SoundAsset(std::string_view folder, const std::string& name);
    /// Plays the effect once at full volume over the others, from its start when it is playing already. `loop` and
    /// `channel` are kept for the callers and not used.
    void PlaySE(const std::string& fileName, bool loop = false, int channel = 0);
    void StopSE();
    /// Plays a voice (under "Audio/Voice/") without waiting; `loop` is not used.
    void PlayVoice(const std::string& file, bool loop = false);
    /// Seconds left of the voice that is playing; 0 when none is.
    float GetPlayingVoiceLength() const;
    /// Plays music (under "Audio/Music/") at full volume, fading in over `fadein` seconds; an empty name stops all
    /// music with that fade instead.
    void PlayBGM(const std::string& fileName, float fadein = 0, bool loop = true);
    void StopBgm(float time);
    /// Brings every music track to `volume` over `time` seconds; returns at once.
    engine::Task<> FadeBgm(float volume, float time);

    /// Lets no tap or key reach any widget while on. It holds a block of its own, so it neither lifts nor is lifted
    /// by the input gate's.
    static void IgnoreInput(bool enable);

    engine::Task<> FadeOut(float duration, std::optional<engine::Color> color = std::nullopt);
    engine::Task<> FadeIn(float duration, std::optional<engine::Color> color = std::nullopt);

    void Awake() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    static void logNotController(const std::type_info& type);
    engine::Task<> changeScene(std::string sceneName, SceneLoadMode loadMode, std::string loadArg);
    engine::Task<> runChange(std::string sceneName, SceneLoadMode loadMode, std::string loadArg);
    engine::Task<> quickBoot(SceneLoadMode loadMode, std::string loadArg);
    engine::Task<> backgroundSync();
    void showContinueInput(bool visible);
    engine::Task<> reportAdFailure(std::string text);
    engine::Task<> reportStartFailure(std::string message);
    void regained();
};
