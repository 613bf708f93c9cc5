/*
 * Edits one keyword of a puzzle, either a main keyword or one of its subkeywords. Awake finds the
 * widgets, Setup binds the dialog to an entry and fills them, and OnYesClicked writes the values
 * back. Setup needs the widgets, so Awake has to run first. Until Yes is pressed the edits live in
 * the widgets alone, so leaving with No has nothing to undo. The dialog holds plain pointers into
 * the keyword tree, so the entries must stay where they are while it is open.
 */
#include "workshop/UGC/Editor/KeywordSettingDialog.h"

#include "state/GlobalBehavior.h"
#include "state/SheetConfig/KeywordConfig.h"
#include "state/UIStrings.h"
#include "story/ui/QKUIManager.h"
#include "ui/DialogUtils.h"
#include "workshop/UGC/Editor/ZuroUgcEditorRules.h"
#include "workshop/UGC/Editor/ZuroUgcSceneController.h"

#include "core/Utils.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Reflection.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Unicode.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <stdexcept>

VRELLIN_COMPONENT(KeywordSettingDialog) {
    VRELLIN_INHERIT(PopupCommonBase);
    VRELLIN_METHOD(OnRemoveBtnClicked);
}

namespace {

constexpr std::string_view Root = "PopupWindow/Content/UgcSettingRoot/";
/// The host faces a remark can open with: none, then ids 1 to 5.
constexpr int AvatarOptions = 6;

// An option's position is also its face id: 0 is the empty choice and option 3 stands for id 3.
std::vector<std::string> AvatarLabels(bool isDay) {
    std::vector<std::string> labels{UIStrings::空};
    for (int id = 1; id < AvatarOptions; ++id)
        labels.push_back(Utils::AvatarId2SpriteTextLabel(std::to_string(id), isDay));
    return labels;
}

// Options are replaced before the value is set, since the value is a position in the new list. No
// change event is sent, so callers update the icon themselves.
void Relabel(engine::Dropdown& list, const std::vector<std::string>& labels, int value) {
    list.ClearOptions();
    list.AddOptions(labels);
    list.SetValueWithoutNotify(value);
    list.RefreshShownValue();
}

/// The colours of the lock and key pictures, in the order of the colour names.
constexpr std::array<std::string_view, 7> ColourInks{"#E0605A", "#F29A4C", "#F2D24C", "#A3E89E",
                                                     "#66E1F3", "#7D9BFF", "#D77BC5"};

/// A list's texts name what each colour connects; a dot in the colour and its name tell the colours apart.
std::vector<std::string> WithColourNames(std::vector<std::string> labels) {
    // In the same order as ColourInks; the two are read with one index.
    const std::array<std::string, 7> names{UIStrings::红, UIStrings::橙, UIStrings::黄, UIStrings::绿,
                                           UIStrings::青, UIStrings::蓝, UIStrings::紫};
    // Entry 0 is left as it is, so label 1 takes the first ink, "#E0605A", and the first name. The
    // second bound stops at the seven colours; further labels keep their text.
    for (std::size_t i = 1; i < labels.size() && i <= ColourInks.size(); ++i)
        labels[i] = UIStrings::Format(UIStrings::颜色选项格式, ColourInks[i - 1], names[i - 1], labels[i]);
    return labels;
}

// Trimming makes a name of nothing but spaces count as empty in OnYesClicked.
std::string Trimmed(const engine::InputField& field) {
    return engine::TrimUnicode(field.Text());
}

} // namespace

// Throws when the object or its component is missing, so a layout that does not match fails in
// Awake with the path in the message, and the other methods can use these widgets without null
// checks.
template <class T>
T& KeywordSettingDialog::find(std::string_view path) const {
    engine::GameObject* found = GetGameObject().Find(path);
    T* component = found ? found->GetComponent<T>() : nullptr;
    if (!component)
        throw std::runtime_error(fmt::format("KeywordSettingDialog: no {} at '{}'", typeid(T).name(), path));
    return *component;
}

