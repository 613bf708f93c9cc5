/*
 * Answers whether the player has any game save by comparing file names with two wildcard patterns.
 * The constructor derives the patterns from the slot masks, and the folder is read afresh on each
 * question.
 */
#include "story/state/QKIOSaveSlotManager.h"

namespace {

/// "GameSave{}" → prefix "GameSave", suffix "" (the slot number goes between).
std::pair<std::string, std::string> splitMask(const std::string& mask) {
    auto at = mask.find("{}");
    if (at == std::string::npos)
        return {mask, ""};
    return {mask.substr(0, at), mask.substr(at + 2)};
}

// The star may stand for nothing. The length test keeps prefix and suffix from sharing characters:
// "aba" does not match "ab*ba", as 3 < 4.
bool matches(const std::string& name, const std::string& pattern) {
    auto star = pattern.find('*');
    if (star == std::string::npos)
        return name == pattern;
    auto prefix = pattern.substr(0, star);
    auto suffix = pattern.substr(star + 1);
    return name.size() >= prefix.size() + suffix.size() && name.starts_with(prefix) && name.ends_with(suffix);
}

} // namespace

QKIOGameStateSlotManager::QKIOGameStateSlotManager(std::filesystem::path gameDataPath, QKStateConfiguration config)
    : QKIOSaveSlotManager(std::move(gameDataPath), std::move(config)) {
    // The member is read because the parameter of the same name has been moved from.
    auto [savePrefix, saveSuffix] = splitMask(this->config.saveSlotMask);
    savePattern = savePrefix + "*" + saveSuffix + "." + Extension();
    auto [quickPrefix, quickSuffix] = splitMask(this->config.quickSaveSlotMask);
    quickSavePattern = quickPrefix + "*" + quickSuffix + "." + Extension();
}

bool QKIOGameStateSlotManager::AnySaveExists() const {
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range and the answer
    // false instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(SaveDataPath(), error)) {
        auto name = entry.path().filename().string();
        if (entry.is_regular_file() && (matches(name, savePattern) || matches(name, quickSavePattern)))
            return true;
    }
    return false;
}
