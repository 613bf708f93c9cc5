#pragma once

#include "engine/async/Task.h"
#include "state/Ugc/PersistentUgcInfo.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

/// Where a player-made puzzle came from.
enum class UgcSource { Mine = 0, Workshop = 1, Code = 2 };

using UgcMap = std::map<std::string, std::shared_ptr<PersistentUgcInfo>>;

/// The player-made puzzles of this installation, by source and keyed by folder name, and the layout of their
/// folders. Filled once at start-up by `GameUgcDataLoad`; the puzzle files hold the state.
class PersistentUgcData {
public:
    static PersistentUgcData& Instance();
    /// A new, empty store with no maps.
    static void Reset();

    static constexpr const char* ZuroFileName = "main.zuro";
    static constexpr const char* BackgroundImageFileName = "bg.jpg";
    static constexpr const char* TruthImageFileName = "truth.jpg";
    static constexpr const char* PreviewImageFileName = "preview.jpg";
    /// The JSON text of one puzzle is never longer than this, written or read.
    static constexpr std::size_t MaxJsonBytes = 1'048'576;

    std::shared_ptr<UgcMap> MyUgc;
    std::shared_ptr<UgcMap> DownloadedUgc;
    std::shared_ptr<UgcMap> CodeUgc;
    /// The persistent data folder + "/Ugcs"; set once.
    std::string SaveUgcPath;

    /// Three new empty maps.
    void SetDefault();

    /// Absent for the workshop source while no download folder is set.
    std::optional<std::string> GetUgcRootDir(UgcSource source) const;
    /// Absent when the source has no root, and for a key that is empty, "." or ".." or holds a path separator.
    std::optional<std::string> GetUgcItemDir(const std::string& key, UgcSource source) const;
    std::optional<std::string> GetUgcBgPath(const std::string& key, UgcSource source) const;
    std::optional<std::string> GetUgcTruthPath(const std::string& key, UgcSource source) const;
    std::optional<std::string> GetUgcZuroPath(const std::string& key, UgcSource source) const;
    std::optional<std::string> GetUgcPreviewPath(const std::string& key, UgcSource source) const;

    bool TryAddDownloadUgc(const std::string& key, std::shared_ptr<PersistentUgcInfo> info);
    bool RemoveDownloadUgc(const std::string& key);
    /// False when the record has no key.
    bool UpdateMyUgc(std::shared_ptr<PersistentUgcInfo> info);
    bool RemoveMyUgc(const std::optional<std::string>& id);
    /// A copy that shares the maps.
    PersistentUgcData Clone() const;

    /// Brings "bg.jpg" and "preview.jpg" of an own puzzle up to date with its chosen pictures.
    engine::Task<> SyncMyUgcPreview(std::shared_ptr<PersistentUgcInfo> ugcInfo);
};
