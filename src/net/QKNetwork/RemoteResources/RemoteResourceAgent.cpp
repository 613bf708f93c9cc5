/*
 * Carries out the steps by which a remote resource is checked, downloaded, kept and loaded again.
 * `RemoteResourceAgent` first asks the updater for a stored copy; later a checker decides whether
 * an update is due, a resolver names the address, the updater downloads and the host takes the
 * content. Content travels between updater and host in a `std::any`, so both must agree on the
 * exact type: `std::string` for texts and `std::shared_ptr<engine::Texture>` for pictures. Stored
 * records are keyed by the hash of the host's identifier, so changing an identifier leaves its old
 * record unused.
 */
#include "net/QKNetwork/RemoteResources/RemoteResourceAgent.h"

#include "net/QKNetwork/QKApiRoutes.h"
#include "net/QKNetwork/QKNetworkService.h"
#include "net/QKNetwork/QKWebRequest.h"

#include "core/StringExtension.h"
#include "engine/render/Texture.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace QKNetwork::RemoteResources {
namespace {

/// Stands in for the address of a request that may only read the cache.
constexpr const char* ReadCacheOnlyUrl = "因为只读缓存，所以不需要URL";

// Writing and reading must both go through this, or a stored record would not be found again.
int StoreKey(const std::string& identifier) {
    return StringExtension::GetFnv1aHashCode(identifier);
}

// `out` is held by reference and must live until the task has ended.
engine::Task<> CollectInto(engine::Task<std::optional<std::string>> task, std::optional<std::string>& out) {
    out = co_await task;
}

/// A downloaded picture file, as its record keeps it.
using PictureFile = std::vector<std::uint8_t>;

/// The persistent cache with its setting for one key; no service when the network layer has none.
template <class T>
CacheSetting<T> StoreSetting(CacheOptions options) {
    const auto store = CacheServiceAgentFactory::CreatePersistentCacheService(options);
    CacheSetting<T> setting;
    setting.service = store.GetService();
    setting.options = store.GetOptions();
    return setting;
}

/// Keeps the value as the record of the key, for the next run.
template <class T>
void KeepRecord(int key, const T& value) {
    // Without a store the value is dropped silently, and the next run simply has no copy.
    const auto setting = StoreSetting<T>(CacheOptions::WriteOnly({}, key));
    if (setting.service)
        setting.service->AddOrUpdate(key, value, setting);
}

} // namespace

// The demangled name comes in a malloc buffer, which is why it is released with `std::free`. The
// cut is made after the last "::", so "QKNetwork::RemoteResources::TextResourceHost" becomes
// "TextResourceHost". If demangling fails, the raw name is used. `TableResourceHost` takes the
// result as its identifier, so it also decides the key of the stored record.
std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 ? readable.get() : type.name();
    if (const auto scope = name.rfind("::"); scope != std::string::npos)
        name.erase(0, scope + 2);
    return name;
}

// Accepts an empty text as content, unlike `TableResourceHost`. Anything but a `std::string`
// throws `std::bad_any_cast`.
bool TextResourceHost::SetContent(const std::any& rawContent) {
    content = std::any_cast<const std::string&>(rawContent);
    return true;
}

std::string TextResourceHost::GetResourceLocalHash() const {
    return content ? std::to_string(StringExtension::GetFnv1aHashCode(*content)) : "";
}

bool TextureResourceHost::SetContent(const std::any& rawContent) {
    auto texture = std::any_cast<std::shared_ptr<engine::Texture>>(rawContent);
    if (!texture)
        return false;
    content = std::move(texture);
    return true;
}

// Hashes the identifier and not the picture, so the answer is the same before and after content
// arrives.
std::string TextureResourceHost::GetResourceLocalHash() const {
    return std::to_string(StoreKey(Identifier));
}

// Needs a check to have run first, since the hash comes from its result. Folder "tables/", hash
// "ab12" and extension "json" give the path "tables/ab12.json".
std::string HashNamedCosUrlResolver::GetLatestResourceUrl(const UrlResolveContext& context) const {
    const auto& remote = context.lastUpdateCheckResult.hashPair.remote;
    return QKCosRoute{CosContentFolderPath + EscapePathSegment(remote.value_or("")) + "." + FileExtension}.Url();
}

namespace UpdateChecker {

engine::Task<UpdateCheckResult> CosHashFileUpdateChecker::CheckUpdate(ResourceUpdateContext context) {
    const std::string local = context.localFileContentHash;
    std::string url;
    // The address is built inside the try so that a failure there is also logged and answered as a
    // failed check; `url` is declared outside so the log can show it.
    try {
        url = QKCosRoute{CosHashPath}.Url();
        auto agent = QKWebRequest::GetText(url);
        const auto timeout = std::chrono::seconds(TimeoutSeconds);
        agent->BeforeSubmitRequest([timeout](WebRequest& web) { web.request.timeout = timeout; });
        agent->WithCacheService(CacheServiceAgentFactory::CreateMemoryCacheService(CacheOptions::Default()));
        agent->SetRethrowOnError(true);
        const auto remote = co_await agent->SubmitThenRelease();
        // An empty hash names no file. The answer carries `InternalError`, which stops the agent
        // from downloading even on a forced refresh.
        if (!remote || remote->empty())
            co_return UpdateCheckResult::EmptyRemoteHash({local, remote});
        if (local != *remote)
            co_return UpdateCheckResult::HashMismatchUpdate({local, remote});
        co_return UpdateCheckResult::UpToDate({local, remote});
    } catch (const engine::Cancelled&) {
        // Cancellation must reach the caller and not be logged as a failed download, so this
        // handler has to stand before the general one.
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("[CosHashFileUpdateChecker] Hash文件下载失败: {}\nURL: {}", error.what(), url);
    }
    co_return UpdateCheckResult::EmptyRemoteHash({local, ""});
}

engine::Task<UpdateCheckResult> OneTimeUpdateChecker::CheckUpdate(ResourceUpdateContext) {
    if (!hadUpdated) {
        // Marked when the check is answered, before any download has ended. Later checks say no,
        // and only a forced refresh downloads again.
        hadUpdated = true;
        co_return UpdateCheckResult::FirstTimeUpdate({});
    }
    co_return UpdateCheckResult::HadUpdatedOneTime({});
}

} // namespace UpdateChecker

