#pragma once

#include "core/Utils/Storage/Json.h"
#include "core/Utils/Storage/LocalFileStorage.h"
#include "engine/io/Preferences.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>

namespace QKNetwork {

/// Marks the services of the network layer.
class INetworkService {
public:
    virtual ~INetworkService() = default;
};

/// How one request may use its cache.
enum class CacheBehaviour : std::uint16_t {
    None = 0,
    ReadAllow = 1,
    WriteAllow = 2,
    /// Do not read, even when reading is allowed.
    ForceRefresh = 4,
    /// Answer from the cache alone: a lookup always counts as a hit.
    ReadCacheOnly = 8,
};

constexpr CacheBehaviour operator|(CacheBehaviour a, CacheBehaviour b) {
    return static_cast<CacheBehaviour>(static_cast<std::uint16_t>(a) | static_cast<std::uint16_t>(b));
}
/// True when the two share any flag.
constexpr bool Has(CacheBehaviour self, CacheBehaviour behaviour) {
    return (static_cast<std::uint16_t>(self) & static_cast<std::uint16_t>(behaviour)) != 0;
}
constexpr bool NotHas(CacheBehaviour self, CacheBehaviour behaviour) {
    return !Has(self, behaviour);
}

/// The four flags, one by one.
struct CacheBehaviourView {
    bool readAllow = false;
    bool writeAllow = false;
    bool forceRefresh = false;
    bool readCacheOnly = false;
};

constexpr CacheBehaviourView ToView(CacheBehaviour behaviour) {
    return {Has(behaviour, CacheBehaviour::ReadAllow), Has(behaviour, CacheBehaviour::WriteAllow),
            Has(behaviour, CacheBehaviour::ForceRefresh), Has(behaviour, CacheBehaviour::ReadCacheOnly)};
}

struct CacheOptions {
    /// Seconds an entry lives; absent is the service's default, zero or less never expires. Persistent services
    /// ignore it.
    std::optional<int> ttlSeconads;
    /// Absent: the request agent's own key.
    std::optional<int> cacheKey;
    CacheBehaviour cacheBehaviour = CacheBehaviour::None;

    static CacheOptions Default(std::optional<int> ttl = {}, std::optional<int> key = {}) {
        return {ttl, key, CacheBehaviour::ReadAllow | CacheBehaviour::WriteAllow};
    }
    /// Writes only, in effect.
    static CacheOptions ForceRefresh(std::optional<int> ttl = {}, std::optional<int> key = {}) {
        return {ttl, key, CacheBehaviour::ReadAllow | CacheBehaviour::WriteAllow | CacheBehaviour::ForceRefresh};
    }
    static CacheOptions WriteOnly(std::optional<int> ttl = {}, std::optional<int> key = {}) {
        return {ttl, key, CacheBehaviour::WriteAllow};
    }
    static CacheOptions ReadCacheOnly(std::optional<int> key) {
        return {{}, key, CacheBehaviour::ReadAllow | CacheBehaviour::ReadCacheOnly};
    }
    CacheOptions WithTTL(std::optional<int> ttl) const { return {ttl, cacheKey, cacheBehaviour}; }
    CacheOptions WithCacheKey(std::optional<int> key) const { return {ttlSeconads, key, cacheBehaviour}; }
    CacheOptions WithCacheBehaviour(CacheBehaviour behaviour) const { return {ttlSeconads, cacheKey, behaviour}; }
};

class ICacheService;

/// One request's use of a cache: which service, the options, and the checks an entry must pass.
template <class T>
struct CacheSetting {
    ICacheService* service = nullptr;
    CacheOptions options;
    std::function<bool(const T&)> readValidator;
    std::function<bool(const T&)> writeValidator;

