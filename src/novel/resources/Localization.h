#pragma once

#include "novel/resources/ResourceProvider.h"
#include "novel/services/Service.h"

#include <functional>
#include <string>
#include <vector>

namespace novel {

/// The locale in force and the tasks that follow a change of it.
class LocalizationService : public IService {
public:
    struct Configuration {
        /// The locale the source resources are written in.
        std::string sourceLocale = "zh-CN";
        /// Where localised variants lie: root + "/" + locale + "/" + path.
        std::string root = "Localization";
    };
    using ChangeTask = std::function<engine::Task<>(const std::string& locale)>;

    explicit LocalizationService(Configuration configuration) : configuration(std::move(configuration)) {
        selectedLocale = this->configuration.sourceLocale;
    }

    const Configuration& Settings() const { return configuration; }
    const std::string& SelectedLocale() const { return selectedLocale; }
    bool IsSourceLocaleSelected() const { return selectedLocale == configuration.sourceLocale; }
    /// Providers of the localised variants; the resource service's by default.
    std::vector<IResourceProvider*> providers;

    /// Registers work to run after a change, lowest priority first (in order added among equals).
    int AddChangeLocaleTask(int priority, ChangeTask task);
    void RemoveChangeLocaleTask(int key);
    /// Selects the locale and runs every change task.
    engine::Task<> SelectLocale(std::string locale);

private:
    struct Entry {
        int key;
        int priority;
        ChangeTask task;
    };
    Configuration configuration;
    std::string selectedLocale;
    std::vector<Entry> changeTasks;
    int nextKey = 1;
};

} // namespace novel
