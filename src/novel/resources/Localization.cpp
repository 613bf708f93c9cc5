/*
 * Keeps change tasks sorted by priority and awaits them one by one after storing the new locale.
 */
#include "novel/resources/Localization.h"

#include <algorithm>

namespace novel {

int LocalizationService::AddChangeLocaleTask(int priority, ChangeTask task) {
    auto at = std::ranges::upper_bound(changeTasks, priority, {}, &Entry::priority);
    changeTasks.insert(at, Entry{nextKey, priority, std::move(task)});
    return nextKey++;
}

void LocalizationService::RemoveChangeLocaleTask(int key) {
    std::erase_if(changeTasks, [key](const Entry& entry) { return entry.key == key; });
}

engine::Task<> LocalizationService::SelectLocale(std::string locale) {
    selectedLocale = locale;
    // The copy keeps the loop valid when a task adds or removes tasks.
    auto tasks = changeTasks;
    for (const auto& entry : tasks)
        co_await entry.task(locale);
}

} // namespace novel
