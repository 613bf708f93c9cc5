/*
 * Loads the content tables from JSON assets and lays the texts of the current locale over them.
 * LoadTables reads each table through the reader given at construction, then publishes the object
 * as the one Instance; InitializeService also registers a task that calls ReloadAll when the
 * locale changes. ReloadAll fetches one translation per table and hands it to the shared merge,
 * which pairs rows with entries by id and lets a small lambda copy the fields. Rows are
 * overwritten in place, so the source texts are not kept aside. DestroyService unregisters the
 * task and drops the tables.
 */
#include "state/GlobalDB.h"

#include "engine/Log.h"
#include "state/JsonFields.h"

#include <stdexcept>
#include <utility>

using JsonFields::Json;

namespace {

// Not owned. LoadTables sets it; DestroyService and the destructor clear it only while it still
// points to their own object.
GlobalDB* theDatabase = nullptr;

/// The log texts of one table's merge.
struct MergeTexts {
    // Used only in the message about a missing translation; the asset's real path is built in
    // loadTranslation.
    const char* table;
    const char* missingEntry;
    // A format string with two placeholders, the locale and then the row count; missingEntry and
    // failure are plain prefixes.
    const char* done;
    const char* failure;
};

const MergeTexts InventoryTexts{"InventoryConfig", "Missing localization data for inventory ID: ",
                                "Inventory localization loaded for locale: {} ({} items)",
                                "Error loading inventory localization for "};
const MergeTexts EffectTexts{"InventoryLevelEffectConfig", "Missing localization data for inventory level effect ID: ",
                             "Inventory level effect localization loaded for locale: {} ({} items)",
                             "Error loading inventory level effect localization for "};
const MergeTexts StoryTexts{
    "StoryConfig", "Missing localization data for story ID: ", "Story localization loaded for locale: {} ({} stories)",
    "Error loading story localization for "};
const MergeTexts KeywordTexts{"KeywordConfig", "Missing localization data for keyword ID: ",
                              "Keyword localization loaded for locale: {} ({} keywords)",
                              "Error loading keyword localization for "};

// A missing key, a value that is no string and an entry that is no object all give nullopt,
// because find returns end() on anything but an object.
std::optional<std::string> text(const Json& entry, const char* key) {
    const auto found = entry.find(key);
    if (found == entry.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

// Returns a reference so that the array is not copied. The shared empty array is static, so the
// reference stays valid after the call and callers can loop without a check.
const Json& list(const Json& entry, const char* key) {
    static const Json empty = Json::array();
    const auto found = entry.find(key);
    return found != entry.end() && found->is_array() ? *found : empty;
}

/// Walks the rows in stored order and applies each row's entry; a failure keeps what was merged before it.
template <typename Table, typename Apply>
void merge(Table& table, const std::optional<Json>& translations, const MergeTexts& texts, const std::string& locale,
           Apply apply) {
    try {
        // Thrown so that a missing asset ends in the catch below like other failures: logged as an
        // error, with no row changed.
        if (!translations)
            throw std::runtime_error(std::string("no translation asset ") + texts.table + "L18N");
        // Two layouts are accepted: the entries under "localizedData", or the ids directly at the
        // top level.
        const Json& entries =
            translations->contains("localizedData") ? (*translations)["localizedData"] : *translations;
        for (auto& [id, row] : table) {
            const auto entry = entries.find(id);
            // A skipped row keeps whatever text it has now, which may come from the locale merged
            // before this one.
            if (entry == entries.end() || !entry->is_object()) {
                engine::Log::Warning("{}{} in locale: {}", texts.missingEntry, id, locale);
                continue;
            }
            apply(row, *entry);
        }
        // The format string is picked at run time, so fmt::runtime is needed to pass fmt's
        // compile-time check. The count is that of the whole table, skipped rows included.
        engine::Log::Info(fmt::runtime(texts.done), locale, table.Count());
    } catch (const std::exception& error) {
        engine::Log::Error("{}{}: {}", texts.failure, locale, error.what());
    }
}

} // namespace

// The check keeps the end of an older database from withdrawing a newer one that has taken its
// place.
GlobalDB::~GlobalDB() {
    if (theDatabase == this)
        theDatabase = nullptr;
}

GlobalDB* GlobalDB::Instance() {
    return theDatabase;
}

// Only a missing asset gives nullopt; malformed JSON leaves as the parser's exception.
template <typename Table>
std::optional<Table> GlobalDB::load(const std::string& name) {
    const auto source = reader("Config/" + name);
    if (!source)
        return std::nullopt;
    return Table(Table::FromJson(Json::parse(*source)));
}

void GlobalDB::LoadTables() {
    StorysFlowData = load<StoryConfig>("StoryConfig");
    KeywordsData = load<KeywordConfig>("KeywordConfig");
    InventoryData = load<InventoryConfig>("InventoryConfig");
    InventoryLevelEffectData = load<InventoryLevelEffectConfig>("InventoryLevelEffectConfig");
    // Read as the generic config, then moved into a ChapterConfig.
    if (auto chapters = load<QKDataConfig<ChapterConfigDB>>("ChapterConfig"))
        ChaptersData = ChapterConfig(std::move(*chapters));
    // Set last, so a table that throws while parsing leaves Instance as it was.
    theDatabase = this;
}

engine::Task<> GlobalDB::InitializeService() {
    LoadTables();
    // The callback captures this, so it must not outlive the object; the id kept in localeTask
    // lets DestroyService remove it.
    if (l10n)
        localeTask = l10n->AddChangeLocaleTask(0, [this](const std::string& locale) -> engine::Task<> {
            ReloadAll(locale);
            return engine::CompletedTask();
        });
    co_return;
}

void GlobalDB::DestroyService() {
    // A localeTask of 0 means that none is registered. The exchange puts it back to 0, so a second
    // call does not remove the task again.
    if (l10n && localeTask)
        l10n->RemoveChangeLocaleTask(std::exchange(localeTask, 0));
    StorysFlowData.reset();
    KeywordsData.reset();
    ChaptersData.reset();
    InventoryData.reset();
    InventoryLevelEffectData.reset();
    if (theDatabase == this)
        theDatabase = nullptr;
}

std::optional<Json> GlobalDB::loadTranslation(const std::string& name, const std::string& locale) {
    // For "StoryConfig" and the locale "en" this reads "Localization/en/Config/StoryConfigL18N".
    const auto source = reader("Localization/" + locale + "/Config/" + name + "L18N");
    if (!source)
        return std::nullopt;
    return Json::parse(*source);
}

void GlobalDB::ReloadAll(const std::string& locale) {
    mergeInventory(locale);
    // The check stands here because mergeEffects dereferences its table at once, while the other
    // three test theirs themselves.
    if (InventoryLevelEffectData)
        mergeEffects(locale);
    mergeStories(locale);
    mergeKeywords(locale);
}

void GlobalDB::mergeInventory(const std::string& locale) {
    if (!InventoryData)
        return;
    merge(*InventoryData, loadTranslation("InventoryConfig", locale), InventoryTexts, locale,
          [](InventoryConfigDB& row, const Json& entry) {
              row.title = text(entry, "title");
              const Json& details = list(entry, "details");
              if (!row.details)
                  return;
              // Details pair by position up to the shorter list: with three in the row and two in
              // the translation, the third keeps its text. A translated detail that is no string
              // clears the description.
              for (std::size_t i = 0; i < row.details->size() && i < details.size(); ++i)
                  (*row.details)[i].desc =
                      details[i].is_string() ? std::optional(details[i].get<std::string>()) : std::nullopt;
          });
}

void GlobalDB::mergeEffects(const std::string& locale) {
    merge(*InventoryLevelEffectData, loadTranslation("InventoryLevelEffectConfig", locale), EffectTexts, locale,
          [](InventoryLevelEffectConfigDB& row, const Json& entry) {
              // A text missing from the entry becomes nullopt; the earlier one is not kept.
              row.title = text(entry, "title");
              row.desc = text(entry, "desc");
          });
}

void GlobalDB::mergeStories(const std::string& locale) {
    if (!StorysFlowData)
        return;
    merge(*StorysFlowData, loadTranslation("StoryConfig", locale), StoryTexts, locale,
          [](StorysConfigDB& row, const Json& entry) {
              row.title = text(entry, "title");
              // A missing story becomes an empty string, while a missing title or truth becomes
              // nullopt.
              row.story = text(entry, "story").value_or("");
              row.truth = text(entry, "truth");
              std::vector<StoryQuestion> questions;
              for (const auto& question : list(entry, "questions")) {
                  // No list at all stays nullopt, distinct from an empty list. An answer that is
                  // no string throws, which ends this table's merge in the catch, with the row's
                  // title, story and truth already replaced.
                  std::optional<std::vector<std::string>> answers;
                  if (const auto found = question.find("answers"); found != question.end() && found->is_array())
                      answers = found->get<std::vector<std::string>>();
                  questions.emplace_back(text(question, "question"), std::move(answers));
              }
              // The judgement asks every final question of the row: a translation that adds or drops one would
              // make the story unwinnable, so the row keeps its own.
              if (questions.size() == row.questions.size())
                  row.questions = std::move(questions);
              else
                  engine::Log::Warning("Story {} has {} final questions, its translation {}: keeping the story's own",
                                       row.id.value_or(""), row.questions.size(), questions.size());
          });
}

void GlobalDB::mergeKeywords(const std::string& locale) {
    if (!KeywordsData)
        return;
    merge(*KeywordsData, loadTranslation("KeywordConfig", locale), KeywordTexts, locale,
          [](StoryKeywordsDB& row, const Json& entry) {
              const Json& mains = list(entry, "mainKeywords");
              // Main keywords, and the sub keys inside each, pair by position up to the shorter
              // list, so a translation must keep the row's order. Surplus entries are ignored and
              // rows beyond the translation keep their texts.
              for (std::size_t p = 0; p < row.mainKeywords.size() && p < mains.size(); ++p) {
                  MainKeywordData& main = row.mainKeywords[p];
                  main.mainKey = text(mains[p], "mainKey");
                  const Json& subs = list(mains[p], "subKeys");
                  for (std::size_t s = 0; s < main.subKeys.size() && s < subs.size(); ++s) {
                      main.subKeys[s].subKey = text(subs[s], "subKey");
                      main.subKeys[s].answerStatement = text(subs[s], "answerStatement");
                      main.subKeys[s].optionDesc = text(subs[s], "optionDesc");
                  }
              }
          });
}
