#pragma once

#include "story/services/ManagedTextYamlDocument.h"

#include "novel/resources/LocalizableResourceLoader.h"
#include "novel/services/Service.h"
#include "novel/text/ManagedText.h"
#include "novel/text/ScriptLocalizer.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

/// The game's managed texts: one document per translation asset (under "Text/"), in the selected locale. The
/// engine's standard documents "CharacterNames", "Locales", "Tips" and "Uncategorized" are all the document "UI".
/// The lines of story scripts come from the document "Scripts/<script>" of the selected locale, keyed by the source
/// line.
class QKTextManager : public novel::IService, public novel::IScriptLocalizer {
public:
    /// Splits a record whose key holds it into several records.
    static constexpr char recordSeparator = '|';

    QKTextManager(novel::IResourceProvider& resources, novel::LocalizationService& l10n);

    engine::Task<> InitializeService() override;
    void DestroyService() override;

    novel::LocalizableResourceLoader& DocumentLoader() { return textLoader; }
    /// Null when that document is not loaded. Paths compare exactly.
    const novel::ManagedTextDocument* GetDocument(const std::string& path) const;
    /// The value of `key` in the document, when both exist.
    std::optional<std::string> GetRecordValue(const std::string& path, const std::string& key) const;
    /// Every managed text field of code (the built-in texts and the panels' own) takes its record in "UI".
    void AssignFields() const;
    static bool IsScriptL10nDocument(const std::string& path) { return path.starts_with("Scripts/"); }

    /// Nothing to load while the scripts' own locale is selected.
    engine::Task<> PrepareScript(std::string scriptName) override;
    std::optional<std::string> Translate(const std::string& scriptName, const std::string& text) const override;

    void HandleTextLoaded(const std::string& path, const std::string& bytes);
    void HandleTextUnloaded(const std::string& path) { docByPath.erase(path); }
    /// A translation asset (`QKL18NTextConfig`) as its document: a record whose key holds the separator becomes one
    /// record per part, paired with the parts of its value; one whose parts do not pair up is logged and left out.
    /// Throws for text that is no such asset.
    static novel::ManagedTextDocument ParseDocument(const std::string& bytes);

private:
    novel::LocalizationService& l10n;
    novel::LocalizableResourceLoader textLoader;
    std::map<std::string, novel::ManagedTextDocument> docByPath;
    int changeTask = 0;
};
