#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>

class RuntimeTexture;

/// The preview pictures of published puzzles, by story uid, kept for the whole run so that paging and coming back
/// need no download. It holds at most `Capacity` pictures; past that the uid that sorts first goes. The cache only
/// shares its pictures: a card that shows an evicted one keeps it until the card is filled again.
template <class Picture>
class PreviewCache {
public:
    static constexpr std::size_t Capacity = 100;

    struct OnlineTexture {
        std::shared_ptr<Picture> Tex;
        /// A card that meets a marked entry downloads it again.
        bool NeedUpdate = false;
    };

    /// Null when the uid has no entry.
    const OnlineTexture* Find(const std::string& uid) const {
        const auto found = entries.find(uid);
        return found == entries.end() ? nullptr : &found->second;
    }

    /// Keeps a downloaded picture, replacing the uid's earlier one; the new entry may be the one evicted.
    void Store(const std::string& uid, std::shared_ptr<Picture> picture) {
        entries.insert_or_assign(uid, OnlineTexture{std::move(picture), false});
        while (entries.size() > Capacity)
            entries.erase(entries.begin());
    }

    std::size_t Size() const { return entries.size(); }
    void Clear() { entries.clear(); }

private:
    std::map<std::string, OnlineTexture> entries;
};

using UgcPreviewCache = PreviewCache<RuntimeTexture>;

/// The run's one cache of preview pictures.
UgcPreviewCache& TheUgcPreviewCache();

/// A downloaded preview as the run keeps it: a copy without mip maps, compressed and no longer readable by the
/// processor. Null, with the reason logged, for bytes that hold no picture.
std::shared_ptr<RuntimeTexture> KeepDownloadedPreview(std::span<const std::uint8_t> bytes);
