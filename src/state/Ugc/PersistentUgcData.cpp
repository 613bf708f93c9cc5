/*
 * Keeps a process-wide store of player-made puzzles, three maps behind shared pointers, and works
 * out where the files of a puzzle lie. Paths are built in steps: source to root folder, root and
 * checked key to puzzle folder, folder and fixed name to file; an absent result at one step passes
 * through to the end. The maps start as null, and SetDefault or the first add or update creates
 * them. SyncMyUgcPreview uses the same paths to copy or generate the two pictures of an own
 * puzzle.
 */
#include "state/Ugc/PersistentUgcData.h"

#include "engine/Log.h"
#include "engine/assets/Catalogue.h"
#include "engine/io/Files.h"
#include "engine/render/Bitmap.h"
#include "state/TmpData.h"
#include "state/Ugc/UgcKeys.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

using engine::Log;
namespace fs = std::filesystem;

namespace {

std::unique_ptr<PersistentUgcData> theUgcData;

std::optional<std::string> fileIn(const std::optional<std::string>& folder, const char* name) {
    if (!folder)
        return std::nullopt;
    return (fs::path(*folder) / name).string();
}

bool exists(const std::optional<std::string>& path) {
    std::error_code error;
    // The error_code overload does not throw, so a path that cannot be queried counts as missing,
    // as does a folder.
    return path && !path->empty() && fs::is_regular_file(*path, error);
}

bool sameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    // weakly_canonical also accepts a path whose last parts do not exist yet, as the target may
    // not on a first sync.
    const auto left = fs::weakly_canonical(a, error).string();
    const auto right = fs::weakly_canonical(b, error).string();
    return std::ranges::equal(left, right, [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

/// Bilinear scaling of the whole picture; the aspect is not kept.
engine::Bitmap scaled(const engine::Bitmap& source, int width, int height) {
    engine::Bitmap result(width, height);
    const auto sample = [&](int x, int y, int channel) {
        return static_cast<float>(
            source.At(std::clamp(x, 0, source.width - 1), std::clamp(y, 0, source.height - 1))[channel]);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Maps pixel centres, not corners: from width 1024 to 512, x = 0 gives 0.5 * 1024 /
            // 512 - 0.5 = 0.5, an even mix of source columns 0 and 1.
            const float sx = (static_cast<float>(x) + 0.5f) * source.width / width - 0.5f;
            const float sy = (static_cast<float>(y) + 0.5f) * source.height / height - 0.5f;
            // The floor matters when enlarging: from width 256 to 512, x = 0 gives sx = -0.25, so
            // x0 = -1 and fx = 0.75. A plain cast would give x0 = 0 and a negative weight. The
            // clamp in sample turns column -1 into the edge column.
            const int x0 = static_cast<int>(std::floor(sx));
            const int y0 = static_cast<int>(std::floor(sy));
            const float fx = sx - x0;
            const float fy = sy - y0;
            for (int c = 0; c < 4; ++c) {
                const float top = sample(x0, y0, c) * (1 - fx) + sample(x0 + 1, y0, c) * fx;
                const float bottom = sample(x0, y0 + 1, c) * (1 - fx) + sample(x0 + 1, y0 + 1, c) * fx;
                result.At(x, y)[c] = static_cast<std::uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    return result;
}

void writeJpeg(const engine::Bitmap& picture, const std::string& target) {
    const auto bytes = engine::EncodeJpeg(picture, 75);
    engine::WriteFile(target, std::as_bytes(std::span(bytes)));
}

} // namespace

// The reference is valid until the next Reset, which destroys the store it points to.
PersistentUgcData& PersistentUgcData::Instance() {
    if (!theUgcData)
        Reset();
    return *theUgcData;
}

void PersistentUgcData::Reset() {
    theUgcData = std::make_unique<PersistentUgcData>();
    theUgcData->SaveUgcPath = (engine::PlayerFolder() / "Ugcs").string();
}

// Swaps in new maps instead of clearing the old ones, so a Clone taken earlier keeps the entries
// it shared.
void PersistentUgcData::SetDefault() {
    MyUgc = std::make_shared<UgcMap>();
    DownloadedUgc = std::make_shared<UgcMap>();
    CodeUgc = std::make_shared<UgcMap>();
}

std::optional<std::string> PersistentUgcData::GetUgcRootDir(UgcSource source) const {
    if (source == UgcSource::Workshop) {
        const auto& downloads = TmpData::Instance().downloadUgcPath;
        if (!downloads || downloads->empty())
            return std::nullopt;
        return *downloads;
    }
    // Mine and Code share this root; just the workshop source has a folder of its own.
    return SaveUgcPath;
}

std::optional<std::string> PersistentUgcData::GetUgcItemDir(const std::string& key, UgcSource source) const {
    // The key comes from files and servers; it must stay one folder inside the root.
    if (!IsUsableUgcKey(key))
        return std::nullopt;
    const auto root = GetUgcRootDir(source);
    if (!root)
        return std::nullopt;
    return (fs::path(*root) / key).string();
}

std::optional<std::string> PersistentUgcData::GetUgcBgPath(const std::string& key, UgcSource source) const {
    return fileIn(GetUgcItemDir(key, source), BackgroundImageFileName);
}

std::optional<std::string> PersistentUgcData::GetUgcTruthPath(const std::string& key, UgcSource source) const {
    return fileIn(GetUgcItemDir(key, source), TruthImageFileName);
}

std::optional<std::string> PersistentUgcData::GetUgcZuroPath(const std::string& key, UgcSource source) const {
    return fileIn(GetUgcItemDir(key, source), ZuroFileName);
}

std::optional<std::string> PersistentUgcData::GetUgcPreviewPath(const std::string& key, UgcSource source) const {
    return fileIn(GetUgcItemDir(key, source), PreviewImageFileName);
}

bool PersistentUgcData::TryAddDownloadUgc(const std::string& key, std::shared_ptr<PersistentUgcInfo> info) {
    if (key.empty())
        return false;
    if (!DownloadedUgc)
        SetDefault();
    (*DownloadedUgc)[key] = std::move(info);
    return true;
}

bool PersistentUgcData::RemoveDownloadUgc(const std::string& key) {
    if (key.empty() || !DownloadedUgc)
        return false;
    return DownloadedUgc->erase(key) > 0;
}

// A record with the same key is replaced. The map slot is found from the record's own key before
// the assignment empties info.
bool PersistentUgcData::UpdateMyUgc(std::shared_ptr<PersistentUgcInfo> info) {
    if (!info || !info->Key)
        return false;
    if (!MyUgc)
        SetDefault();
    (*MyUgc)[*info->Key] = std::move(info);
    return true;
}

// True means that an id was given, not that an entry was removed; RemoveDownloadUgc does report
// the removal.
bool PersistentUgcData::RemoveMyUgc(const std::optional<std::string>& id) {
    if (!id)
        return false;
    if (MyUgc)
        MyUgc->erase(*id);
    return true;
}

PersistentUgcData PersistentUgcData::Clone() const {
    return *this;
}

// The record is taken by value so that the coroutine frame shares its ownership while the work
// runs.
engine::Task<> PersistentUgcData::SyncMyUgcPreview(std::shared_ptr<PersistentUgcInfo> ugcInfo) {
    const std::string key = ugcInfo->Key.value_or("");
    const auto bgTarget = GetUgcBgPath(key, UgcSource::Mine);
    const auto previewTarget = GetUgcPreviewPath(key, UgcSource::Mine);
    if (!bgTarget || !previewTarget)
        throw std::invalid_argument("a puzzle key cannot name a folder: \"" + key + "\"");
    // copy_file does not create folders, so the puzzle folder has to exist before the first
    // picture is copied.
    fs::create_directories(fs::path(*bgTarget).parent_path());

    const StorysConfigDB& row = *ugcInfo->storyFlowData;
    const auto& bgSource = row.bg;
    const bool bgUsable = exists(bgSource);
    if (bgUsable) {
        // copy_file reports an error when source and target are the same file, which happens when
        // a puzzle already points at its own "bg.jpg".
        if (sameFile(*bgSource, *bgTarget))
            Log::Info("Reuse BG {}", *bgTarget);
        else
            fs::copy_file(*bgSource, *bgTarget, fs::copy_options::overwrite_existing);
    } else if (exists(bgTarget)) {
        // Without a usable source, the picture of an earlier sync would otherwise stay behind as
        // the background.
        fs::remove(*bgTarget);
    }

    const auto& previewSource = ugcInfo->storyAuthorInfo->Preview;
    const bool previewSet = previewSource && !previewSource->empty();
    if (previewSet && exists(previewSource)) {
        if (sameFile(*previewSource, *previewTarget)) {
            Log::Info("Reuse Preview {}", *previewTarget);
        } else {
            fs::copy_file(*previewSource, *previewTarget, fs::copy_options::overwrite_existing);
            Log::Info("Copy Preview {} to {}", *previewSource, *previewTarget);
        }
    } else if (!previewSet && bgUsable) {
        // Reached just when no preview was chosen. A chosen preview whose file is gone takes the
        // stock picture below instead, even if the background is usable.
        const engine::Bitmap background = engine::LoadImageFile(*bgSource);
        Log::Info("{} {}", background.width, background.height);
        const engine::Bitmap preview = scaled(background, 512, 512);
        Log::Info("{} {}", preview.width, preview.height);
        writeJpeg(preview, *previewTarget);
        Log::Info("Convert BG {} to Preview {}", *bgSource, *previewTarget);
    } else {
        const char* name = row.IsDay() ? "Stage/BG/bgugcyellow_prev" : "Stage/BG/bgugcblue_prev";
        const auto picture = engine::Catalogue::Instance().PathOf(name);
        if (!picture)
            throw std::runtime_error(std::string("no picture ") + name);
        writeJpeg(engine::LoadImageFile(*picture), *previewTarget);
        Log::Info("Gen default Preview {}", *previewTarget);
    }
    co_return;
}