namespace ResourceUpdater {

engine::Task<ResourceUpdateResult> TextResourceUpdater::UpdateResource(ResourceUpdateContext context) {
    try {
        auto agent = QKWebRequest::GetText(context.resourceUrl);
        const auto timeout = std::chrono::seconds(_timeoutSeconds);
        agent->BeforeSubmitRequest([timeout](WebRequest& web) { web.request.timeout = timeout; });
        agent->SetRethrowOnError(true);
        const auto text = co_await agent->SubmitThenRelease();
        // A missing text becomes an empty one and still counts as success; the host then decides
        // whether to take it.
        co_return ResourceUpdateResult::Succeed(text.value_or(""));
    } catch (const engine::Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        engine::Log::Error("[TextResourceUpdater] 资源下载失败: {}\nURL: {}\n资源ID: {}", error.what(),
                           context.resourceUrl, context.resourceHostIdentifier);
    }
    co_return ResourceUpdateResult::Fail();
}

// Runs without awaiting, because the agent's constructor calls it. An empty `std::any` means there
// is no copy.
std::any TextResourceUpdater::LoadTableFromCache(const ResourceUpdateContext& context) {
    if (!_isPersistent)
        return {};
    const auto store = CacheServiceAgentFactory::CreatePersistentCacheService(
        CacheOptions::ReadCacheOnly(StoreKey(context.resourceHostIdentifier)));
    // Without the store the request would go to the network with its stand-in address.
    if (!store.GetService())
        return {};
    auto agent = QKWebRequest::GetText(ReadCacheOnlyUrl);
    agent->WithCacheService(store);
    // A read-cache-only request never leaves the process, so it has ended when the call returns.
    auto task = agent->SubmitThenRelease();
    std::optional<std::string> text;
    // The task writes into the local `text`, so it must not still be running when this function
    // returns.
    CollectInto(std::move(task), text).Forget();
    if (!text || text->empty())
        return {};
    return *text;
}

void TextResourceUpdater::StoreResource(const ResourceUpdateContext& context, const std::any& content) {
    if (!_isPersistent)
        return;
    // Wrapped in an optional because the text agent that reads the record back has that result
    // type.
    KeepRecord(StoreKey(context.resourceHostIdentifier),
               std::optional<std::string>(std::any_cast<const std::string&>(content)));
}

engine::Task<ResourceUpdateResult> TextureResourceUpdater::UpdateResource(ResourceUpdateContext context) {
    auto agent = QKWebRequest::GetTexture(context.resourceUrl, MakeReadable);
    // Shared with the success handler, which may outlive this scope's use of it. The raw file is
    // copied only for a persistent picture, since the texture cannot give it back.
    auto file = std::make_shared<PictureFile>();
    if (_isPersistent)
        agent->OnRequestSuccess(
            [file](WebRequest& web) { file->assign(web.response.body.begin(), web.response.body.end()); });
    auto texture = co_await agent->SubmitThenRelease();
    if (!texture)
        co_return ResourceUpdateResult::Fail();
    // Kept only once it decoded, so that a broken download cannot replace a good picture.
    if (_isPersistent)
        KeepRecord(StoreKey(context.resourceHostIdentifier), *file);
    co_return ResourceUpdateResult::Succeed(std::move(texture));
}

std::any TextureResourceUpdater::LoadTableFromCache(const ResourceUpdateContext& context) {
    if (!_isPersistent)
        return {};
    const int key = StoreKey(context.resourceHostIdentifier);
    const auto setting = StoreSetting<PictureFile>(CacheOptions::ReadCacheOnly(key));
    PictureFile file;
    if (setting.service)
        setting.service->TryGetCache(key, file, setting);
    // An empty file stands for no record, whether the store is absent or the key was not found.
    // Bytes that do not decode throw, and the agent's constructor catches that and starts without
    // content.
    if (file.empty())
        return {};
    return QKWebRequestGetTextureAgent::TextureFromFile(file, MakeReadable);
}

} // namespace ResourceUpdater

std::unique_ptr<RemoteResourceAgent<TextureResourceHost>>
RemoteResourceAgentFactory::OneTimeUpdateTextureAgent(std::string textureName, std::string cosPath, bool isPersistent) {
    // The address is fixed here and not at each update, so the network configuration must be in
    // place before this call.
    return std::make_unique<RemoteResourceAgent<TextureResourceHost>>(
        std::make_unique<TextureResourceHost>(std::move(textureName)),
        std::make_unique<StaticUrlResolver>(QKCosRoute{std::move(cosPath)}.Url()),
        UpdateChecker::RemoteResourceUpdateCheckerFactory::CreateOneTimeUpdateChecker(),
        std::make_unique<ResourceUpdater::TextureResourceUpdater>(isPersistent, false));
}

} // namespace QKNetwork::RemoteResources
