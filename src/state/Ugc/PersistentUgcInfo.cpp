/*
 * Builds, copies, checks and serialises the record of one player-made puzzle, which owns three
 * separately allocated parts: author info, story row and keywords. ValidateUgcInfo pairs keyword
 * locks with keys, CheckIfUploadable demands filled texts, and UgcContentCheck also counts
 * entries. There are two JSON forms whose key spellings differ in places: the published form goes
 * through a snapshot object, while the "main.zuro" form is written from the record and read into
 * it directly. Within each form, writer and reader have to agree on the key names, so a renamed
 * key needs a change on both sides.
 */
#include "state/Ugc/PersistentUgcInfo.h"

#include "core/StringExtension.h"
#include "state/JsonFields.h"
#include "state/UIStrings.h"
#include "state/Ugc/UgcKeys.h"

#include <fmt/format.h>
#include <stdexcept>

using JsonFields::Json;

namespace {

// Absent and empty text count alike here, so the empty strings that CreateDefault writes mean "no
// lock" and "no key" to ValidateUgcInfo.
bool empty(const std::optional<std::string>& text) {
    return !text || text->empty();
}

std::string text(const std::optional<std::string>& value) {
    return value.value_or("");
}

/// The first character of a UTF-8 text, as bytes, so that a name written in any script compares by its first letter.
std::string_view firstCharacter(std::string_view text) {
    if (text.empty())
        return text;
    const auto lead = static_cast<unsigned char>(text.front());
    // The lead byte tells the length of the sequence: "红色" starts with 0xE7, which is below 0xF0,
    // so three bytes are taken and the result is "红". If the text is shorter than that, substr
    // stops at its end.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return text.substr(0, length);
}

template <typename T>
std::unique_ptr<T> copyOf(const std::unique_ptr<T>& part) {
    // A null part stays null in the copy; otherwise the copy owns a new object, so editing one
    // record does not touch the other.
    return part ? std::make_unique<T>(*part) : nullptr;
}

} // namespace

// A new record has all three parts. CreateDefault and UgcInfoFromJson dereference them without a
// null test and depend on this.
PersistentUgcInfo::PersistentUgcInfo()
    : storyAuthorInfo(std::make_unique<StoryAuthorInfo>()),
      storyFlowData(std::make_unique<StorysConfigDB>()),
      storyKeywordData(std::make_unique<StoryKeywordsDB>()) {}

// Written by hand because unique_ptr members cannot be copied. A field added to the class has to
// be added here and in operator= as well, or copies lose it silently.
PersistentUgcInfo::PersistentUgcInfo(const PersistentUgcInfo& other)
    : ISnapshottable(other),
      Key(other.Key),
      SteamItemId(other.SteamItemId),
      allowShare(other.allowShare),
      Language(other.Language),
      storyAuthorInfo(copyOf(other.storyAuthorInfo)),
      storyFlowData(copyOf(other.storyFlowData)),
      storyKeywordData(copyOf(other.storyKeywordData)) {}

PersistentUgcInfo& PersistentUgcInfo::operator=(const PersistentUgcInfo& other) {
    // Each part is replaced by a new object and the old one is destroyed, so references into the
    // parts of this record do not survive an assignment.
    if (this != &other) {
        Key = other.Key;
        SteamItemId = other.SteamItemId;
        allowShare = other.allowShare;
        Language = other.Language;
        storyAuthorInfo = copyOf(other.storyAuthorInfo);
        storyFlowData = copyOf(other.storyFlowData);
        storyKeywordData = copyOf(other.storyKeywordData);
    }
    return *this;
}

PersistentUgcInfo::~PersistentUgcInfo() = default;

