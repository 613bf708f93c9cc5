#pragma once

#include "net/QKNetwork/RemoteResources/RemoteTables.h"

#include "core/Utils/Storage/Json.h"
#include "engine/Log.h"
#include "engine/async/Task.h"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace engine {
class Texture;
}

namespace QKNetwork::RemoteResources {

namespace UpdateChecker {

enum class UpdateDecisionReason {
    Unknown = 0,
    NullContent = 1,
    FirstTime = 2,
    NeverUpdate = 3,
    HashMismatch = 4,
    UpToDate = 5,
    InternalError = 6,
};

struct HashPair {
    std::optional<std::string> local;
    std::optional<std::string> remote;
};

struct UpdateCheckResult {
    bool needUpdate = false;
    UpdateDecisionReason reason = UpdateDecisionReason::Unknown;
    HashPair hashPair;

    static UpdateCheckResult EmptyRemoteHash(HashPair hashes) {
        return {false, UpdateDecisionReason::InternalError, hashes};
    }
    static UpdateCheckResult HashMismatchUpdate(HashPair hashes) {
        return {true, UpdateDecisionReason::HashMismatch, hashes};
    }
    static UpdateCheckResult UpToDate(HashPair hashes) { return {false, UpdateDecisionReason::UpToDate, hashes}; }
    static UpdateCheckResult FirstTimeUpdate(HashPair hashes) {
        return {true, UpdateDecisionReason::FirstTime, hashes};
    }
    static UpdateCheckResult HadUpdatedOneTime(HashPair hashes) {
        return {false, UpdateDecisionReason::NeverUpdate, hashes};
    }
};

} // namespace UpdateChecker

struct UrlResolveContext {
    UpdateChecker::UpdateCheckResult lastUpdateCheckResult;
};

struct ResourceUpdateContext {
    std::string resourceUrl;
    std::string localFileContentHash;
    std::string resourceHostIdentifier;

    static ResourceUpdateContext Default(std::string localFileHash, std::string resourceUrl,
                                         std::string hostIdentifier) {
        return {std::move(resourceUrl), std::move(localFileHash), std::move(hostIdentifier)};
    }
};

namespace ResourceUpdater {

struct ResourceUpdateResult {
    bool result = false;
    std::any content;

    static ResourceUpdateResult Fail() { return {}; }
    static ResourceUpdateResult Succeed(std::any resource) { return {true, std::move(resource)}; }
};

} // namespace ResourceUpdater

// --- Hosts: what an agent keeps current.

class RemoteResourceHost {
public:
    explicit RemoteResourceHost(std::string identifier) : Identifier(std::move(identifier)) {}
    virtual ~RemoteResourceHost() = default;

    const std::string Identifier;
    virtual bool HasContent() const = 0;
    /// Takes a downloaded or stored resource. Answers false, keeping what it held, when the resource holds no
    /// content; throws when it cannot be read.
    virtual bool SetContent(const std::any& rawContent) = 0;
    virtual std::string GetResourceLocalHash() const = 0;
};

/// The name of a type without its namespaces, such as "UgcStoryIndexTable".
std::string SimpleTypeName(const std::type_info& type);

/// A table of the content storage, parsed from its JSON text; its version is its own `tableHash`. It is known by the
/// name of its table type.
template <class TTable>
class TableResourceHost : public RemoteResourceHost {
public:
    TableResourceHost() : RemoteResourceHost(SimpleTypeName(typeid(TTable))) {}

    /// Null before any table.
    const std::shared_ptr<const TTable>& Content() const { return content; }
    bool HasContent() const override { return content != nullptr; }
    bool SetContent(const std::any& rawContent) override {
        const auto& text = std::any_cast<const std::string&>(rawContent);
        if (text.empty() || text == "null")
            return false;
        content = std::make_shared<const TTable>(Utils::FromJson<TTable>(text));
        return true;
    }
    std::string GetResourceLocalHash() const override { return content ? content->tableHash : ""; }

private:
    std::shared_ptr<const TTable> content;
};

/// A plain text; its version is the FNV-1a hash of the text.
class TextResourceHost : public RemoteResourceHost {
public:
    using RemoteResourceHost::RemoteResourceHost;
    const std::optional<std::string>& Content() const { return content; }
    bool HasContent() const override { return content.has_value(); }
    bool SetContent(const std::any& rawContent) override;
    std::string GetResourceLocalHash() const override;

private:
    std::optional<std::string> content;
};

/// A picture; its version never changes.
class TextureResourceHost : public RemoteResourceHost {
public:
    using RemoteResourceHost::RemoteResourceHost;
    const std::shared_ptr<engine::Texture>& Content() const { return content; }
    bool HasContent() const override { return content != nullptr; }
    bool SetContent(const std::any& rawContent) override;
    std::string GetResourceLocalHash() const override;

private:
    std::shared_ptr<engine::Texture> content;
};

// --- Resolvers, checkers and updaters.

class IUrlResolver {
public:
    virtual ~IUrlResolver() = default;
    virtual std::string GetLatestResourceUrl(const UrlResolveContext& context) const = 0;
};

/// folder + the remote hash as one escaped segment + "." + extension, in the content storage.
class HashNamedCosUrlResolver : public IUrlResolver {
public:
    HashNamedCosUrlResolver(std::string folder, std::string extension)
        : CosContentFolderPath(std::move(folder)), FileExtension(std::move(extension)) {}
    std::string GetLatestResourceUrl(const UrlResolveContext& context) const override;