    const CacheOptions& Options() const { return options; }
    void Reset() { *this = {}; }
};

/// What a service needs to keep values of one type in its own form.
struct CacheValueType {
    std::type_index type = typeid(void);
    std::string name;
    std::function<bool(std::string_view record, std::any& value)> loadRecord;
    std::function<void(const std::any& value, std::string_view record)> saveRecord;
    std::function<void(const std::any& value, const std::string& key)> setPreference;
    std::function<bool(const std::string& key, std::any& value)> getPreference;
};

/// A value stored as a preference in JSON text: the object {"content": value}.
template <class T>
struct SerializationWrapper {
    T content{};
    static constexpr auto Fields() { return std::tuple{Utils::Member("content", &SerializationWrapper::content)}; }
};

/// Shared results (downloaded bytes, pictures) live in memory only; the persistent stores refuse them.
template <class T>
inline constexpr bool PersistentlyStorable = !Utils::IsSharedPtr<T>::value && !StorageExtension::IsNativeTypeV<T>;

template <class T>
const CacheValueType& CacheValueTypeOf() {
    static const CacheValueType type = [] {
        CacheValueType made;
        made.type = typeid(T);
        made.name = typeid(T).name();
        made.loadRecord = [](std::string_view record, std::any& value) -> bool {
            if constexpr (!PersistentlyStorable<T>) {
                throw std::runtime_error("FileSystemCacheService 不支持原生类型缓存");
            } else {
                T loaded{};
                if (!LocalFileStorage::TryLoadDataFromLocal<T>(record, loaded))
                    return false;
                value = std::move(loaded);
                return true;
            }
        };
        made.saveRecord = [](const std::any& value, std::string_view record) {
            if constexpr (!PersistentlyStorable<T>)
                throw std::runtime_error("FileSystemCacheService 不支持原生类型缓存");
            else
                LocalFileStorage::SaveDataToLocal(std::any_cast<const T&>(value), record);
        };
        made.setPreference = [](const std::any& value, const std::string& key) {
            auto& prefs = engine::Preferences::Instance();
            const T& typed = std::any_cast<const T&>(value);
            if constexpr (!PersistentlyStorable<T>)
                throw std::runtime_error("KeyValueCacheServiceLite 不支持原生类型缓存");
            else if constexpr (std::is_same_v<T, int>)
                prefs.SetInt(key, typed);
            else if constexpr (std::is_same_v<T, float>)
                prefs.SetFloat(key, typed);
            else if constexpr (std::is_same_v<T, std::string>)
                prefs.SetString(key, typed);
            else
                prefs.SetString(key, Utils::ToJson(SerializationWrapper<T>{typed}));
        };
        made.getPreference = [](const std::string& key, std::any& value) -> bool {
            auto& prefs = engine::Preferences::Instance();
            if (!prefs.HasKey(key))
                return false;
            if constexpr (!PersistentlyStorable<T>)
                throw std::runtime_error("KeyValueCacheServiceLite 不支持原生类型缓存");
            else if constexpr (std::is_same_v<T, int>)
                value = static_cast<int>(prefs.GetInt(key));
            else if constexpr (std::is_same_v<T, float>)
                value = static_cast<float>(prefs.GetFloat(key));
            else if constexpr (std::is_same_v<T, std::string>)
                value = prefs.GetString(key);
            else
                value = Utils::FromJson<SerializationWrapper<T>>(prefs.GetString(key)).content;
            return true;
        };
        return made;
    }();
    return type;
}

/// A store of request results under integer keys. The rules of the options live here; each store keeps values in
/// its own way.
class ICacheService : public INetworkService {
public:
    /// Read not allowed or forced past: a miss. Read-cache-only: always a hit, whatever the store holds.
    template <class T>
    bool TryGetCache(int cacheKey, T& result, const CacheSetting<T>& setting) {
        BeforeTryGetCache();
        result = T{};
        const auto behaviour = ToView(setting.Options().cacheBehaviour);
        if (!behaviour.readAllow || behaviour.forceRefresh)
            return false;
        std::any found;
        const bool hit = TryGetCacheCore(cacheKey, found, CacheValueTypeOf<T>());
        if (found.has_value())
            result = std::any_cast<T>(std::move(found));
        if (!hit || behaviour.readCacheOnly)
            return hit || behaviour.readCacheOnly;
        return !setting.readValidator || setting.readValidator(result);
    }

    template <class T>
    bool AddOrUpdate(int cacheKey, const T& result, const CacheSetting<T>& setting) {
        BeforeAddOrUpdate();
        if (NotHas(setting.Options().cacheBehaviour, CacheBehaviour::WriteAllow))
            return false;
        if (setting.writeValidator && !setting.writeValidator(result))
            return false;
        AddOrUpdateCore(cacheKey, result, CacheValueTypeOf<T>(), setting.Options());
        return true;
    }

    template <class T>
    bool Remove(int cacheKey) {
        return RemoveCore(cacheKey, CacheValueTypeOf<T>());
    }