std::shared_ptr<PersistentUgcInfo> PersistentUgcInfo::CreateDefault(const std::optional<std::string>& uuid) {
    auto info = std::make_shared<PersistentUgcInfo>();
    info->storyAuthorInfo->SyncInfoFromGlobal();
    info->allowShare = true;
    // An absent or empty uuid gets a fresh key. The story row and the keywords below take the same
    // key as their id, so the key must be settled first.
    info->Key = empty(uuid) ? NewUgcKey() : *uuid;
    info->storyAuthorInfo->LastUpdateTime = Dates::UtcNow();
    info->Language = UgcLocale();

    StorysConfigDB& row = *info->storyFlowData;
    row.id = info->Key;
    // The extras are optional, so they have to exist before updateDate is set through them further
    // down.
    row.ugc.emplace();
    row.narrator = engine::Clocks::Random().Value() < 0.5f ? StoryNarrator::Day : StoryNarrator::Night;
    // Adds three questions numbered 1 to 3 in their text. The parentheses in the vector call mean
    // four copies of the default text, so that each question starts with a full set of answers.
    for (int i = 1; i <= 3; ++i)
        row.questions.emplace_back(UIStrings::Format(UIStrings::问题文本格式, i),
                                   std::vector<std::string>(4, UIStrings::默认关键词文本));
    row.title = UIStrings::默认标题名;
    row.truth = "";
    row.ugc->updateDate = Dates::LocalNow();
    row.bg = "";

    StoryKeywordsDB& keywords = *info->storyKeywordData;
    keywords.id = info->Key;
    // Starts with as many main keywords as UgcContentCheck asks for at the least.
    for (int i = 0; i < StoryKeywordsDB::MinMainKeywordCount; ++i) {
        // The reference holds just for this round, since the next emplace_back may move the
        // elements.
        MainKeywordData& main = keywords.mainKeywords.emplace_back();
        main.OnRequired();
        main.depend = "";
        for (SubKeywordData& sub : main.subKeys)
            sub.unlock = "";
    }
    return info;
}

bool PersistentUgcInfo::ValidateUgcInfo(std::string& warning) const {
    warning.clear();
    // A record without keywords has nothing to match and passes with an empty warning.
    if (!storyKeywordData)
        return true;
    const auto& mains = storyKeywordData->mainKeywords;
    // The pointers refer to elements of the record's own vectors, so those must not change while
    // the lists are in use.
    std::vector<const MainKeywordData*> locks;
    std::vector<const SubKeywordData*> keys;
    for (const auto& main : mains) {
        if (!empty(main.depend))
            locks.push_back(&main);
        for (const auto& sub : main.subKeys)
            if (!empty(sub.unlock))
                keys.push_back(&sub);
    }
    // The colour names differ in their first character, so that is what the editor matches on.
    auto unmatchedLocks = locks;
    auto unmatchedKeys = keys;
    // Every lock is compared with every key, so one key can serve several locks and one lock
    // several keys. Matches are erased from the copies, because the loops still run over the
    // originals. With locks "红" and "蓝" and one key "红", the lock "蓝" is left over and the check
    // fails, although no key is unmatched.
    for (const auto* lock : locks)
        for (const auto* key : keys)
            if (firstCharacter(*key->unlock) == firstCharacter(*lock->depend)) {
                std::erase(unmatchedLocks, lock);
                std::erase(unmatchedKeys, key);
            }
    if (!unmatchedLocks.empty() || !unmatchedKeys.empty()) {
        // Names just the sides that have leftovers: locks by their main keyword, then keys by
        // their sub-keyword.
        warning = UIStrings::关键词锁与钥匙不匹配;
        if (!unmatchedLocks.empty()) {
            warning += UIStrings::一级关键词;
            for (const auto* lock : unmatchedLocks)
                warning += text(lock->mainKey) + " ";
            warning += "\n";
        }
        if (!unmatchedKeys.empty()) {
            warning += UIStrings::二级关键词;
            for (const auto* key : unmatchedKeys)
                warning += text(key->subKey) + " ";
        }
        return false;
    }
    for (const auto& main : mains) {
        // Sub-keywords under an unnamed main keyword are not checked, which also ensures that
        // mainKey has a value when the warning dereferences it.
        if (empty(main.mainKey))
            continue;
        for (const auto& sub : main.subKeys)
            if (!empty(sub.subKey) && empty(sub.answerStatement)) {
                // Stops at the first sub-keyword that has a name but no statement, so the warning
                // covers one entry at a time.
                warning += UIStrings::Format(UIStrings::检测到空描述格式, *main.mainKey, *sub.subKey);
                return false;
            }
    }
    return true;
}

