#pragma once

#include "ui/PopupCommonUI.h"
#include "workshop/UGC/Editor/KeywordSettingDialog.h"

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/InputField.h"

#include <memory>
#include <vector>

class PersistentUgcInfo;

/// The editor's question dialog as its page reaches it.
class IQuestionSettingDialog {
public:
    virtual ~IQuestionSettingDialog() = default;
    /// Shows question `ind` of `info`; `Result` stays `Unknown` until an answer writes or refuses.
    virtual engine::Task<> ShowDialog(std::shared_ptr<PersistentUgcInfo> info, int ind) = 0;
    virtual InteractResultType Result() const = 0;
};

/// Edits one final question and its options; the first option is the right answer.
class QuestionSettingDialog : public PopupCommonUI, public IQuestionSettingDialog {
public:
    engine::Task<> ShowDialog(std::shared_ptr<PersistentUgcInfo> info, int ind) override;
    InteractResultType Result() const override { return result; }

    /// Needs the question and its first four options; a confirmation that changes nothing writes nothing and
    /// leaves the result unknown.
    void OnYesClicked() override;
    void OnNoClicked() override;

    void Awake() override;

private:
    std::vector<std::string> optionTexts() const;

    std::shared_ptr<PersistentUgcInfo> info;
    int index = 0;
    InteractResultType result = InteractResultType::Unknown;
    engine::Handle<engine::InputField> questionInput;
    std::vector<engine::Handle<engine::InputField>> optionInputs;
};
