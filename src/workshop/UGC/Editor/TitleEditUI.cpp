/*
 * Moves a puzzle's title, narrator and difficulty between its stored row and the popup's widgets.
 * Awake binds the widgets and listeners, Setup copies the row into them, and OnYesClicked copies
 * them back and has the scene's editor write the puzzle. Setup must run before a confirmation
 * counts, because it supplies the shared puzzle info. The editor is looked up afresh at each use,
 * and the steps that need it are skipped when the current scene has another controller.
 */
#include "workshop/UGC/Editor/TitleEditUI.h"

#include "state/GlobalBehavior.h"
#include "state/Ugc/PersistentUgcInfo.h"
#include "story/ui/QKUIManager.h"
#include "workshop/UGC/Editor/ZuroUgcEditorPictures.h"
#include "workshop/UGC/Editor/ZuroUgcEditorRules.h"
#include "workshop/UGC/Editor/ZuroUgcSceneController.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

#include <stdexcept>

VRELLIN_COMPONENT(TitleEditUI) {
    VRELLIN_INHERIT(PopupCommonBase);
}

namespace {

constexpr std::string_view Content = "PopupWindow/Content/TitleEditRoot/Content/";

// Null when there is no global root or when the current scene controller is of another type;
// callers must test the result.
ZuroUgcSceneController* Editor() {
    auto* root = GlobalBehavior::Instance();
    return root ? dynamic_cast<ZuroUgcSceneController*>(root->CurrentSceneController) : nullptr;
}

} // namespace

void TitleEditUI::Awake() {
    PopupCommonBase::Awake();
    // For elements the dialog can't work without: a missing one throws with its full path. The
    // picture previews below use a plain Find instead, so they may be absent and are tested before
    // use.
    const auto at = [this](std::string_view tail) -> engine::GameObject& {
        engine::GameObject* found = GetGameObject().Find(std::string(Content) + std::string(tail));
        if (!found)
            throw std::runtime_error("TitleEditUI: no element '" + std::string(Content) + std::string(tail) + "'");
        return *found;
    };
    titleInput = at("TitleField/InputField").GetComponent<engine::InputField>();
    yellowToggle = at("Voice/PopupToggleGroup/Day").GetComponent<engine::Toggle>();
    blueToggle = at("Voice/PopupToggleGroup/Night").GetComponent<engine::Toggle>();
    // Position in this list encodes the difficulty, so the toggles must stay in child order.
    difficultyToggles.clear();
    for (engine::GameObject* child : at("Diffcult/PopupToggleGroup").Children())
        if (auto* toggle = child->GetComponent<engine::Toggle>())
            difficultyToggles.emplace_back(toggle);
    if (engine::GameObject* browse = GetGameObject().Find(std::string(Content) + "ImageField/BgField/Frame/Browse"))
        bgPreview = browse->GetComponent<engine::Image>();
    if (engine::GameObject* browse =
            GetGameObject().Find(std::string(Content) + "ImageField/PreviewField/Frame/Browse"))
        previewPreview = browse->GetComponent<engine::Image>();
    if (!titleInput || !yellowToggle || !blueToggle)
        throw std::runtime_error("TitleEditUI: the title input or a narrator toggle lacks its widget");
    // The listeners dereference these handles, so the null check has to come first.
    listeners.push_back(
        yellowToggle->onValueChanged.Listen([this](bool on) { OnVoiceToggleChanged(*yellowToggle, on); }, this));
    listeners.push_back(
        blueToggle->onValueChanged.Listen([this](bool on) { OnVoiceToggleChanged(*blueToggle, on); }, this));
    // The dialog offers title, narrator and difficulty; pictures and sharing are chosen elsewhere.
    for (std::string_view hidden : {"ImageField", "Allow"})
        if (engine::GameObject* field = GetGameObject().Find(std::string(Content) + std::string(hidden)))
            field->SetActive(false);
}

void TitleEditUI::Setup(std::shared_ptr<PersistentUgcInfo> shown) {
    info = std::move(shown);
    // `info` is already replaced at this point, while the row is read only after the editor's
    // update.
    if (auto* editor = Editor())
        editor->UpdateTitleInfo(false);
    const StorysConfigDB& row = *info->storyFlowData;
    titleInput->SetTextWithoutNotify(row.title.value_or(""));
    // Set without notifying, so filling the dialog doesn't run OnVoiceToggleChanged and swap the
    // previews.
    yellowToggle->SetIsOnWithoutNotify(row.narrator == StoryNarrator::Day);
    blueToggle->SetIsOnWithoutNotify(row.narrator == StoryNarrator::Night);
    // Difficulties count from 1 and toggles from 0: a stored 3 turns on the toggle at index 2 and
    // turns the others off.
    for (std::size_t i = 0; i < difficultyToggles.size(); ++i)
        if (difficultyToggles[i])
            difficultyToggles[i]->SetIsOn(static_cast<int>(i) + 1 == row.difficult);
}

void TitleEditUI::OnVoiceToggleChanged(engine::Toggle& toggle, bool on) {
    auto* editor = Editor();
    // A change of narrator can report one toggle going off and the other going on; acting on the
    // second alone swaps the previews once.
    if (!on || !editor)
        return;
    const bool day = &toggle == yellowToggle.Get();
    // Only a default picture follows the narrator; a picture the editor doesn't count as default
    // is kept.
    if (bgPreview && editor->IsDefaultSprite(bgPreview->sprite.name))
        ZuroUgcEditor::ShowNamed(*bgPreview, day ? editor->yellowBgPreviewSpr : editor->blueBgPreviewSpr);
    if (previewPreview && editor->IsDefaultSprite(previewPreview->sprite.name))
        ZuroUgcEditor::ShowNamed(*previewPreview, day ? editor->yellowCoverPreviewSpr : editor->blueCoverPreviewSpr);
}

void TitleEditUI::OnYesClicked() {
    // Ignores a confirmation before Setup or while the dialog is not visible, so the row isn't
    // written then.
    if (!info || !IsVisible())
        return;
    PopupCommonBase::OnYesClicked();
    StorysConfigDB& row = *info->storyFlowData;
    row.title = titleInput->Text();
    // Night is the fallback: with neither narrator toggle on, the row gets Night.
    row.narrator = yellowToggle->IsOn() ? StoryNarrator::Day : StoryNarrator::Night;
    std::vector<bool> on;
    // A lost toggle counts as off instead of being skipped, so the positions DifficultyFromToggles
    // receives still match the list.
    for (const auto& toggle : difficultyToggles)
        on.push_back(toggle && toggle->IsOn());
    row.difficult = ZuroUgcEditor::DifficultyFromToggles(on);
    // The row must be complete before this, as the editor refreshes and writes from here. Without
    // an editor the changes stay in the shared info and WritePuzzle is not called.
    if (auto* editor = Editor()) {
        editor->UpdateTitleInfo(false);
        editor->WritePuzzle();
    }
}

// Runs at static initialisation to register the path; the value itself carries nothing.
static const bool titleDialogDeclared = QKUIManager::DeclareResourcePath<TitleEditUI>("ZuroUgc/TitleEditUI");