// Reports the first problem found and leaves warning absent on success. The order is story, truth,
// questions, then keywords. An exception thrown on the way becomes a warning and a false result
// instead of reaching the caller.
bool PersistentUgcInfo::CheckIfUploadable(std::optional<std::string>& warning) const {
    warning.reset();
    try {
        const StorysConfigDB& row = *storyFlowData;
        if (row.story.empty()) {
            warning = "故事描述不能为空";
            return false;
        }
        if (empty(row.truth)) {
            warning = "故事真相不能为空";
            return false;
        }
        for (const auto& question : row.questions) {
            if (empty(question.question)) {
                warning = "问题描述不能为空";
                return false;
            }
            // value_or returns a temporary, which the const reference keeps alive to the end of
            // this round; absent answers become an empty list.
            const auto& answers = question.answers.value_or(std::vector<std::string>{});
            bool gap = answers.empty();
            // Looks at the first four answers at most. Three filled answers pass, and so do five
            // with an empty fifth, while an absent or empty list already counts as a gap.
            for (std::size_t i = 0; i < answers.size() && i < 4; ++i)
                gap = gap || answers[i].empty();
            if (gap) {
                warning = "问题答案以及前三个备选答案不能为空";
                return false;
            }
        }
        const auto& mains = storyKeywordData->mainKeywords;
        // Covers the first four main keywords and the first four sub-keywords of each. Having
        // fewer is no gap here, so an empty keyword list passes; UgcContentCheck is the one that
        // counts them.
        for (std::size_t i = 0; i < mains.size() && i < 4; ++i) {
            bool gap = empty(mains[i].mainKey);
            for (std::size_t j = 0; j < mains[i].subKeys.size() && j < 4; ++j)
                gap = gap || empty(mains[i].subKeys[j].subKey) || empty(mains[i].subKeys[j].answerStatement);
            if (gap) {
                warning = "主关键词、子关键词及其前四个关键词描述不能为空";
                return false;
            }
        }
    } catch (const std::exception& error) {
        warning = fmt::format("故事验证出错：{}", error.what());
        return false;
    }
    return true;
}

void PersistentUgcInfo::PopulateSnapshotData(PersistentUgcInfoSnapshot& snapshot) const {
    snapshot.key = Key;
    snapshot.steamItemId = SteamItemId;
    snapshot.language = Language;
    snapshot.allowShare = allowShare;
    // Cleared first so that a snapshot used before does not keep an old part when the record has
    // none.
    snapshot.storyAuthorInfo.reset();
    if (storyAuthorInfo)
        storyAuthorInfo->PopulateSnapshotData(snapshot.storyAuthorInfo.emplace());
    snapshot.storyFlowData.reset();
    if (storyFlowData)
        storyFlowData->PopulateSnapshotData(snapshot.storyFlowData.emplace());
    snapshot.storyKeywordDB.reset();
    if (storyKeywordData)
        storyKeywordData->PopulateSnapshotData(snapshot.storyKeywordDB.emplace());
}

