#pragma once

#include "ui/PopupCommonBase.h"

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Dropdown.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Toggle.h"

#include <vector>

struct StoryKeywordsDB;
struct MainKeywordData;
struct SubKeywordData;

/// How a dialog of the editor was answered; `Unknown` while it is open.
enum class InteractResultType { Yes = 0, No = 1, Cancel = 2, Close = 3, Unknown = 4, Done = 5, Failed = 6, OK = 7 };

/// Edits one keyword in place: a main keyword's text and lock, or a sub keyword's text, answer, statement, remark,
/// host face, good flag and key; and removes it while its list keeps more than four.
class KeywordSettingDialog : public PopupCommonBase {
public:
    KeywordSettingDialog() = default;
    // Its bindings belong to this one object.
    KeywordSettingDialog(const KeywordSettingDialog&) = delete;
    KeywordSettingDialog& operator=(const KeywordSettingDialog&) = delete;

    /// A main keyword when `sub` is null, else a sub keyword of `main`. The tree must outlive the dialog's answer.
    void Setup(StoryKeywordsDB& keywords, MainKeywordData& main, SubKeywordData* sub, bool isDay);
    InteractResultType Result() const { return result; }

    /// Writes the inputs and closes; an empty name keeps the dialog open with a notice.
    void OnYesClicked() override;
    void OnNoClicked() override;
    void OnRemoveBtnClicked();

    void Awake() override;

private:
    template <class T>
    T& find(std::string_view path) const;
    engine::Task<> remove();
    void showIcon(engine::Dropdown& list, int option, bool lock);
    void redrawEditor();

    StoryKeywordsDB* keywords = nullptr;
    MainKeywordData* mainKeyword = nullptr;
    SubKeywordData* subKeyword = nullptr;
    InteractResultType result = InteractResultType::Unknown;

    engine::Handle<engine::InputField> nameInput;
    engine::Handle<engine::InputField> statementInput;
    engine::Handle<engine::InputField> remarkInput;
    engine::Handle<engine::Dropdown> avatarList;
    engine::Handle<engine::Toggle> answerYes;
    engine::Handle<engine::Toggle> answerNo;
    engine::Handle<engine::Toggle> answerUnrelated;
    engine::Handle<engine::Toggle> goodYes;
    engine::Handle<engine::Toggle> goodNo;
    engine::Handle<engine::Dropdown> keyList;
    engine::Handle<engine::Dropdown> lockList;
    engine::Handle<engine::Button> deleteButton;
    std::vector<engine::GameObject*> subOnlyRows;
    engine::Handle<engine::GameObject> lockRow;
    std::vector<engine::Subscription> listeners;
};
