#pragma once

#include "state/SceneLoadMode.h"
#include "ui/PopupCommonBase.h"

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"

#include <optional>
#include <string>

/// The workshop editor as the option menu sees it: it can save the story being edited.
class IUgcEditorController {
public:
    virtual ~IUgcEditorController() = default;
    /// Writes the puzzle being edited; false when it could not be written, which the editor has told the player.
    virtual bool SaveCurrentUgcStory(bool showSavedNotice) = 0;
};

/// The workshop's profile editor as the option menu sees it: it fills its fields from the saved profile.
class IProfileEditor {
public:
    virtual ~IProfileEditor() = default;
    virtual void Setup() = 0;
};

/// The option menu: settings, feedback and the ways out of the scene it is opened in. Its title, tapped five
/// times, reveals the code entry.
class OptionDialogBehavior : public PopupCommonBase {
public:
    static constexpr int GiftButtonRevealTapTarget = 5;

    engine::Handle<engine::Button> giftTitleRevealButton;
    engine::Handle<engine::Button> buyBtn;
    engine::Handle<engine::Button> codeBtn;
    engine::Handle<engine::Button> settingBtn;
    engine::Handle<engine::Button> privacyBtn;
    engine::Handle<engine::Button> issueFeedbackBtn;
    engine::Handle<engine::Button> breakBtn;
    engine::Handle<engine::Button> profileBtn;
    engine::Handle<engine::Button> returnUgcBtn;
    engine::Handle<engine::Button> titleBtn;
    engine::Handle<engine::Button> venueResetBtn;
    engine::Handle<engine::Button> quitBtn;

    /// Which exits a scene offers.
    struct SceneButtons {
        bool breakTest = false;
        bool returnUgc = false;
        bool title = false;
        bool profile = false;
        friend bool operator==(const SceneButtons&, const SceneButtons&) = default;
    };
    static SceneButtons ButtonsFor(const std::string& sceneName, SceneLoadMode mode);
    /// The way back to the title from the puzzle scene: a workshop puzzle returns to the workshop's side.
    static SceneLoadMode TitleReturnMode(SceneLoadMode mode);

    bool ShouldShowGiftButton() const;
    void RefreshGiftButtonVisibility();
    void OnGiftTitleRevealClicked();
    int GiftButtonRevealTapCount() const { return giftButtonRevealTapCount; }

    void OnBuyBtnClicked();
    engine::Task<> OnSettingBtnClicked();
    engine::Task<> OnIssueFeedbackBtnClicked();
    engine::Task<> OnProfileBtnClicked();
    engine::Task<> OnCodeBtnClicked();
    engine::Task<> OnReturnUgcZuroBtnClicked();
    engine::Task<> OnReturnUgcBtnClicked();
    engine::Task<> ReturnTitleConfirm();
    engine::Task<> OnQuitBtnClicked();

    void Awake() override;

protected:
    void HandleVisibilityChanged(bool visible) override;

private:
    void returnToScene(const std::string& sceneName, SceneLoadMode mode, bool isUgc,
                       std::optional<std::string> loadArg);
    SceneLoadMode activeUgcSceneMode() const;

    std::string currentSceneName;
    SceneLoadMode sceneLoadMode = SceneLoadMode::None;
    int giftButtonRevealTapCount = 0;
    bool bound = false;
};