    virtual void ClearCache() = 0;

protected:
    virtual void BeforeTryGetCache() {}
    virtual void BeforeAddOrUpdate() {}
    /// True for a live entry; a stale one may still come back in `result`.
    virtual bool TryGetCacheCore(int cacheKey, std::any& result, const CacheValueType& type) = 0;
    virtual void AddOrUpdateCore(int cacheKey, const std::any& data, const CacheValueType& type,
                                 const CacheOptions& options) = 0;
    virtual bool RemoveCore(int cacheKey, const CacheValueType& type) = 0;
};

class IMemoryCacheService : public ICacheService {
public:
    virtual void SweepExpiredCache() = 0;
};
class IPersistentCacheService : public ICacheService {};
class ILitePersistentCacheService : public ICacheService {};

/// Hands a request agent a service with the options to use it with.
class ICacheServiceAgent {
public:
    virtual ~ICacheServiceAgent() = default;
    virtual ICacheService* GetService() const = 0;
    virtual CacheOptions GetOptions() const = 0;
};

/// A service with the options one request should use with it.
struct CacheServiceAgent final : ICacheServiceAgent {
    ICacheService* cacheService = nullptr;
    std::optional<CacheOptions> cacheOptions;

    CacheServiceAgent() = default;
    CacheServiceAgent(ICacheService* service, std::optional<CacheOptions> options)
        : cacheService(service), cacheOptions(std::move(options)) {}

    ICacheService* GetService() const override { return cacheService; }
    CacheOptions GetOptions() const override { return cacheOptions.value_or(CacheOptions::Default()); }
};

/// Results kept in memory for a few minutes, per result type, with a lazy sweep at most every five minutes.
/// Lifetimes count whole seconds of the device's UTC clock.
class MemoryCacheService : public IMemoryCacheService {
public:
    static constexpr int DefaultTimeToLiveSec = 300;
    static constexpr int DefaultSweepIntervalSec = 300;

    MemoryCacheService();

    void SweepExpiredCache() override;
    void ClearCache() override;
    MemoryCacheService& SetDefaultTTL(int seconds) {
        timeToLiveSec = seconds;
        return *this;
    }
    int TimeToLiveSec() const { return timeToLiveSec; }
    static std::int64_t UnixNow();

protected:
    void BeforeTryGetCache() override { SweepExpiredCache(); }
    void BeforeAddOrUpdate() override { SweepExpiredCache(); }
    bool TryGetCacheCore(int cacheKey, std::any& result, const CacheValueType& type) override;
    void AddOrUpdateCore(int cacheKey, const std::any& data, const CacheValueType& type,
                         const CacheOptions& options) override;
    bool RemoveCore(int cacheKey, const CacheValueType& type) override;

private:
    /// One stored result; alive while its ttl is zero or less, or for ttl whole seconds after `cacheTime`.
    struct MemoryCacheItem {
        std::int64_t cacheTime = 0;
        int ttl = 0;
        std::any response;
        bool AliveAt(std::int64_t now) const { return ttl <= 0 || now - cacheTime < ttl; }
    };
    /// The results of one type under their keys; results of different types never share a bucket.
    using CacheBucket = std::map<int, MemoryCacheItem>;
    using CacheStore = std::map<std::type_index, CacheBucket>;

    int timeToLiveSec = DefaultTimeToLiveSec;
    int sweepIntervalSec = DefaultSweepIntervalSec;
    std::int64_t nextSweepUnixSec;
    CacheStore cacheStore;
};

/// Results kept across runs as records "{key}.cache" of the local record store. Entries never expire.
class FileSystemCacheService : public IPersistentCacheService {
public:
    static std::string RecordName(int cacheKey) { return std::to_string(cacheKey) + ".cache"; }
    void ClearCache() override {}

protected:
    bool TryGetCacheCore(int cacheKey, std::any& result, const CacheValueType& type) override;
    void AddOrUpdateCore(int cacheKey, const std::any& data, const CacheValueType& type,
                         const CacheOptions& options) override;
    bool RemoveCore(int cacheKey, const CacheValueType& type) override;
};

/// Small values kept as preferences named by the decimal key: numbers and texts as themselves, anything else as
/// the JSON text of its wrapper.
class KeyValueCacheServiceLite : public ILitePersistentCacheService {
public:
    void ClearCache() override {}

protected:
    bool TryGetCacheCore(int cacheKey, std::any& result, const CacheValueType& type) override;
    void AddOrUpdateCore(int cacheKey, const std::any& data, const CacheValueType& type,
                         const CacheOptions& options) override;
    bool RemoveCore(int cacheKey, const CacheValueType& type) override;
};

} // namespace QKNetwork
