#pragma once

#include "engine/async/Task.h"

#include <string>

namespace Utils {

/// Asks a question on the "YesNoDialog" panel and answers "Yes", "No" or "Cancel". Empty texts take the panel's
/// defaults. Without the panel the answer is "Cancel".
engine::Task<std::string> ShowConfirmUI(std::string content, std::string title = {}, std::string yesDesc = {},
                                        std::string noDesc = {}, bool allowCancel = true, bool hideNoButton = false);
/// Tells something on the "NotifyDialog" panel and completes when the player closes it; an empty title shows none.
engine::Task<> ShowNotifyUI(std::string content, std::string title = {});
/// Shows the error dialog in the background and returns at once.
void ShowErrDialog(std::string desc, std::string err);

} // namespace Utils
