/*
 * Keeps the global state in a local slot and in a platform archive, and turns archive bytes back
 * into a state map. A save writes locally first, then logs in, looks for the newest managed
 * archive and updates it or creates one. Both cloud reads share one download path, which logs in,
 * fetches, decodes and then applies. Failures met on the way become result values with a message
 * for the player, while cancellation is passed on as an exception. The look-up for the title runs
 * apart from these, raced against a timer.
 */
#include "platform/TapTapGlobalSaveProvider.h"

#include "engine/Errors.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Waits.h"
#include "engine/io/Files.h"
#include "novel/state/Deflate.h"
#include "platform/TapTapSdkRuntime.h"
#include "state/Dates.h"
#include "state/UIStrings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

using Json = nlohmann::ordered_json;

TapTapGlobalSaveProvider::TapTapGlobalSaveProvider(novel::StateManager& states,
                                                   std::shared_ptr<ILoginProvider> loginProvider, bool compressed,
                                                   std::filesystem::path cloudTempFolder)
    : DefaultGlobalSaveProvider(states),
      loginProvider(std::move(loginProvider)),
      compressed(compressed),
      cloudTempFolder(std::move(cloudTempFolder)) {
    // Tests the member, because the parameter of the same name has been moved from and is null by
    // now.
    if (!this->loginProvider)
        throw std::invalid_argument("loginProvider");
}

// Turns the login provider's word into a result. Cancel and failure stay apart, so the caller can
// tell a player's refusal from an error; an existing login returns without asking for another.
engine::Task<GlobalSaveOperationResult> TapTapGlobalSaveProvider::ensureLoggedIn() {
    if (loginProvider->IsLoggedIn())
        co_return GlobalSaveOperationResult::Ok();
    const std::string word = co_await loginProvider->Login();
    if (word == "Done")
        co_return GlobalSaveOperationResult::Ok();
    if (word == "Cancel")
        co_return GlobalSaveOperationResult::Cancel(UIStrings::云存档登录取消);
    co_return GlobalSaveOperationResult::Fail(UIStrings::云存档登录失败);
}

// An archive counts as managed by its name or, failing that, by the `kind` in its extra record, so
// one under another name is still found. buildMetadata writes both marks; changing both constants
// would orphan the archives already uploaded.
bool TapTapGlobalSaveProvider::IsManagedArchive(const std::optional<CloudArchive>& archive) {
    if (!archive)
        return false;
    if (archive->name == ArchiveName)
        return true;
    if (archive->extra.find_first_not_of(" \t\r\n") == std::string::npos)
        return false;
    // With exceptions turned off, malformed text gives a discarded value, for which is_object() is
    // false. Such an archive is passed over and does not end the search.
    const Json extra = Json::parse(archive->extra, nullptr, false);
    return extra.is_object() && extra.value("kind", "") == ArchiveTag;
}

engine::Task<std::optional<CloudArchive>> TapTapGlobalSaveProvider::findArchive() {
    // The newest managed archive; among equal times, the first in the platform's list.
    std::optional<CloudArchive> newest;
    // With times 100, 200 and 200 the second archive wins: 200 > 100 replaces the first, but 200 >
    // 200 does not replace the second.
    for (auto& archive : co_await TapTapSdkRuntime::Sdk().Archives().List())
        if (IsManagedArchive(archive) && (!newest || archive.modifiedAt > newest->modifiedAt))
            newest = std::move(archive);
    co_return newest;
}

CloudArchiveMetadata TapTapGlobalSaveProvider::buildMetadata() const {
    // The record holds UTC seconds for programs to compare; the title built below shows the player
    // local time.
    const Json extra = {{"kind", ArchiveTag}, {"slotId", ArchiveName}, {"updatedAt", Dates::UtcNow().ToUnixSeconds()}};
    return {ArchiveName, engine::Format("全局存档 {0:yyyy-MM-dd HH:mm:ss}", Dates::LocalNow()), extra.dump(2), 0};
}