void PersistentUgcInfo::CopyFromSnapshotData(const PersistentUgcInfoSnapshot& snapshot) {
    Key = snapshot.key;
    SteamItemId = snapshot.steamItemId;
    Language = snapshot.language;
    allowShare = snapshot.allowShare;
    // Missing parts are created even if the snapshot lacks them too, so after this call none of
    // the three is null.
    if (!storyAuthorInfo)
        storyAuthorInfo = std::make_unique<StoryAuthorInfo>();
    if (!storyFlowData)
        storyFlowData = std::make_unique<StorysConfigDB>();
    if (!storyKeywordData)
        storyKeywordData = std::make_unique<StoryKeywordsDB>();
    // A part absent from the snapshot leaves the present content alone, unlike the plain fields
    // above, which are overwritten even with absent values.
    if (snapshot.storyAuthorInfo)
        storyAuthorInfo->CopyFromSnapshotData(*snapshot.storyAuthorInfo);
    if (snapshot.storyFlowData)
        storyFlowData->CopyFromSnapshotData(*snapshot.storyFlowData);
    if (snapshot.storyKeywordDB)
        storyKeywordData->CopyFromSnapshotData(*snapshot.storyKeywordDB);
}

// The published-puzzle file.

void to_json(Json& json, const StoryAuthorInfoSnapshot& snapshot) {
    // Starts from a fresh object, so whatever json held before is dropped.
    json = Json::object();
    json["name"] = JsonFields::Write(snapshot.name);
    json["portrait"] = JsonFields::Write(snapshot.portrait);
    json["mark"] = JsonFields::Write(snapshot.mark);
    json["uid"] = JsonFields::Write(snapshot.uid);
    json["sourceOriginal"] = snapshot.sourceOriginal;
    json["comment"] = JsonFields::Write(snapshot.comment);
    json["versionIndex"] = snapshot.versionIndex;
    json["lastUpdateTime"] = JsonFields::WriteDate(snapshot.lastUpdateTime);
    json["preview"] = JsonFields::Write(snapshot.preview);
}

void from_json(const Json& json, StoryAuthorInfoSnapshot& snapshot) {
    JsonFields::Read(json, "name", snapshot.name);
    JsonFields::Read(json, "portrait", snapshot.portrait);
    JsonFields::Read(json, "mark", snapshot.mark);
    JsonFields::Read(json, "uid", snapshot.uid);
    JsonFields::Read(json, "sourceOriginal", snapshot.sourceOriginal);
    JsonFields::Read(json, "comment", snapshot.comment);
    JsonFields::Read(json, "versionIndex", snapshot.versionIndex);
    JsonFields::Read(json, "lastUpdateTime", snapshot.lastUpdateTime);
    JsonFields::Read(json, "preview", snapshot.preview);
}

namespace {

/// A part that is not an object reads as absent.
template <typename T>
void readPart(const Json& json, std::string_view key, std::optional<T>& out) {
    // A missing key and a null differ: without the key, out keeps what it had, while null or
    // another non-object clears it. An object is read into a newly made part, so nothing of an
    // earlier value is left in it.
    const Json* found = JsonFields::Find(json, key);
    if (!found)
        return;
    if (found->is_object())
        from_json(*found, out.emplace());
    else
        out.reset();
}

} // namespace

void to_json(Json& json, const PersistentUgcInfoSnapshot& snapshot) {
    json = Json::object();
    json["key"] = JsonFields::Write(snapshot.key);
    json["steamItemId"] = JsonFields::Write(snapshot.steamItemId);
    json["language"] = JsonFields::Write(snapshot.language);
    json["allowShare"] = snapshot.allowShare;
    // The key is written even for an absent part, as null, which readPart turns back into an
    // absent part.
    json["storyAuthorInfo"] = snapshot.storyAuthorInfo ? Json(*snapshot.storyAuthorInfo) : Json(nullptr);
    json["storyFlowData"] = JsonFields::Write(snapshot.storyFlowData);
    json["storyKeywordDB"] = JsonFields::Write(snapshot.storyKeywordDB);
}

void from_json(const Json& json, PersistentUgcInfoSnapshot& snapshot) {
    JsonFields::Read(json, "key", snapshot.key);
    JsonFields::Read(json, "steamItemId", snapshot.steamItemId);
    JsonFields::Read(json, "language", snapshot.language);
    JsonFields::Read(json, "allowShare", snapshot.allowShare);
    readPart(json, "storyAuthorInfo", snapshot.storyAuthorInfo);
    readPart(json, "storyFlowData", snapshot.storyFlowData);
    readPart(json, "storyKeywordDB", snapshot.storyKeywordDB);
}

