#pragma once

#include "engine/Errors.h"
#include "engine/async/Task.h"

#include <string>

/// A common dialog that the UI service does not hold, or that is no common popup.
class MissingDialogError : public engine::Error {
public:
    using engine::Error::Error;
};

namespace Utils {

/// Asks a question on the "YesNoDialog" panel and answers "Yes", "No" or "Cancel". Empty texts take the panel's
/// defaults. Without the panel it logs and fails with `MissingDialogError`: no answer stands in for the player's.
engine::Task<std::string> ShowConfirmUI(std::string content, std::string title = {}, std::string yesDesc = {},
                                        std::string noDesc = {}, bool allowCancel = false, bool hideNoButton = false);
/// Tells something on the "NotifyDialog" panel and completes when the player closes it; an empty title shows none.
/// Without the panel it logs and fails with `MissingDialogError`.
engine::Task<> ShowNotifyUI(std::string content, std::string title = {});
/// Shows the error dialog in the background and returns at once.
void ShowErrDialog(std::string desc, std::string err);

} // namespace Utils
