#pragma once

#include "ui/PopupCommonUI.h"

#include "engine/async/Task.h"
#include "engine/scene/Handle.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"

#include <string>

class GlobalData;

/// The code-entry dialog: one line, read as options, that may carry the one-time secret code, the ad tests, the
/// replay of the story, the puzzle setting `CleanedDepend`, the showcase word or the venue's collection state.
class GiftDialogBehavior : public PopupCommonUI {
public:
    static inline std::string 命令无效 = "指令无效。";
    static inline std::string 秘籍已激活 = "秘籍已激活。";
    static inline std::string 该秘籍需要叶子 = "该秘籍需要{0}x<sprite=1>方可激活。";
    /// Small pieces the secret code pays.
    static constexpr int PwdSmallPieces = 64;

    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::Button> commitButton;

    /// The build's secret code and showcase word; none set turns the command off.
    static std::string SecretCode();
    static std::string ShowcaseWord();
    /// The line as the parser reads it: trimmed, its first full-width colon made plain.
    static std::string NormaliseLine(std::string_view line);

    engine::Task<> OnCommitButtonClicked();
    engine::Task<> ProcessPwdCommand(std::string pwd);
    /// The venue's `encyc:<n>`; false for a bad argument or without the inventory table.
    static bool TryApplyVenueDebugEncyclopediaState(const std::string& arg, GlobalData& record);

    engine::Task<> ChangeVisibility(bool visible, std::optional<float> duration = std::nullopt,
                                    engine::CancellationToken token = {}) override;

    void Awake() override;

private:
    engine::Task<> handle(std::string line);
    /// Hides the dialog, tells the player and, unless `stayHidden`, shows the dialog again.
    engine::Task<> tell(std::string text, std::string title = {}, bool stayHidden = false);
    engine::Task<> rewardedAdTest();
    void showcaseUnlock();

    bool bound = false;
};