// The "main.zuro" form: every field of the record, the ratios and row indexes included.

namespace {

Json writeVector(glm::vec2 value) {
    // A braced list of pairs that each begin with a string becomes a JSON object, here {"x": ...,
    // "y": ...}.
    return Json{{"x", value.x}, {"y", value.y}};
}

void readVector(const Json& json, std::string_view key, glm::vec2& out) {
    const Json* found = JsonFields::Find(json, key);
    // Each coordinate is read on its own: {"x": 2} sets x to 2.0 and leaves y as it was, and a y
    // given as text is ignored. A missing or non-object vector changes nothing.
    if (!found || !found->is_object())
        return;
    if (const Json* x = JsonFields::Find(*found, "x"); x && x->is_number())
        out.x = x->get<float>();
    if (const Json* y = JsonFields::Find(*found, "y"); y && y->is_number())
        out.y = y->get<float>();
}

Json writeAuthor(const StoryAuthorInfo& author) {
    Json json = Json::object();
    json["VersionIndex"] = author.VersionIndex;
    json["LastUpdateTime"] = JsonFields::WriteDate(author.LastUpdateTime);
    json["Preview"] = JsonFields::Write(author.Preview);
    json["previewOffestRatio"] = writeVector(author.previewOffestRatio);
    json["previewSizeRatio"] = writeVector(author.previewSizeRatio);
    json["Name"] = JsonFields::Write(author.Name);
    json["Portriat"] = JsonFields::Write(author.Portriat);
    json["Mark"] = JsonFields::Write(author.Mark);
    json["UID"] = JsonFields::Write(author.UID);
    json["SourceOriginal"] = author.SourceOriginal;
    json["Comment"] = JsonFields::Write(author.Comment);
    // For whoever reads the file; nothing reads these back.
    json["QuestionCount"] = author.QuestionCount();
    json["AnswerCorrectRate"] = author.AnswerCorrectRate();
    json["StageClearTotalCount"] = author.StageClearTotalCount();
    return json;
}

void readAuthor(const Json& json, StoryAuthorInfo& author) {
    JsonFields::Read(json, "VersionIndex", author.VersionIndex);
    JsonFields::Read(json, "LastUpdateTime", author.LastUpdateTime);
    JsonFields::Read(json, "Preview", author.Preview);
    readVector(json, "previewOffestRatio", author.previewOffestRatio);
    readVector(json, "previewSizeRatio", author.previewSizeRatio);
    JsonFields::Read(json, "Name", author.Name);
    JsonFields::Read(json, "Portriat", author.Portriat);
    JsonFields::Read(json, "Mark", author.Mark);
    JsonFields::Read(json, "UID", author.UID);
    JsonFields::Read(json, "SourceOriginal", author.SourceOriginal);
    JsonFields::Read(json, "Comment", author.Comment);
}

Json writeUgcExtras(const StroyFlowUgcData& ugc) {
    Json json = Json::object();
    // Ratios and picture paths stay apart from the row's own fields: "bg" and "truthImg" occur
    // both in here and in the enclosing row, as separate values.
    json["updateDate"] = JsonFields::WriteDate(ugc.updateDate);
    json["truthImageOffestRatio"] = writeVector(ugc.truthImageOffestRatio);
    json["truthImageSizeRatio"] = writeVector(ugc.truthImageSizeRatio);
    json["bgOffestRatio"] = writeVector(ugc.bgOffestRatio);
    json["bgSizeRatio"] = writeVector(ugc.bgSizeRatio);
    json["bg"] = JsonFields::Write(ugc.bg);
    json["truthImg"] = JsonFields::Write(ugc.truthImg);
    return json;
}

void readUgcExtras(const Json& json, StroyFlowUgcData& ugc) {
    JsonFields::Read(json, "updateDate", ugc.updateDate);
    readVector(json, "truthImageOffestRatio", ugc.truthImageOffestRatio);
    readVector(json, "truthImageSizeRatio", ugc.truthImageSizeRatio);
    readVector(json, "bgOffestRatio", ugc.bgOffestRatio);
    readVector(json, "bgSizeRatio", ugc.bgSizeRatio);
    JsonFields::Read(json, "bg", ugc.bg);
    JsonFields::Read(json, "truthImg", ugc.truthImg);
}

Json writeStoryRow(const StorysConfigDB& row) {
    Json json = Json::object();
    // A row without extras writes null, and readStoryRow then skips them.
    json["ugc"] = row.ugc ? writeUgcExtras(*row.ugc) : Json(nullptr);
    json["rowIndex"] = row.rowIndex;
    json["id"] = JsonFields::Write(row.id);
    json["title"] = JsonFields::Write(row.title);
    json["truth"] = JsonFields::Write(row.truth);
    json["story"] = row.story;
    json["questions"] = row.questions;
    json["difficult"] = row.difficult;
    json["truthImg"] = JsonFields::Write(row.truthImg);
    json["bg"] = JsonFields::Write(row.bg);
    json["voice"] = JsonFields::Write(row.voice);
    // Stored as a number, so reordering the enumerators would change what existing files say.
    json["narrator"] = static_cast<int>(row.narrator);
    json["requirePiece"] = row.requirePiece;
    json["extArg"] = JsonFields::Write(row.extArg);
    json["IsDay"] = row.IsDay();
    return json;
}

void readStoryRow(const Json& json, StorysConfigDB& row) {
    // The shared row reader runs first. The extras are then read into a newly made object, so they
    // replace any that the first step set, and fields missing from the file keep their defaults.
    from_json(json, row);
    if (const Json* ugc = JsonFields::Find(json, "ugc"); ugc && ugc->is_object())
        readUgcExtras(*ugc, row.ugc.emplace());
}

Json writeKeywords(const StoryKeywordsDB& keywords) {
    // Starting from an explicit array makes an empty keyword list come out as [] instead of null;
    // the same goes for the sub-keywords.
    Json mains = Json::array();
    for (const auto& main : keywords.mainKeywords) {
        Json subs = Json::array();
        for (const auto& sub : main.subKeys)
            subs.push_back({{"subKey", JsonFields::Write(sub.subKey)},
                            {"answerResult", static_cast<int>(sub.answerResult)},
                            {"answerStatement", JsonFields::Write(sub.answerStatement)},
                            {"avatarId", JsonFields::Write(sub.avatarId)},
                            {"optionDesc", JsonFields::Write(sub.optionDesc)},
                            {"unlock", JsonFields::Write(sub.unlock)},
                            {"good", sub.good},
                            {"rowIndex", sub.rowIndex}});
        mains.push_back({{"mainKey", JsonFields::Write(main.mainKey)},
                         {"depend", JsonFields::Write(main.depend)},
                         {"subKeys", std::move(subs)},
                         {"rowIndex", main.rowIndex}});
    }
    return Json{{"id", JsonFields::Write(keywords.id)}, {"mainKeywords", std::move(mains)}};
}

/// A part that is null or not an object leaves the bare part in place.
template <typename Part, typename Read>
void readPart(const Json& json, std::string_view key, Part& part, Read read) {
    // Unlike the three-argument readPart above, this one fills an existing object and never
    // removes it, so the caller has to pass a part that is already there.
    if (const Json* found = JsonFields::Find(json, key); found && found->is_object())
        read(*found, part);
}

} // namespace

