#pragma once

#include <functional>
#include <string>

/// What the progress rules show or tell beyond the record: a chapter's unlock sound and toast, and the story
/// scripts' switch for changing between day and night. The scenes and the script engine fill these in at
/// start-up; unset ones do nothing.
struct ProgressEffects {
    /// Plays "click_cancel" and, where there is a toast panel, shows "{0} 已解锁。" with the chapter's name.
    std::function<void(const std::string& chapterId)> chapterUnlocked;
    /// Sets a boolean script variable of the visual-novel engine, such as "g_allow_day_night_change".
    std::function<void(const std::string& name, bool value)> setScriptFlag;
    /// Reads a boolean script variable; absent ones read false.
    std::function<bool(const std::string& name)> getScriptFlag;

    static ProgressEffects& Current();
};
