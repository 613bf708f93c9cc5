/*
 * Moves player-made puzzles between memory and disk. Saving turns a puzzle into JSON, encodes it
 * and writes it to the folder for its key and source; loading walks the folders of the three
 * sources at start and fills one map for each. The folder name is the key on both ways, so it
 * overrides what a file says about itself. Saving reports trouble by exception, while loading logs
 * it and skips the puzzle.
 */
#include "state/GlobalBehavior.h"

#include "engine/Log.h"
#include "engine/io/Files.h"
#include "state/GlobalData.h"
#include "state/Ugc/PersistentUgcData.h"
#include "state/Ugc/UgcFile.h"
#include "state/Ugc/UgcKeys.h"

#include <filesystem>
#include <fmt/format.h>
#include <stdexcept>
#include <system_error>

using engine::Log;
namespace fs = std::filesystem;

// Author details, update time and language are written into info before the checks, so they stay
// changed in memory even when the save throws. A null info is ignored; a key without a folder or
// an overlong text throws.
void GlobalBehavior::GamePersistentSave(const std::shared_ptr<PersistentUgcInfo>& info, UgcSource source) {
    if (!info)
        return;
    if (!info->storyAuthorInfo)
        info->storyAuthorInfo = std::make_unique<StoryAuthorInfo>();
    info->storyAuthorInfo->SyncInfoFromGlobal();
    info->storyAuthorInfo->LastUpdateTime = Dates::UtcNow();
    info->Language = UgcLocale();

    const std::string key = info->Key.value_or("");
    const auto path = PersistentUgcData::Instance().GetUgcZuroPath(key, source);
    if (!path)
        throw std::invalid_argument(fmt::format("no folder for the puzzle \"{}\"", key));
    const std::string json = UgcInfoToJson(*info).dump(2);
    // A text of at most 8 bytes, such as "{}", holds no puzzle, so the existing file is left
    // alone.
    if (json.size() <= 8)
        return;
    // A text the reader refuses must not replace one it accepts.
    if (json.size() > PersistentUgcData::MaxJsonBytes)
        throw std::length_error(fmt::format("the puzzle is {} bytes of text, more than the {} a puzzle may hold",
                                            json.size(), PersistentUgcData::MaxJsonBytes));
    engine::WriteFile(*path, EncodeUgcFile(json));
}

// Clears the id in memory first and then saves to the player's own folder, whichever source the
// puzzle came from. If the save throws, the file keeps the old id.
void GlobalBehavior::GamePersistentResetSteamId(const std::shared_ptr<PersistentUgcInfo>& info) {
    if (!info)
        return;
    info->SteamItemId.reset();
    GamePersistentSave(info, UgcSource::Mine);
    Log::Info("已经重置{}的SteamId值为空", info->Key.value_or(""));
}

// Returns null after logging when the file is missing, too large, unreadable or refused by the
// decoder, so one bad puzzle cannot stop the loop in GameUgcDataLoad.
std::shared_ptr<PersistentUgcInfo> GlobalBehavior::GameUgcDataLoadSingle(const std::string& rootpath) {
    const fs::path path = fs::path(rootpath) / PersistentUgcData::ZuroFileName;
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        Log::Error("main.zuro NOT Found, Path: {}", rootpath);
        return nullptr;
    }
    try {
        // The size is checked before reading, so an oversized file is never pulled into memory.
        if (fs::file_size(path) > MaxUgcFileBytes)
            throw std::length_error("the file is larger than any puzzle");
        const auto text = engine::ReadFile(path);
        if (!text)
            throw std::runtime_error("the file cannot be read");
        return DecodeUgcFile(*text);
    } catch (const std::exception& failure) {
        Log::Error("main.zuro cannot be read, Path: {}: {}", rootpath, failure.what());
        return nullptr;
    }
}

void GlobalBehavior::GameUgcDataLoad() {
    PersistentUgcData& store = PersistentUgcData::Instance();
    // Reset comes first, so the map pointers taken below belong to the fresh store.
    store.SetDefault();
    if (!GlobalData::Instance()) {
        Log::Error("GlobalData is null");
        return;
    }
    const std::pair<UgcSource, UgcMap*> sources[] = {{UgcSource::Code, store.CodeUgc.get()},
                                                     {UgcSource::Workshop, store.DownloadedUgc.get()},
                                                     {UgcSource::Mine, store.MyUgc.get()}};
    for (const auto& [source, map] : sources) {
        const auto root = store.GetUgcRootDir(source);
        std::error_code error;
        if (!root || !fs::is_directory(*root, error))
            continue;
        try {
            // The error code covers opening the folder, but stepping to the next entry can still
            // throw, which the catch below handles.
            for (const auto& entry : fs::directory_iterator(*root, error)) {
                if (!entry.is_directory(error))
                    continue;
                const std::string folder = entry.path().filename().string();
                if (!IsUsableUgcKey(folder))
                    continue;
                auto info = GameUgcDataLoadSingle(entry.path().string());
                if (!info)
                    continue;
                // The folder is the puzzle's identity: a key inside the file must never point anywhere else.
                info->Key = folder;
                info->storyFlowData->id = folder;
                info->storyKeywordData->id = folder;
                if (source == UgcSource::Workshop)
                    info->SteamItemId = folder;
                (*map)[folder] = std::move(info);
            }
        } catch (const fs::filesystem_error& failure) {
            // The puzzles read so far stay; the start goes on.
            Log::Error("[Ugc] the folder {} cannot be listed: {}", *root, failure.what());
        }
    }
}