// Accepts a record with missing parts and writes those as null. Reading the result back gives bare
// parts in their place, not null ones.
Json UgcInfoToJson(const PersistentUgcInfo& info) {
    Json json = Json::object();
    json["Key"] = JsonFields::Write(info.Key);
    json["SteamItemId"] = JsonFields::Write(info.SteamItemId);
    json["allowShare"] = info.allowShare;
    json["Language"] = JsonFields::Write(info.Language);
    json["storyAuthorInfo"] = info.storyAuthorInfo ? writeAuthor(*info.storyAuthorInfo) : Json(nullptr);
    json["storyFlowData"] = info.storyFlowData ? writeStoryRow(*info.storyFlowData) : Json(nullptr);
    json["storyKeywordData"] = info.storyKeywordData ? writeKeywords(*info.storyKeywordData) : Json(nullptr);
    return json;
}

std::shared_ptr<PersistentUgcInfo> UgcInfoFromJson(const Json& json) {
    // Just the outermost value is strict: an array or a number throws, while an object without any
    // known key yields a bare record.
    if (!json.is_object())
        throw std::invalid_argument(fmt::format("a puzzle is a JSON object, not {}", json.type_name()));
    auto info = std::make_shared<PersistentUgcInfo>();
    JsonFields::Read(json, "Key", info->Key);
    JsonFields::Read(json, "SteamItemId", info->SteamItemId);
    JsonFields::Read(json, "allowShare", info->allowShare);
    JsonFields::Read(json, "Language", info->Language);
    readPart(json, "storyAuthorInfo", *info->storyAuthorInfo, readAuthor);
    readPart(json, "storyFlowData", *info->storyFlowData, readStoryRow);
    // The lambda picks the from_json overload for keywords; the bare name stands for several
    // functions, so the template could not deduce which one is meant.
    readPart(json, "storyKeywordData", *info->storyKeywordData,
             [](const Json& part, StoryKeywordsDB& keywords) { from_json(part, keywords); });
    return info;
}