    const std::string CosContentFolderPath;
    const std::string FileExtension;
};

class StaticUrlResolver : public IUrlResolver {
public:
    explicit StaticUrlResolver(std::string url) : ResourceUrl(std::move(url)) {}
    std::string GetLatestResourceUrl(const UrlResolveContext&) const override { return ResourceUrl; }
    const std::string ResourceUrl;
};

namespace UpdateChecker {

class IRemoteResourceUpdateChecker {
public:
    virtual ~IRemoteResourceUpdateChecker() = default;
    virtual engine::Task<UpdateCheckResult> CheckUpdate(ResourceUpdateContext context) = 0;
};

/// Compares the held version with the text of the table's hash file, which is kept 300 s in the memory cache.
/// Never throws: a failure is logged and answers `InternalError`.
class CosHashFileUpdateChecker : public IRemoteResourceUpdateChecker {
public:
    CosHashFileUpdateChecker(std::string hashPath, int timeoutSeconds)
        : CosHashPath(std::move(hashPath)), TimeoutSeconds(timeoutSeconds) {}
    engine::Task<UpdateCheckResult> CheckUpdate(ResourceUpdateContext context) override;

    const std::string CosHashPath;
    const int TimeoutSeconds;
};

/// Answers "update" the first time only.
class OneTimeUpdateChecker : public IRemoteResourceUpdateChecker {
public:
    engine::Task<UpdateCheckResult> CheckUpdate(ResourceUpdateContext context) override;

private:
    bool hadUpdated = false;
};

struct RemoteResourceUpdateCheckerFactory {
    /// Checks against the hash file at `cdnHashPath`, with a 10-second time-out.
    static std::unique_ptr<IRemoteResourceUpdateChecker> CreateCosHashFileUpdateChecker(std::string cdnHashPath) {
        return std::make_unique<CosHashFileUpdateChecker>(std::move(cdnHashPath), 10);
    }
    static std::unique_ptr<IRemoteResourceUpdateChecker> CreateOneTimeUpdateChecker() {
        return std::make_unique<OneTimeUpdateChecker>();
    }
};

} // namespace UpdateChecker

namespace ResourceUpdater {

class IRemoteResourceUpdater {
public:
    virtual ~IRemoteResourceUpdater() = default;
    /// Downloads the resource; never throws for a failed download.
    virtual engine::Task<ResourceUpdateResult> UpdateResource(ResourceUpdateContext context) = 0;
    /// The copy kept by an earlier run; empty when there is none.
    virtual std::any LoadTableFromCache(const ResourceUpdateContext& context) = 0;
    /// Keeps a resource that its host took, for the next run.
    virtual void StoreResource(const ResourceUpdateContext& context, const std::any& content) = 0;
};

/// Texts; the persisted copy is the record of the FNV-1a hash of the host's identifier.
class TextResourceUpdater : public IRemoteResourceUpdater {
public:
    TextResourceUpdater(bool isPersistent, int timeoutSeconds)
        : _isPersistent(isPersistent), _timeoutSeconds(timeoutSeconds) {}
    engine::Task<ResourceUpdateResult> UpdateResource(ResourceUpdateContext context) override;
    std::any LoadTableFromCache(const ResourceUpdateContext& context) override;
    void StoreResource(const ResourceUpdateContext& context, const std::any& content) override;

private:
    bool _isPersistent;
    int _timeoutSeconds;
};

/// Pictures. A persistent one keeps the downloaded file, once it decoded, as the record of the FNV-1a hash of the
/// host's identifier, and decodes that record again at the next start.
class TextureResourceUpdater : public IRemoteResourceUpdater {
public:
    TextureResourceUpdater(bool isPersistent, bool makeReadable)
        : MakeReadable(makeReadable), _isPersistent(isPersistent) {}
    engine::Task<ResourceUpdateResult> UpdateResource(ResourceUpdateContext context) override;
    std::any LoadTableFromCache(const ResourceUpdateContext& context) override;
    /// Nothing to do: the file was kept when it was downloaded and decoded.
    void StoreResource(const ResourceUpdateContext&, const std::any&) override {}

