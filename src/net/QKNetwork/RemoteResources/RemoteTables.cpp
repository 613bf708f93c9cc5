/*
 * Fetches what an index entry points to and narrows the index by locale; puzzle failures throw to
 * the caller, while a missing picture is just null.
 */
#include "net/QKNetwork/RemoteResources/RemoteTables.h"

#include "net/QKNetwork/QKApiRoutes.h"
#include "net/QKNetwork/QKWebRequest.h"

#include "core/Utils/Compression.h"

#include <nlohmann/json.hpp>

namespace QKNetwork::RemoteResources {
namespace {

// Takes the URL by value so that the coroutine frame owns it across suspension.
engine::Task<std::shared_ptr<engine::Texture>> DownloadPicture(std::string url) {
    if (url.empty())
        co_return nullptr;
    co_return co_await QKWebRequest::GetTexture(std::move(url), false)->SubmitThenRelease();
}

} // namespace

std::string UgcStoryIndexTableEntry::RemotePath() const {
    // A fileHash of ab12 gives content/UgcStory/ab12.zuro.
    return std::string(UgcStoryIndexTable::CosUgcStoryFolder) + EscapePathSegment(fileHash) + ".zuro";
}

engine::Task<std::string> UgcStoryIndexTableEntry::DownloadZuroText() const {
    auto agent = QKWebRequest::GetBinary(QKCosRoute{RemotePath()}.Url());
    // Without this a failed transfer would answer the empty result, leaving nothing for the
    // dereference of received below.
    agent->SetRethrowOnError(true);
    const auto received = co_await agent->SubmitThenRelease();
    // The fixed buffer bounds the output, however far the download would inflate.
    std::vector<std::uint8_t> buffer(MaxZuroSize);
    const auto inflated = Utils::GzipDecompress(received->Data(), buffer);
    std::string text(reinterpret_cast<const char*>(inflated.data()), inflated.size());
    if (!nlohmann::json::accept(text))
        throw Utils::InvalidDataError("the published puzzle is not JSON text");
    co_return text;
}

engine::Task<std::shared_ptr<engine::Texture>> UgcStoryIndexTableEntry::DownloadBackgroundImage() const {
    return DownloadPicture(storyBackgroundUrl);
}

engine::Task<std::shared_ptr<engine::Texture>> UgcStoryIndexTableEntry::DownloadTruthImage() const {
    return DownloadPicture(storyTruthUrl);
}

const OrderedMap<std::string, UgcStoryIndexTableEntry>& UgcStoryIndexTable::Details() const {
    // An engaged but empty map still counts as filtered, so a table without matches is scanned
    // once; later changes to details or MatchLocale are not picked up.
    if (!filtered) {
        filtered.emplace();
        for (const auto& [uid, entry] : details)
            if (!MatchLocale || MatchLocale(entry))
                filtered->insert_or_assign(uid, entry);
    }
    return *filtered;
}

} // namespace QKNetwork::RemoteResources
