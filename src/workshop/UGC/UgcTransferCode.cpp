/*
 * Carries a puzzle between players as text, by two separate routes. On the short route a record is
 * reduced to `MobileUgcTransferData`, written as JSON, gzipped and Base64-encoded; reading undoes
 * these steps in reverse and then either fills a new default puzzle or overwrites an existing one.
 * On the share route the whole record is enciphered between two markers, and reading rebuilds a
 * record from it directly. Exceptions from the codecs and from JSON are caught where each text is
 * made or read, so callers test the returned value.
 */
#include "workshop/UGC/UgcTransferCode.h"

#include "core/StringExtension.h"
#include "core/Utils/Compression.h"
#include "engine/Log.h"
#include "engine/io/Settings.h"
#include "state/JsonFields.h"
#include "state/Ugc/UgcFile.h"
#include "workshop/UGC/RijndaelEncryption.h"

#include <algorithm>
#include <fmt/format.h>

using engine::Log;
using JsonFields::Json;

// The JSON conversions of nlohmann find this pair by argument type, so no caller names them. A key
// renamed here must be renamed in `from_json` too, and codes already passed around still carry the
// old one.
void to_json(Json& json, const MobileUgcTransferData& data) {
    json = Json::object();
    json["title"] = JsonFields::Write(data.title);
    json["story"] = JsonFields::Write(data.story);
    json["truth"] = JsonFields::Write(data.truth);
    json["difficult"] = data.difficult;
    json["questions"] = JsonFields::Write(data.questions);
    json["storyKeywordData"] = JsonFields::Write(data.storyKeywordData);
    json["portraitId"] = JsonFields::Write(data.portraitId);
    json["markId"] = JsonFields::Write(data.markId);
}

void from_json(const Json& json, MobileUgcTransferData& data) {
    JsonFields::Read(json, "title", data.title);
    JsonFields::Read(json, "story", data.story);
    JsonFields::Read(json, "truth", data.truth);
    JsonFields::Read(json, "difficult", data.difficult);
    JsonFields::Read(json, "questions", data.questions);
    JsonFields::Read(json, "storyKeywordData", data.storyKeywordData);
    JsonFields::Read(json, "portraitId", data.portraitId);
    JsonFields::Read(json, "markId", data.markId);
}

