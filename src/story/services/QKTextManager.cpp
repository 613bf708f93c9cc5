/*
 * Keeps parsed translation documents in step with the text loader and answers lookups from them.
 * The loader's callbacks fill and empty the document map, so loading a path is what makes its
 * records available. Start-up loads "UI" and hands its values to the managed text fields; a locale
 * change reloads every held document and assigns the fields again. Script documents are loaded by
 * PrepareScript, which has to finish before Translate can find their lines.
 */
#include "story/services/QKTextManager.h"

#include "state/JsonFields.h"
#include "state/QKL18NTextConfig.h"

#include "novel/state/StateMap.h"

#include "engine/Log.h"

QKTextManager::QKTextManager(novel::IResourceProvider& resources, novel::LocalizationService& l10n)
    : l10n(l10n), textLoader({&resources}, &l10n, "Text") {}

engine::Task<> QKTextManager::InitializeService() {
    // Set before the first load below, because the callback is what puts the parsed document into
    // the map.
    textLoader.onLoaded = [this](const std::string& path, const std::string& bytes) { HandleTextLoaded(path, bytes); };
    textLoader.onUnloaded = [this](const std::string& path) { HandleTextUnloaded(path); };
    // A new locale brings that locale's documents.
    changeTask = l10n.AddChangeLocaleTask(0, [this](const std::string&) -> engine::Task<> {
        // The paths are copied first: HandleTextUnloaded erases from docByPath, which would break
        // a loop running over the map itself.
        std::vector<std::string> paths;
        for (const auto& [path, document] : docByPath)
            paths.push_back(path);
        for (const auto& path : paths) {
            textLoader.Release(path, this);
            co_await textLoader.Load(path, this);
        }
        AssignFields();
    });
    co_await textLoader.Load("UI", this);
    AssignFields();
}

void QKTextManager::AssignFields() const {
    novel::ManagedTextFields::Assign([this](const std::string& key) { return GetRecordValue("UI", key); });
}

void QKTextManager::DestroyService() {
    novel::ManagedTextFields::Assign([](const std::string&) { return std::nullopt; });
    // Released while the callbacks are still set, so that unloads reported here still clear
    // docByPath.
    textLoader.ReleaseAll(this);
    textLoader.onLoaded = nullptr;
    textLoader.onUnloaded = nullptr;
    l10n.RemoveChangeLocaleTask(changeTask);
}

const novel::ManagedTextDocument* QKTextManager::GetDocument(const std::string& path) const {
    static const std::string aliases[] = {"CharacterNames", "Locales", "Tips", "Uncategorized"};
    // "Tips" is looked up as "UI", while "Scripts/Intro" is looked up under its own name.
    auto key = std::ranges::find(aliases, path) != std::end(aliases) ? std::string("UI") : path;
    auto found = docByPath.find(key);
    return found == docByPath.end() ? nullptr : &found->second;
}

std::optional<std::string> QKTextManager::GetRecordValue(const std::string& path, const std::string& key) const {
    auto document = GetDocument(path);
    return document ? document->Find(key) : std::nullopt;
}

engine::Task<> QKTextManager::PrepareScript(std::string scriptName) {
    auto path = "Scripts/" + scriptName;
    if (l10n.IsSourceLocaleSelected() || textLoader.IsLoaded(path))
        co_return;
    co_await textLoader.Load(path, this);
}

std::optional<std::string> QKTextManager::Translate(const std::string& scriptName, const std::string& text) const {
    if (l10n.IsSourceLocaleSelected())
        return std::nullopt;
    auto value = GetRecordValue("Scripts/" + scriptName, text);
    // A record left untranslated shows the source line.
    if (value && value->empty())
        return std::nullopt;
    return value;
}

void QKTextManager::HandleTextLoaded(const std::string& path, const std::string& bytes) {
    try {
        // The right side is evaluated first, so a parse that throws adds no empty document, and
        // one already held under this path stays.
        docByPath[path] = ParseDocument(bytes, path);
    } catch (const std::exception& error) {
        engine::Log::Error("Text/{}: {}", path, error.what());
    }
}

novel::ManagedTextDocument QKTextManager::ParseDocument(const std::string& bytes, const std::string& path) {
    auto json = nlohmann::ordered_json::parse(bytes);
    // Valid JSON without records is refused here, and HandleTextLoaded logs the message with the
    // path.
    if (!JsonFields::Find(json, "Records"))
        throw std::runtime_error("no translation asset: it has no records");
    QKL18NTextConfig asset;
    from_json(json, asset);
    auto converted = asset.ToManagedTextDocument(recordSeparator);
    novel::ManagedTextDocument document{std::move(converted.Header), {}};
    for (auto& record : converted.Records)
        document.records.push_back({std::move(record.Key), std::move(record.Value), std::move(record.Comment)});
    return document;
}