void KeywordSettingDialog::Awake() {
    PopupCommonBase::Awake();
    const auto at = [](std::string_view tail) { return std::string(Root) + std::string(tail); };
    nameInput = find<engine::InputField>(at("KeywordRoot/InputField"));
    statementInput = find<engine::InputField>(at("DescRoot/InputField"));
    remarkInput = find<engine::InputField>(at("ExtraDescRoot/InputField"));
    avatarList = find<engine::Dropdown>(at("ExtraDescRoot/Face"));
    answerYes = find<engine::Toggle>(at("ResultRoot/PopupToggleGroup/Yes"));
    answerNo = find<engine::Toggle>(at("ResultRoot/PopupToggleGroup/No"));
    answerUnrelated = find<engine::Toggle>(at("ResultRoot/PopupToggleGroup/Unrelated"));
    goodYes = find<engine::Toggle>(at("GoodRoot/PopupToggleGroup/Yes"));
    goodNo = find<engine::Toggle>(at("GoodRoot/PopupToggleGroup/No"));
    keyList = find<engine::Dropdown>(at("KeyRoot/PopupDropDown"));
    lockList = find<engine::Dropdown>(at("LockedRoot/PopupDropDown"));
    deleteButton = find<engine::Button>("PopupWindow/Content/Delete");
    // Unlike the widgets above, these rows may be missing: a null is stored and Setup skips it.
    for (std::string_view row : {"DescRoot", "ExtraDescRoot", "ResultRoot", "GoodRoot", "KeyRoot"})
        subOnlyRows.push_back(GetGameObject().Find(at(row)));
    lockRow = GetGameObject().Find(at("LockedRoot"));
    // These two listeners cover changes the player makes; Setup fills the lists silently and draws
    // the icons on its own. The last argument picks the key picture (false) or the lock picture
    // (true).
    listeners.push_back(
        keyList->onValueChanged.Listen([this](int option) { showIcon(*keyList, option, false); }, this));
    listeners.push_back(
        lockList->onValueChanged.Listen([this](int option) { showIcon(*lockList, option, true); }, this));
    listeners.push_back(deleteButton->onClick.Listen([this] { OnRemoveBtnClicked(); }, this));
}

void KeywordSettingDialog::showIcon(engine::Dropdown& list, int option, bool lock) {
    engine::GameObject* icon = list.GetGameObject().Find("Layout/Icon");
    if (!icon)
        return;
    const std::optional<std::string> colour = ZuroUgcEditor::OptionColor(option);
    // The name is "UI/Editor/lock_icon_" or "UI/Editor/unlock_icon_" followed by the colour. An
    // option without a colour gives an empty name, which hides the icon.
    const std::string sprite =
        colour ? std::string("UI/Editor/") + (lock ? "lock_icon_" : "unlock_icon_") + *colour : std::string();
    // A picture the catalogue does not hold hides the icon too, instead of leaving the previous
    // colour showing.
    const bool known = !sprite.empty() && engine::Catalogue::Instance().Contains(sprite);
    if (auto* image = icon->GetComponent<engine::Image>(); image && known)
        image->sprite.name = sprite;
    icon->SetActive(known);
}

// A null sub means the main keyword itself is edited. The tree, main and sub are kept by address,
// not copied.
void KeywordSettingDialog::Setup(StoryKeywordsDB& tree, MainKeywordData& main, SubKeywordData* sub, bool isDay) {
    keywords = &tree;
    mainKeyword = &main;
    subKeyword = sub;
    // Clears the outcome of an earlier use, so the dialog does not report it again.
    result = InteractResultType::Unknown;
    for (engine::GameObject* row : subOnlyRows)
        if (row)
            row->SetActive(sub != nullptr);
    // The lock belongs to a main keyword, the other rows to a subkeyword, so one kind of row shows
    // at a time.
    if (lockRow)
        lockRow->SetActive(sub == nullptr);
    if (sub) {
        nameInput->SetTextWithoutNotify(sub->subKey.value_or(""));
        statementInput->SetTextWithoutNotify(sub->answerStatement.value_or(""));
        remarkInput->SetTextWithoutNotify(sub->optionDesc.value_or(""));
        goodYes->SetIsOnWithoutNotify(sub->good);
        goodNo->SetIsOnWithoutNotify(!sub->good);
        answerYes->SetIsOnWithoutNotify(sub->answerResult == AnswerResult::Yes);
        answerNo->SetIsOnWithoutNotify(sub->answerResult == AnswerResult::No);
        answerUnrelated->SetIsOnWithoutNotify(sub->answerResult == AnswerResult::Unrelated);
        // Why has no toggle here, so the group is cleared and none of the three answers looks
        // chosen.
        if (sub->answerResult == AnswerResult::Why)
            if (auto* group = answerYes->Group())
                group->SetAllTogglesOff(false);
        Relabel(*avatarList, AvatarLabels(isDay), ZuroUgcEditor::AvatarOption(sub->avatarId, AvatarOptions));
        // Worked out once for both the list and its icon, which must agree.
        const int key = ZuroUgcEditor::ColorOption(sub->unlock);
        Relabel(*keyList, WithColourNames(ZuroUgcEditor::KeyOptionLabels(tree)), key);
        showIcon(*keyList, key, false);
        // The button goes away when the list is down to its minimum. With a minimum of 1, for
        // example, it would show from two entries on. The main keyword branch applies the same
        // rule to the tree's own list.
        deleteButton->GetGameObject().SetActive(main.subKeys.size() > ZuroUgcEditor::MinListEntries);
    } else {
        nameInput->SetTextWithoutNotify(main.mainKey.value_or(""));
        const int lock = ZuroUgcEditor::ColorOption(main.depend);
        Relabel(*lockList, WithColourNames(ZuroUgcEditor::LockOptionLabels(tree)), lock);
        showIcon(*lockList, lock, true);
        deleteButton->GetGameObject().SetActive(tree.mainKeywords.size() > ZuroUgcEditor::MinListEntries);
    }
}