    const bool MakeReadable;

private:
    bool _isPersistent;
};

} // namespace ResourceUpdater

// --- The agent.

/// Keeps one remote resource current: await `UpdateResource(false)`, then read the host's `Content`.
template <class THost>
class IRemoteResourceAgent {
public:
    virtual ~IRemoteResourceAgent() = default;
    /// Checks, and downloads when the check asks for it (or when forced and the check did not fail). Answers
    /// whether the host holds content afterwards. A table that cannot be read faults the task.
    virtual engine::Task<bool> UpdateResource(bool forceRefresh) = 0;
    virtual engine::Task<UpdateChecker::UpdateCheckResult> CheckUpdate() = 0;
    virtual THost& ResourceHost() = 0;
    virtual const UpdateChecker::UpdateCheckResult& LastUpdateCheckResult() const = 0;
    virtual std::string GetLatestResourceUrl() const = 0;
    virtual std::string GetResourceLocalHash() const = 0;
};

template <class THost>
class RemoteResourceAgent : public IRemoteResourceAgent<THost> {
public:
    RemoteResourceAgent(std::unique_ptr<THost> host, std::unique_ptr<IUrlResolver> resolver,
                        std::unique_ptr<UpdateChecker::IRemoteResourceUpdateChecker> checker,
                        std::unique_ptr<ResourceUpdater::IRemoteResourceUpdater> updater)
        : host(std::move(host)),
          urlResolver(std::move(resolver)),
          updateChecker(std::move(checker)),
          resourceUpdater(std::move(updater)) {
        // Reading the stored copy needs no address, so it works before the network is configured.
        try {
            const auto stored =
                resourceUpdater->LoadTableFromCache(ResourceUpdateContext::Default("", "", this->host->Identifier));
            if (stored.has_value())
                this->host->SetContent(stored);
        } catch (const std::exception& error) {
            engine::Log::Error("[RemoteResourceAgent] {} 的本地副本无法读取: {}", this->host->Identifier, error.what());
        }
    }

    engine::Task<bool> UpdateResource(bool forceRefresh) override {
        const auto check = co_await CheckUpdate();
        if (check.reason != UpdateChecker::UpdateDecisionReason::InternalError && (forceRefresh || check.needUpdate)) {
            const auto context = BuildUpdateContext();
            const auto update = co_await resourceUpdater->UpdateResource(context);
            // Parsed before it is kept, so that a broken download cannot replace a good table.
            if (update.result && host->SetContent(update.content))
                resourceUpdater->StoreResource(context, update.content);
        }
        co_return host->HasContent();
    }

    engine::Task<UpdateChecker::UpdateCheckResult> CheckUpdate() override {
        const auto result = co_await updateChecker->CheckUpdate(BuildUpdateContext());
        lastUpdateCheckResult = result;
        co_return result;
    }

    THost& ResourceHost() override { return *host; }
    const UpdateChecker::UpdateCheckResult& LastUpdateCheckResult() const override { return lastUpdateCheckResult; }
    std::string GetLatestResourceUrl() const override {
        return urlResolver ? urlResolver->GetLatestResourceUrl({lastUpdateCheckResult}) : std::string();
    }
    std::string GetResourceLocalHash() const override { return host ? host->GetResourceLocalHash() : ""; }

private:
    /// Without a network configuration the address stays empty; the check then fails on its own path.
    ResourceUpdateContext BuildUpdateContext() const {
        std::string url;
        try {
            url = GetLatestResourceUrl();
        } catch (const std::logic_error&) {
        }
        return ResourceUpdateContext::Default(GetResourceLocalHash(), std::move(url), host->Identifier);
    }

    std::unique_ptr<THost> host;
    std::unique_ptr<IUrlResolver> urlResolver;
    std::unique_ptr<UpdateChecker::IRemoteResourceUpdateChecker> updateChecker;
    std::unique_ptr<ResourceUpdater::IRemoteResourceUpdater> resourceUpdater;
    UpdateChecker::UpdateCheckResult lastUpdateCheckResult;
};

struct RemoteResourceAgentFactory {
    /// A table kept current by its hash file, under the name of its table type.
    template <class TTable>
    static std::unique_ptr<RemoteResourceAgent<TableResourceHost<TTable>>>
    CosHashedJsonTableResourceAgent(std::string cosHashPath, std::string cosContentFolder, bool isPersistent,
                                    int timeoutSeconds) {
        return std::make_unique<RemoteResourceAgent<TableResourceHost<TTable>>>(
            std::make_unique<TableResourceHost<TTable>>(),
            std::make_unique<HashNamedCosUrlResolver>(std::move(cosContentFolder), "json"),
            std::make_unique<UpdateChecker::CosHashFileUpdateChecker>(std::move(cosHashPath), timeoutSeconds),
            std::make_unique<ResourceUpdater::TextResourceUpdater>(isPersistent, timeoutSeconds));
    }
    /// A picture downloaded once per run from the content storage's `cosPath`, its address taken from the
    /// configuration in force now. A persistent one is there from the start of the next run.
    static std::unique_ptr<RemoteResourceAgent<TextureResourceHost>>
    OneTimeUpdateTextureAgent(std::string textureName, std::string cosPath, bool isPersistent);
};

} // namespace QKNetwork::RemoteResources