// Must agree with DeserializeGlobalState on `compressed`. After flipping the flag, archives
// already uploaded would go to the wrong decoder.
std::string TapTapGlobalSaveProvider::serializeGlobalState() const {
    const std::string text = states.Global().ToJson().dump();
    return compressed ? novel::DeflateRaw(text) : text;
}

std::shared_ptr<novel::GlobalStateMap> TapTapGlobalSaveProvider::DeserializeGlobalState(const std::string& data) const {
    std::string text = compressed ? novel::InflateRaw(data, novel::maxInflatedSize) : data;
    // A byte-order mark may open the text.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    // Malformed text throws here, and valid JSON that is no object, such as `null` or `[]`, throws
    // just below, so no map is built from either.
    const Json json = Json::parse(text);
    if (!json.is_object())
        throw std::runtime_error("云存档反序列化结果为空。");
    auto map = std::make_shared<novel::GlobalStateMap>();
    map->FromJson(json);
    map->OnAfterDeserialize();
    return map;
}

// The local write stands by itself: when the login or the upload fails afterwards, the result
// speaks of the cloud part and the local save stays.
engine::Task<GlobalSaveOperationResult> TapTapGlobalSaveProvider::SaveGlobal(bool cloudUpload) {
    // Holds the provider alive in the coroutine's frame across the waits below.
    auto self = shared_from_this();
    const GlobalSaveOperationResult local = co_await DefaultGlobalSaveProvider::SaveGlobal(false);
    if (!local.Success() || !cloudUpload)
        co_return local;
    const GlobalSaveOperationResult login = co_await ensureLoggedIn();
    if (!login.Success())
        co_return login;
    try {
        TapTapSdkRuntime::EnsureInitialized();
        // What goes up is what was just written: without it on this machine there is nothing to upload.
        if (!states.GlobalSlots().SaveSlotExists(states.Configuration().globalSlotId))
            co_return GlobalSaveOperationResult::Fail(UIStrings::本地全局存档不存在);
        // The text is taken before the archive list is awaited, so changes to the state during
        // that wait are not part of this upload.
        std::string file = serializeGlobalState();
        const std::optional<CloudArchive> archive = co_await findArchive();
        CloudArchiveMetadata metadata = buildMetadata();
        auto& archives = TapTapSdkRuntime::Sdk().Archives();
        // Reusing the id replaces the archive found, so repeated saves do not pile up new ones.
        if (archive)
            co_await archives.Update(archive->archiveId, std::move(metadata), std::move(file));
        else
            co_await archives.Create(std::move(metadata), std::move(file));
        co_return GlobalSaveOperationResult::Ok(UIStrings::云存档上传成功);
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("[TapTapGlobalSaveProvider] 上传云存档失败: {}", error.what());
    }
    // Reached from the general handler alone, since the try block returns on each of its paths.
    co_return GlobalSaveOperationResult::Fail(UIStrings::云存档上传失败);
}

engine::Task<GlobalSaveOperationResult> TapTapGlobalSaveProvider::download(DownloadMessages messages) {
    const GlobalSaveOperationResult login = co_await ensureLoggedIn();
    if (!login.Success())
        co_return login;
    std::shared_ptr<novel::GlobalStateMap> map;
    try {
        TapTapSdkRuntime::EnsureInitialized();
        const std::optional<CloudArchive> archive = co_await findArchive();
        // NotFound must stay distinct from Fail: LoadGlobalBak turns to the local backup on this
        // status.
        if (!archive)
            co_return GlobalSaveOperationResult::NotFound(messages.notFound);
        const std::string bytes =
            co_await TapTapSdkRuntime::Sdk().Archives().Download(archive->archiveId, archive->fileId);
        if (bytes.empty())
            co_return GlobalSaveOperationResult::Fail(messages.empty);
        // The raw bytes are written before decoding, so an archive that fails to decode is still
        // there to look at.
        engine::WriteFile(CloudTempSavePath(), bytes);
        // Nothing is applied before the whole archive has been read.
        map = DeserializeGlobalState(bytes);
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("{}{}", messages.log, error.what());
        co_return GlobalSaveOperationResult::Fail(messages.failure);
    }
    // Runs outside the try block, so an exception from it reaches the caller, while a failed
    // result is replaced by this caller's failure text.
    const GlobalSaveOperationResult applied = co_await apply(map, messages.log);
    if (!applied.Success())
        co_return GlobalSaveOperationResult::Fail(messages.failure);
    co_return GlobalSaveOperationResult::Ok(messages.success);
}