void KeywordSettingDialog::OnYesClicked() {
    // Nothing to write before Setup, or after remove has cleared the pointers.
    if (!keywords || !mainKeyword)
        return;
    std::string name = Trimmed(*nameInput);
    // An empty name shows a notice and returns before anything is written; the dialog stays open
    // with the player's input.
    if (name.empty()) {
        Utils::ShowNotifyUI(UIStrings::关键词名不能为空).Forget();
        return;
    }
    if (subKeyword) {
        // No is tested first, then Yes; anything else, including no toggle being on, gives
        // Unrelated.
        const AnswerResult answer = answerNo->IsOn()    ? AnswerResult::No
                                    : answerYes->IsOn() ? AnswerResult::Yes
                                                        : AnswerResult::Unrelated;
        // Key and face are passed as list positions, the same numbering Setup used to select them.
        ZuroUgcEditor::ApplySubKeywordEdit(*keywords, *subKeyword,
                                           {.name = std::move(name),
                                            .statement = Trimmed(*statementInput),
                                            .remark = Trimmed(*remarkInput),
                                            .keyOption = keyList->Value(),
                                            .avatarOption = avatarList->Value(),
                                            .avatarCount = AvatarOptions,
                                            .answer = answer,
                                            .good = goodYes->IsOn()});
    } else {
        ZuroUgcEditor::ApplyMainKeywordEdit(*keywords, *mainKeyword, std::move(name), lockList->Value());
    }
    // The result is set and the editor redrawn before the base class handles the click, so its
    // handling already finds the new state.
    result = InteractResultType::Yes;
    redrawEditor();
    PopupCommonBase::OnYesClicked();
}

void KeywordSettingDialog::OnNoClicked() {
    result = InteractResultType::No;
    PopupCommonBase::OnNoClicked();
}

void KeywordSettingDialog::OnRemoveBtnClicked() {
    // A click handler cannot wait, so the question runs on as a task of its own.
    remove().Forget();
}

engine::Task<> KeywordSettingDialog::remove() {
    const std::string answer = co_await Utils::ShowConfirmUI(UIStrings::删除关键词确认, UIStrings::请确认,
                                                             UIStrings::是, UIStrings::否, false);
    // The pointers are tested after the wait, because the dialog's state may have changed while
    // the question was open.
    if (answer != "Yes" || !keywords || !mainKeyword)
        co_return;
    if (subKeyword) {
        // Matched by address, not by name, so another entry with the same name is kept.
        std::erase_if(mainKeyword->subKeys, [this](const SubKeywordData& each) { return &each == subKeyword; });
    } else {
        // Removing a main keyword takes its subkeywords with it.
        std::erase_if(keywords->mainKeywords, [this](const MainKeywordData& each) { return &each == mainKeyword; });
    }
    // The removed entry is gone: nothing here may point at it any more.
    subKeyword = nullptr;
    mainKeyword = nullptr;
    // A removal ends as Cancel, not Yes, and leaves through the base class's cancel path.
    result = InteractResultType::Cancel;
    redrawEditor();
    PopupCommonBase::OnCancelClicked();
}

// Does nothing when there is no global object or when the current scene is not the puzzle editor.
void KeywordSettingDialog::redrawEditor() {
    if (auto* root = GlobalBehavior::Instance())
        if (auto* editor = dynamic_cast<ZuroUgcSceneController*>(root->CurrentSceneController))
            editor->UpdateKeywordInfo();
}

// Declares the dialog's resource path during static initialisation; the value itself is not used.
static const bool keywordDialogDeclared =
    QKUIManager::DeclareResourcePath<KeywordSettingDialog>("ZuroUgc/KeywordSettingDialog");
