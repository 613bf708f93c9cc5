#pragma once

#include "engine/async/Task.h"

#include <string>

/// The standard popups, which the UI toolkit provides: the root behaviour's flows ask through this.
class IGameDialogs {
public:
    virtual ~IGameDialogs() = default;
    /// Answers "Yes", "No" or "Cancel".
    virtual engine::Task<std::string> ShowConfirm(std::string desc, std::string title, std::string yesText,
                                                  std::string noText, bool allowCancel, bool hideNoButton) = 0;
    virtual engine::Task<> ShowNotify(std::string desc, std::string title) = 0;
    /// The please-wait popup: its frame shows after `showDelay` seconds, its cancel button works after
    /// `cancelDelay` more; it closes when `token` is cancelled. Answers how it closed.
    virtual engine::Task<std::string> ShowWaiting(std::string desc, std::string title, bool canBeCancel,
                                                  engine::CancellationToken token, float showDelay,
                                                  float cancelDelay) = 0;
    virtual void OpenUrl(std::string url) = 0;
};