engine::Task<GlobalSaveOperationResult> TapTapGlobalSaveProvider::LoadGlobal(bool cloudDownload) {
    auto self = shared_from_this();
    if (!cloudDownload)
        co_return co_await DefaultGlobalSaveProvider::LoadGlobal(false);
    // The texts are matched by position: notFound, empty, success, failure, log.
    co_return co_await download({UIStrings::云端没有存档, UIStrings::云端存档为空, UIStrings::云存档读取成功,
                                 UIStrings::云存档读取失败, "[TapTapGlobalSaveProvider] 下载云存档失败: "});
}

engine::Task<GlobalSaveOperationResult> TapTapGlobalSaveProvider::LoadGlobalBak() {
    auto self = shared_from_this();
    const GlobalSaveOperationResult cloud =
        co_await download({UIStrings::未找到备份存档, UIStrings::读取备份存档失败, "", UIStrings::读取备份存档失败,
                           "[TapTapGlobalSaveProvider] 下载备份存档失败: "});
    // A refused login, an empty archive or a damaged one is returned as it is, without reading the
    // local backup.
    if (cloud.Status == GlobalSaveOperationStatus::NotFound)
        co_return co_await DefaultGlobalSaveProvider::LoadGlobalBak();
    co_return cloud;
}

engine::Task<CloudSaveInfoResult> TapTapGlobalSaveProvider::lookUpCloudSave() {
    // After a time-out the asker is gone, so the look-up has to hold the provider itself.
    auto self = shared_from_this();
    try {
        TapTapSdkRuntime::EnsureInitialized();
        const std::optional<CloudArchive> archive = co_await findArchive();
        if (!archive)
            co_return CloudSaveInfoResult::NotFound();
        const engine::DateTime saved = Dates::ToLocal(engine::DateTime::FromUnixSeconds(archive->modifiedAt));
        co_return CloudSaveInfoResult::Ok(engine::Format("{0:yyyy-MM-dd HH:mm:ss}", saved));
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Warning("[TapTapGlobalSaveProvider] 查询云存档失败: {}", error.what());
    }
    co_return CloudSaveInfoResult::Fail();
}

engine::Task<CloudSaveInfoResult> TapTapGlobalSaveProvider::GetCloudSaveInfo(int timeoutMilliseconds) {
    // Answers at once and opens no login, since this is also asked in the middle of one.
    if (!loginProvider->IsLoggedIn())
        co_return CloudSaveInfoResult::NotFound();
    // A silent platform must not hold the login at the title: the look-up runs on, but its late answer is dropped.
    engine::TaskCompletionSource<CloudSaveInfoResult> answer;
    // The lambda takes parameters and captures nothing: parameters live in the coroutine's frame,
    // while captures would die with the temporary lambda at its first suspension.
    [](engine::Task<CloudSaveInfoResult> lookup, engine::TaskCompletionSource<CloudSaveInfoResult> answer)
        -> engine::Task<> { answer.TrySetResult(co_await lookup); }(lookUpCloudSave(), answer).Forget();
    // Whichever side sets the answer first wins. With 5000 ms and a look-up done after 1200, the
    // timer's attempt at 5000 is refused and nothing is logged. A cancelled look-up sets no
    // answer, so the timer supplies it.
    [](int milliseconds, engine::TaskCompletionSource<CloudSaveInfoResult> answer) -> engine::Task<> {
        co_await engine::DelayRealtime(std::chrono::milliseconds(milliseconds));
        if (answer.TrySetResult(CloudSaveInfoResult::Fail()))
            engine::Log::Warning("[TapTapGlobalSaveProvider] 查询云存档超时: {} ms", milliseconds);
    }(timeoutMilliseconds, answer)
                                                                                          .Forget();
    co_return co_await answer;
}
