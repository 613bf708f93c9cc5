/*
 * Fills a popup from one stored question and writes the edits back into the shared puzzle data.
 * Awake finds the inputs; ShowDialog must come before a confirmation, since it sets the puzzle and
 * the index that OnYesClicked writes to. Edits stay in the widgets until OnYesClicked has checked
 * them, and `result` tells the caller how the dialog ended.
 */
#include "workshop/UGC/Editor/QuestionSettingDialog.h"

#include "puzzle/ZuroLocale.h"
#include "state/UIStrings.h"
#include "state/Ugc/PersistentUgcInfo.h"
#include "story/ui/QKUIManager.h"
#include "ui/DialogUtils.h"
#include "workshop/UGC/Editor/ZuroUgcEditorRules.h"

#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"

#include <stdexcept>

VRELLIN_COMPONENT(QuestionSettingDialog) {
    VRELLIN_INHERIT(PopupCommonUI);
}

void QuestionSettingDialog::Awake() {
    PopupCommonUI::Awake();
    engine::GameObject* question = GetGameObject().Find("PopupWindow/Content/Questions/PopupInputItem/InputField");
    engine::GameObject* options = GetGameObject().Find("PopupWindow/Content/Questions/QuestionItems");
    // Throwing here lets the later methods use questionInput without a null check.
    if (!question || !options || !question->GetComponent<engine::InputField>())
        throw std::runtime_error("QuestionSettingDialog: no question input under 'PopupWindow/Content/Questions'");
    questionInput = question->GetComponent<engine::InputField>();
    // Child order becomes option order, which matters because the first option is the right
    // answer. A child without an input field takes no index.
    for (engine::GameObject* child : options->Children())
        if (auto* field = child->GetComponentInChildren<engine::InputField>(true))
            optionInputs.emplace_back(field);
}

engine::Task<> QuestionSettingDialog::ShowDialog(std::shared_ptr<PersistentUgcInfo> shown, int ind) {
    info = std::move(shown);
    index = ind;
    result = InteractResultType::Unknown;
    // `at` throws for an index past the end, and for a negative one too, since the cast turns it
    // into a huge value. The reference is read only before the co_await.
    const StoryQuestion& question = info->storyFlowData->questions.at(static_cast<std::size_t>(ind));
    const std::vector<std::string> answers = question.answers.value_or(std::vector<std::string>{});
    const int limit = IsCJKLocale() ? 20 : 80;
    questionInput->SetTextWithoutNotify(question.question.value_or(""));
    // With four inputs and two stored answers, inputs 0 and 1 get the answers and inputs 2 and 3
    // are emptied, which clears text from an earlier showing.
    for (std::size_t i = 0; i < optionInputs.size(); ++i) {
        engine::InputField& field = *optionInputs[i];
        // The limit governs typing; a stored answer is shown whole.
        field.characterLimit = 0;
        field.SetTextWithoutNotify(i < answers.size() ? answers[i] : "");
        field.characterLimit = limit;
    }
    co_await ChangeVisibility(true);
}

std::vector<std::string> QuestionSettingDialog::optionTexts() const {
    std::vector<std::string> texts;
    // An emptied handle still adds "", so later options keep their positions.
    for (const auto& field : optionInputs)
        texts.push_back(field ? field->Text() : "");
    return texts;
}

void QuestionSettingDialog::OnYesClicked() {
    if (!info)
        return;
    const std::vector<std::string> options = optionTexts();
    // Refused input returns before the base handler runs, leaving the stored question and `result`
    // as they were.
    if (!ZuroUgcEditor::IsQuestionInputValid(questionInput->Text(), options)) {
        Utils::ShowNotifyUI(UIStrings::请填写问题与选项, UIStrings::请注意).Forget();
        return;
    }
    StoryQuestion& stored = info->storyFlowData->questions.at(static_cast<std::size_t>(index));
    // The write and the Yes result come before the base handler, so whatever that handler reaches
    // already sees both.
    if (!ZuroUgcEditor::IsQuestionUnchanged(stored, questionInput->Text(), options)) {
        stored = ZuroUgcEditor::QuestionFromInputs(questionInput->Text(), options);
        result = InteractResultType::Yes;
    }
    PopupCommonUI::OnYesClicked();
}

void QuestionSettingDialog::OnNoClicked() {
    result = InteractResultType::No;
    PopupCommonUI::OnNoClicked();
}

// The constant exists for its initialiser, which registers the dialog's resource path during
// static initialisation.
static const bool questionDialogDeclared =
    QKUIManager::DeclareResourcePath<QuestionSettingDialog>("ZuroUgc/QuestionSettingDialog");
