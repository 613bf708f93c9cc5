#pragma once

#include "scenes/OptionDialogBehavior.h"
#include "ui/PopupCommonUI.h"
#include "workshop/UGC/Profile/AvatarPanel.h"

#include "state/SheetConfig/InventoryConfig.h"

#include "engine/widgets/Dropdown.h"
#include "engine/widgets/InputField.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Lengths of the public profile's texts in a locale, in UTF-16 units.
struct ProfileTextLimits {
    int name = 20;
    int comment = 20;

    static ProfileTextLimits ForLocale(std::string_view locale);
};

/// The popup in which the player edits the public profile that others see beside their puzzles and on the
/// rankings: name, comment, portrait and mark. Confirming saves the progress record and raises
/// `ConfirmUpdatePlayerInfoEvent`.
class AvatarEditUI : public PopupCommonUI, public IProfileEditor {
public:
    static inline std::string 违规提示 = "违规提示";
    static inline std::string 名字包含敏感词 = "您的名字中包含敏感词，可能违反使用规范，请修改后再试。";
    static inline std::string 寄语包含敏感词 = "您的寄语中包含敏感词，可能违反使用规范，请修改后再试。";

    engine::Handle<engine::InputField> nameInputField;
    engine::Handle<engine::InputField> commentInputField;
    engine::Handle<engine::Dropdown> portraitContentRootTrans;
    engine::Handle<engine::Dropdown> markContentRootTrans;
    /// Shows the chosen portrait and mark as others will see them.
    engine::Handle<AvatarPanel> previewAvatar;

    std::vector<const InventoryConfigDB*> portraitList;
    std::vector<const InventoryConfigDB*> markList;

    /// The limits of the locale shown now.
    static int MaxNameLength();
    static int MaxCommentLength();

    /// Why a name cannot be stored, or none. A name the platform supplied is the platform's to choose, so its length
    /// is not checked.
    static std::optional<std::string> NameProblem(const std::string& name, std::string_view locale,
                                                  bool platformSupplied);
    static std::optional<std::string> CommentProblem(const std::string& comment, std::string_view locale);
    /// Show the notice when the text cannot be stored.
    bool VerifyPlayerName(const std::string& name);
    bool VerifyPlayerComment(const std::string& comment);

    /// The rows of `category` that the player may wear: those offered to everyone ("default" in their options) and
    /// those unlocked, in table order.
    static std::vector<const InventoryConfigDB*> WearableRows(InventoryCatagory category,
                                                              const std::function<bool(const std::string&)>& unlocked);
    /// The row to select for a saved id: that row, else the default one, else the first; -1 for no rows.
    static int SelectedIndex(const std::vector<const InventoryConfigDB*>& rows, const std::string& savedId,
                             const std::string& defaultId);

    /// Opens the editor filled from the saved profile and ends when the player closes it.
    static engine::Task<> EditProfile();

    engine::Task<> Initialize() override;
    /// Fills the popup from the saved profile.
    void Setup() override;

    engine::Task<> ChangeVisibility(bool visible, std::optional<float> duration = std::nullopt,
                                    engine::CancellationToken token = {}) override;
    void OnYesClicked() override;
    void OnNoClicked() override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void applyUserNameRule();
    void onNameChanged(const std::string& name);
    void onPortraitChanged(int index);
    void onMarkChanged(int index);
    std::string selectedId(const std::vector<const InventoryConfigDB*>& rows, const engine::Dropdown* list) const;

    std::optional<std::string> platformUserName;
};