namespace Utils {

// An empty result means that the content passed. A blank title, story or truth returns at once
// with that one line, while problems with questions and keywords are collected, one line each.
std::string UgcContentCheck(const PersistentUgcInfo& ugcData) {
    const auto blank = [](const std::optional<std::string>& value) {
        // Trimming comes first, so a text of spaces alone counts as blank, just like an absent
        // one.
        return StringExtension::TrimUnicode(value.value_or("")).empty();
    };
    // Stands in for a missing story row so that the checks need no null test. It is a named local
    // because row may refer to it until the function ends.
    const StorysConfigDB bare;
    const StorysConfigDB& row = ugcData.storyFlowData ? *ugcData.storyFlowData : bare;
    if (blank(row.title))
        return fmt::format("{} 文本为空。\n", "故事标题");
    if (blank(row.story))
        return fmt::format("{} 文本为空。\n", "故事内容");
    if (blank(row.truth))
        return fmt::format("{} 文本为空。\n", "故事真相");
    std::string report;
    // Counts from 1 for the report and subtracts 1 for the index: if the second question has two
    // answers, the line reads "问题2选项 不足3个。".
    for (std::size_t n = 1; n <= row.questions.size(); ++n) {
        const StoryQuestion& question = row.questions[n - 1];
        if (blank(question.question))
            report += fmt::format("{} 文本为空。\n", fmt::format("问题{}", n));
        // Counts the answers without looking at their text; CheckIfUploadable is the check that
        // rejects empty ones.
        if (!question.answers || question.answers->size() < 3)
            report += fmt::format("{} 不足3个。\n", fmt::format("问题{}选项", n));
    }
    const std::vector<MainKeywordData> none;
    const auto& mains = ugcData.storyKeywordData ? ugcData.storyKeywordData->mainKeywords : none;
    if (mains.size() < StoryKeywordsDB::MinMainKeywordCount)
        report += fmt::format("{} 不足4个。\n", "关键词");
    // The main keyword goes in as an argument, not as part of the format, so braces typed by the
    // player are printed as they are.
    for (const auto& main : mains)
        if (main.subKeys.size() < MainKeywordData::MinSubKeywordCount)
            report += fmt::format("{} 不足4个。\n", fmt::format("{}子关键词", text(main.mainKey)));
    return report;
}

} // namespace Utils