namespace UgcTransferCode {

namespace {

// Enciphering and deciphering both read the setting here at the time of the call, so a share text
// needs the same value on both ends.
std::string shareSalt() {
    return engine::Settings::Instance().GetString("shareSalt", "");
}

bool hasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

} // namespace

MobileUgcTransferData BuildMobileUgcTransferData(const PersistentUgcInfo& info) {
    MobileUgcTransferData data;
    if (const StorysConfigDB* row = info.storyFlowData.get()) {
        data.title = row->title;
        data.story = row->story;
        data.truth = row->truth;
        data.difficult = row->difficult;
        data.questions = row->questions;
    }
    // `emplace` creates the empty snapshot that is then filled in place; a record without keyword
    // data leaves the field absent.
    if (info.storyKeywordData)
        info.storyKeywordData->PopulateSnapshotData(data.storyKeywordData.emplace());
    if (info.storyAuthorInfo) {
        data.portraitId = info.storyAuthorInfo->Portriat;
        data.markId = info.storyAuthorInfo->Mark;
    }
    return data;
}

std::optional<std::string> GenerateMobileUgcTransferCode(const PersistentUgcInfo& info) {
    // `dump` throws on text that is not valid UTF-8, and the compression may fail as well; both
    // end as an absent code.
    try {
        const std::string json = Json(BuildMobileUgcTransferData(info)).dump();
        return Utils::ToBase64(Utils::GZipCompress({reinterpret_cast<const std::uint8_t*>(json.data()), json.size()}));
    } catch (const std::exception& error) {
        Log::Error("[UgcTransferCode] 生成分享码失败: {}", error.what());
        return std::nullopt;
    }
}

bool TryParseMobileUgcTransferCode(std::string_view code, MobileUgcTransferData& data) {
    // Cleared before anything can fail, so content from an earlier call never survives a refused
    // code.
    data = {};
    const std::string_view trimmed = StringExtension::TrimUnicode(code);
    if (trimmed.empty())
        return false;
    try {
        const auto compressed = Utils::FromBase64(trimmed);
        // The fixed output buffer bounds how much memory a small pasted code can claim when it
        // inflates.
        std::vector<std::uint8_t> buffer(MaxCodeJsonBytes);
        const auto json = Utils::GzipDecompress(compressed, buffer);
        data = ParseOutsideJson({reinterpret_cast<const char*>(json.data()), json.size()}).get<MobileUgcTransferData>();
    } catch (const std::exception& error) {
        Log::Error("[UgcTransferCode] 分享码无法读取: {}", error.what());
        data = {};
        return false;
    }
    // A code with only questions or a difficulty answers false, yet `data` keeps what was read;
    // callers must go by the result.
    return hasText(data.title) || hasText(data.story) || hasText(data.truth);
}

bool TryCreateUgcFromMobileTransferCode(std::string_view code, std::shared_ptr<PersistentUgcInfo>& ugcInfo) {
    ugcInfo.reset();
    MobileUgcTransferData data;
    if (!TryParseMobileUgcTransferCode(code, data))
        return false;
    try {
        auto created = PersistentUgcInfo::CreateDefault();
        OverwriteUgcWithMobileTransferData(*created, data);
        // Handed over only after the overwrite has succeeded, so the caller sees a complete puzzle
        // or null, never a half-filled one.
        ugcInfo = std::move(created);
    } catch (const std::exception& error) {
        Log::Error("[UgcTransferCode] 无法创建故事: {}", error.what());
        return false;
    }
    return true;
}

void OverwriteUgcWithMobileTransferData(PersistentUgcInfo& target, const MobileUgcTransferData& data) {
    target.SteamItemId.reset();
    if (!target.storyFlowData)
        target.storyFlowData = std::make_unique<StorysConfigDB>();
    StorysConfigDB& row = *target.storyFlowData;
    row.title = data.title.value_or("");
    row.story = data.story.value_or("");
    row.truth = data.truth.value_or("");
    // A record without flow data is sent with difficulty 0, which becomes 1 here; a 7 would become
    // 3.
    row.difficult = std::clamp(data.difficult, 1, 3);
    row.questions.clear();
    // `value_or` returns a new vector that lives as long as the loop; an absent list leaves the
    // puzzle without questions.
    for (const auto& question : data.questions.value_or(std::vector<StoryQuestion>{}))
        row.questions.emplace_back(question.question, question.answers);
    row.bg = "";
    row.truthImg = "";
    if (!row.ugc)
        row.ugc.emplace();
    row.ugc->bg = "";
    row.ugc->truthImg = "";
    // Local time here, but UTC for the author's `LastUpdateTime` below; the two can't be compared
    // directly.
    row.ugc->updateDate = Dates::LocalNow();

    if (!target.storyKeywordData)
        target.storyKeywordData = std::make_unique<StoryKeywordsDB>();
    target.storyKeywordData->CopyFromSnapshotData(data.storyKeywordData.value_or(StoryKeywordDBSnapshot{}));
    // Set after the snapshot is copied in, so both ids end up as the target's own key whatever the
    // copy did to them.
    row.id = target.Key;
    target.storyKeywordData->id = target.Key;

    if (!target.storyAuthorInfo)
        target.storyAuthorInfo = std::make_unique<StoryAuthorInfo>();
    StoryAuthorInfo& author = *target.storyAuthorInfo;
    author.LastUpdateTime = Dates::UtcNow();
    author.Preview = "";
    // Portrait and mark are replaced only when the code carries them; otherwise the target keeps
    // its own.
    if (data.portraitId)
        author.Portriat = data.portraitId;
    if (data.markId)
        author.Mark = data.markId;
}

std::string GeneratorUgcSharedCode(const PersistentUgcInfo& info) {
    std::string cipher;
    try {
        // If this throws, `cipher` stays empty and the readable lines are still returned, with
        // nothing between the markers.
        cipher = Utils::RijndaelEncryption::EncryptRijndael(UgcInfoToJson(info).dump(2), shareSalt());
    } catch (const std::exception& error) {
        Log::Error("[UgcTransferCode] 分享文本加密失败: {}", error.what());
    }
    const std::string author = info.storyAuthorInfo ? info.storyAuthorInfo->Name.value_or("") : "";
    // Gives `row` something to refer to when the record has no flow data; it must live until the
    // text is formatted.
    const StorysConfigDB bare;
    const StorysConfigDB& row = info.storyFlowData ? *info.storyFlowData : bare;
    return fmt::format("{} 分享的海龟汤故事：\n{}\n{}\n（复制下面代码到游戏中可进行挑战。）\n{}{}{}", author,
                       row.title.value_or(""), row.story, ShareStartMarker, cipher, ShareEndMarker);
}

std::shared_ptr<PersistentUgcInfo> ParseSharedCode(std::string_view code) {
    const std::size_t start = code.find(ShareStartMarker);
    const std::size_t end = code.find(ShareEndMarker);
    // The `npos` tests come first because adding to `npos` would wrap around. The last test keeps
    // the unsigned length below from wrapping: a start marker at 10 is 18 characters long, so an
    // end marker at 28 gives an empty cipher and one before 28 is refused.
    if (start == std::string_view::npos || end == std::string_view::npos || end < start + ShareStartMarker.size())
        return nullptr;
    const std::string_view cipher = code.substr(start + ShareStartMarker.size(), end - start - ShareStartMarker.size());
    try {
        const std::string json = Utils::RijndaelEncryption::DecryptRijndael(cipher, shareSalt());
        return UgcInfoFromJson(ParseOutsideJson(json));
    } catch (const std::exception& error) {
        Log::Error("[UgcTransferCode] 分享文本无法读取: {}", error.what());
        return nullptr;
    }
}

} // namespace UgcTransferCode
