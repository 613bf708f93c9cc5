#pragma once

#include "state/Ugc/PersistentUgcInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What a transfer code carries of a puzzle: its texts, difficulty, final questions and keyword tree, and the
/// author's portrait and mark; never pictures, the author's name or comment.
struct MobileUgcTransferData {
    std::optional<std::string> title;
    std::optional<std::string> story;
    std::optional<std::string> truth;
    int difficult = 0;
    std::optional<std::vector<StoryQuestion>> questions;
    std::optional<StoryKeywordDBSnapshot> storyKeywordData;
    std::optional<std::string> portraitId;
    std::optional<std::string> markId;
};

void to_json(nlohmann::ordered_json& json, const MobileUgcTransferData& data);
void from_json(const nlohmann::ordered_json& json, MobileUgcTransferData& data);

/// The two texts a player passes a puzzle on with. The transfer code is one line: Base64 of gzip of the compact
/// JSON of `MobileUgcTransferData`. The share text wraps the whole record, enciphered, between two markers.
/// Nothing here throws: failures are logged and answer null or false.
namespace UgcTransferCode {

/// A pasted code that inflates past this is refused.
inline constexpr std::size_t MaxCodeJsonBytes = 1'048'576;
inline constexpr std::string_view ShareStartMarker = "#Code:TovaskStart#";
inline constexpr std::string_view ShareEndMarker = "#Code:TovaskEnd#";

MobileUgcTransferData BuildMobileUgcTransferData(const PersistentUgcInfo& info);
std::optional<std::string> GenerateMobileUgcTransferCode(const PersistentUgcInfo& info);
/// True when the code reads and carries at least one of title, story and truth; surrounding white space is ignored.
bool TryParseMobileUgcTransferCode(std::string_view code, MobileUgcTransferData& data);
/// A new puzzle by the local player under a new key, with the code's content; not stored.
bool TryCreateUgcFromMobileTransferCode(std::string_view code, std::shared_ptr<PersistentUgcInfo>& ugcInfo);
/// Copies the record's content into `target`; its pictures are cleared and its ids stay the puzzle's key.
void OverwriteUgcWithMobileTransferData(PersistentUgcInfo& target, const MobileUgcTransferData& data);

/// Readable lines naming author, title and story, then the enciphered record between the markers.
std::string GeneratorUgcSharedCode(const PersistentUgcInfo& info);
/// The record between the first start marker and the first end marker after it, or null.
std::shared_ptr<PersistentUgcInfo> ParseSharedCode(std::string_view code);

} // namespace UgcTransferCode
