#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/RectTransform.h"

#include <memory>
#include <string>
#include <vector>

class GlobalData;

/// The workshop editor's save, as the status bar of its scene reaches it.
class IUgcStoryEditor {
public:
    virtual ~IUgcStoryEditor() = default;
    /// Writes the puzzle being edited, as the editor shows it; true only when it was written.
    virtual engine::Task<bool> SaveCurrentUgcStory(bool showNotice) = 0;

    /// The editor open now, if any; it registers itself while its scene lives.
    static IUgcStoryEditor* Current();
    static void Use(IUgcStoryEditor* editor);
};

/// The status bar of the puzzle and of the workshop's editor: stamina with its top-up, mute, help, and in the
/// editor the save button. It slides down into view whenever it is switched on.
class CommonStatusCommand : public engine::Component {
public:
    float duration = 0.5f;
    engine::Handle<engine::Button> option;
    engine::Handle<engine::Button> help;
    engine::Handle<engine::Button> goodNote;
    engine::Handle<engine::Button> mute;
    engine::Handle<engine::Button> stopDebug;
    engine::Handle<engine::Button> hide;
    engine::Handle<engine::Label> staText;
    engine::Handle<engine::GameObject> AddStaIconObj;
    engine::Handle<engine::Button> AddStaBtn;
    engine::Handle<engine::Button> saveBtn;

    CommonStatusCommand() = default;
    // Its bindings belong to this one object.
    CommonStatusCommand(const CommonStatusCommand&) = delete;
    CommonStatusCommand& operator=(const CommonStatusCommand&) = delete;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The help popup of this scene, loaded on first use.
    void OnHelpBtnClicked();
    /// Fades every music track to silence.
    void OnMuteBtnClicked();
    void onAddPieceBtnClicked();
    /// Saves the puzzle in the editor; the notice shows only once it was written.
    void OnSaveBtnClicked();
    /// Asks, then ends a workshop test play and returns to the editor.
    void OnStopDebugBtnClicked();
    /// The reasoning note of the puzzle on screen.
    void OnGoodNoteBtnClicked();
    /// The options panel.
    void OnOptionBtnClicked();

    bool IsUgc() const { return isUgc; }

private:
    engine::Task<> save();
    /// Shows the panel `name`, loading it on first use.
    engine::Task<> showPanel(std::string name);
    engine::Task<> stopDebugAsync();
    void showStamina(int value);
    void stopListening();

    engine::Handle<engine::RectTransform> statusTransform;
    /// Where the bar rests; it slides in from one bar height above.
    float restY = 0;
    bool isUgc = false;
    std::weak_ptr<GlobalData> listened;
    std::vector<engine::Subscription> bindings;
};

/// The name of the help popup of the puzzle, or of the workshop's editor.
std::string HelpDialogName(bool editor);
