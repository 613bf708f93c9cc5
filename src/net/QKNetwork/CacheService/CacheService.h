#pragma once

#include "core/Utils/ObjectPool/Interfaces/IObjectPool.h"
#include "core/Utils/Storage/Json.h"
#include "core/Utils/Storage/LocalFileStorage.h"
#include "engine/io/Preferences.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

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

/// A value stored as a preference in JSON text: the object {"content": value}.
template <class T>
struct SerializationWrapper {
    T content{};
    static constexpr auto Fields() { return std::tuple{Utils::Member("content", &SerializationWrapper::content)}; }
};

/// Shared results (downloaded bytes, pictures) live in memory only; the persistent stores refuse them.
template <class T>
inline constexpr bool PersistentlyStorable = !Utils::IsSharedPtr<T>::value && !StorageExtension::IsNativeTypeV<T>;

/// Pooled objects go back to their pool when the memory cache lets go of them.
template <class T>
inline constexpr bool IsPooledValue = false;
template <class U>
inline constexpr bool IsPooledValue<std::shared_ptr<U>> = std::is_convertible_v<U*, IReusable*>;

/// The kind of preference a value is kept as.
enum class CacheTypeCode { Int32, Single, String, Object };

// --- Memory buckets.

/// One stored result; alive while its ttl is zero or less, or for ttl whole seconds after `cacheTime`.
template <class T>
struct MemoryCacheItem {
    std::int64_t cacheTime = 0;
    int ttl = 0;
    T response{};

    bool AliveAt(std::int64_t now) const { return ttl <= 0 || now - cacheTime < ttl; }
};

/// The memory results of one type. The services hand values in and out with their type erased.
class ICacheBucket {
public:
    virtual ~ICacheBucket() = default;
    /// Removes the items expired at `now`; pooled values go back to their pool.
    virtual void SweepExpired(std::int64_t now) = 0;
    /// Removes every item; pooled values go back to their pool.
    virtual void ClearCache() = 0;
    /// True for an item alive at `now`; an expired one still comes back in `result`.
    virtual bool TryGet(int cacheKey, std::any& result, std::int64_t now) const = 0;
    /// Replaces the item of the key, letting go of the value it held.
    virtual void Put(int cacheKey, const std::any& data, int ttl, std::int64_t now) = 0;
    /// The removed value is not let go of: whoever holds it keeps it.
    virtual bool Remove(int cacheKey) = 0;
};

template <class T>
class CacheBucket final : public ICacheBucket {
public:
    void SweepExpired(std::int64_t now) override {
        std::vector<int> expired;
        for (const auto& [key, item] : items)
            if (!item.AliveAt(now))
                expired.push_back(key);
        for (int key : expired) {
            LetGo(items.at(key).response);
            items.erase(key);
        }
    }
    void ClearCache() override {
        for (auto& [key, item] : items)
            LetGo(item.response);
        items.clear();
    }
    bool TryGet(int cacheKey, std::any& result, std::int64_t now) const override {
        const auto found = items.find(cacheKey);
        if (found == items.end())
            return false;
        result = found->second.response;
        return found->second.AliveAt(now);
    }
    void Put(int cacheKey, const std::any& data, int ttl, std::int64_t now) override {
        const T& incoming = std::any_cast<const T&>(data);
        auto& item = items[cacheKey];
        // The same pooled object stored again stays out of its pool.
        if constexpr (IsPooledValue<T>) {
            if (item.response != incoming)
                LetGo(item.response);
        }
        item = MemoryCacheItem<T>{now, ttl, incoming};
    }
    bool Remove(int cacheKey) override { return items.erase(cacheKey) > 0; }

private:
    static void LetGo(const T& value) {
        if constexpr (IsPooledValue<T>) {
            if (value)
                ObjectPoolExtension::ReturnToPool(*value);
        }
    }

    std::map<int, MemoryCacheItem<T>> items;
};

// --- The type-erased form of a value type and of a request's setting.

/// What the services need to know of a value type to keep its values.
struct CacheValueType {
    std::type_index type = typeid(void);
    std::unique_ptr<ICacheBucket> (*makeBucket)() = nullptr;
    /// The record store's try-load and save; both throw for a type the store refuses.
    bool (*loadRecord)(std::string_view record, std::any& value) = nullptr;
    void (*saveRecord)(const std::any& value, std::string_view record) = nullptr;
    /// The key-value store's classification; throws for a type it refuses.
    CacheTypeCode (*typeCode)() = nullptr;
    /// The value as the JSON text of its wrapper, and back.
    std::string (*toWrapperJson)(const std::any& value) = nullptr;
    std::any (*fromWrapperJson)(const std::string& text) = nullptr;
};

template <class T>
const CacheValueType& CacheValueTypeOf();

/// A request's `CacheSetting` seen without its value type: the options, the type, and the validators applied to a
/// type-erased value.
class CacheSettingView {
public:
    /// Implicit, so that a typed setting passes where its view is taken.
    template <class T>
    CacheSettingView(const CacheSetting<T>& setting)
        : options(setting.Options()),
          type(CacheValueTypeOf<T>()),
          typed(&setting),
          readCheck(setting.readValidator ? &Check<T, &CacheSetting<T>::readValidator> : nullptr),
          writeCheck(setting.writeValidator ? &Check<T, &CacheSetting<T>::writeValidator> : nullptr) {}

    const CacheOptions& Options() const { return options; }
    const CacheValueType& Type() const { return type; }
    /// True without a validator.
    bool ReadAccepts(const std::any& value) const { return !readCheck || readCheck(typed, value); }
    bool WriteAccepts(const std::any& value) const { return !writeCheck || writeCheck(typed, value); }

private:
    template <class T, std::function<bool(const T&)> CacheSetting<T>::* validator>
    static bool Check(const void* setting, const std::any& value) {
        const auto& typedSetting = *static_cast<const CacheSetting<T>*>(setting);
        if (!value.has_value())
            return (typedSetting.*validator)(T{});
        return (typedSetting.*validator)(std::any_cast<const T&>(value));
    }

    const CacheOptions& options;
    const CacheValueType& type;
    const void* typed;
    bool (*readCheck)(const void*, const std::any&);
    bool (*writeCheck)(const void*, const std::any&);
};

// --- The services.

/// A store of request results under integer keys. A template cannot be virtual, so the typed operations below hand
/// their value, with its type erased, to virtual ones.
class ICacheService : public INetworkService {
public:
    template <class T>
    bool TryGetCache(int cacheKey, T& result, const CacheSetting<T>& setting) {
        std::any found;
        const bool hit = TryGetCacheErased(cacheKey, found, setting);
        result = found.has_value() ? std::any_cast<T>(std::move(found)) : T{};
        return hit;
    }
    template <class T>
    bool AddOrUpdate(int cacheKey, const T& result, const CacheSetting<T>& setting) {
        return AddOrUpdateErased(cacheKey, std::any(result), setting);
    }
    /// The type selects the memory bucket.
    template <class T>
    bool Remove(int cacheKey) {
        return RemoveCore(cacheKey, CacheValueTypeOf<T>());
    }
    virtual void ClearCache() = 0;

protected:
    virtual bool TryGetCacheErased(int cacheKey, std::any& result, const CacheSettingView& setting) = 0;
    virtual bool AddOrUpdateErased(int cacheKey, const std::any& result, const CacheSettingView& setting) = 0;
    /// Removal follows no rule of the options, so each store supplies it directly.
    virtual bool RemoveCore(int cacheKey, const CacheValueType& type) = 0;
};

class IMemoryCacheService : public virtual ICacheService {
public:
    virtual void SweepExpiredCache() = 0;
};
class IPersistentCacheService : public virtual ICacheService {};
class ILitePersistentCacheService : public virtual ICacheService {};

/// The rules of the options, common to every store; a store supplies only its cores, removal and clearing.
class BaseCacheService : public virtual ICacheService {
protected:
    /// Read not allowed or forced past: a miss. Read-cache-only: always a hit, whatever the store holds, and the
    /// read validator is not asked.
    bool TryGetCacheErased(int cacheKey, std::any& result, const CacheSettingView& setting) final;
    /// Writing not allowed, or refused by the write validator: nothing is stored.
    bool AddOrUpdateErased(int cacheKey, const std::any& result, const CacheSettingView& setting) final;

    virtual void BeforeTryGetCache() {}
    virtual void BeforeAddOrUpdate() {}
    /// True for a live entry; a stale one may still come back in `result`.
    virtual bool TryGetCacheCore(int cacheKey, std::any& result, const CacheSettingView& setting) = 0;
    virtual void AddOrUpdateCore(int cacheKey, const std::any& data, const CacheSettingView& setting) = 0;
};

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

/// The memory buckets, one per result type, made on first use.
class CacheStore {
public:
    template <class T>
    CacheBucket<T>& GetOrCreateBucket() {
        return static_cast<CacheBucket<T>&>(GetOrCreateBucket(CacheValueTypeOf<T>()));
    }
    ICacheBucket& GetOrCreateBucket(const CacheValueType& type);
    void SweepExpiredCache(std::int64_t now);
    /// Empties every bucket; the buckets stay.
    void ClearCache();

private:
    std::map<std::type_index, std::unique_ptr<ICacheBucket>> buckets;
};

/// Results kept in memory for a few minutes, per result type, with a lazy sweep at most every five minutes.
/// Lifetimes count whole seconds of the device's UTC clock.
class MemoryCacheService : public BaseCacheService, public IMemoryCacheService {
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
    bool TryGetCacheCore(int cacheKey, std::any& result, const CacheSettingView& setting) override;
    void AddOrUpdateCore(int cacheKey, const std::any& data, const CacheSettingView& setting) override;
    bool RemoveCore(int cacheKey, const CacheValueType& type) override;

private:
    int timeToLiveSec = DefaultTimeToLiveSec;
    int sweepIntervalSec = DefaultSweepIntervalSec;
    std::int64_t nextSweepUnixSec;
    CacheStore cacheStore;
};

/// Results kept across runs as records "{key}.cache" of the local record store. Entries never expire.
class FileSystemCacheService : public BaseCacheService, public IPersistentCacheService {
public:
    static constexpr const char* ClassName = "FileSystemCacheService";

    static std::string RecordName(int cacheKey) { return std::to_string(cacheKey) + ".cache"; }
    void ClearCache() override {}

protected:
    bool TryGetCacheCore(int cacheKey, std::any& result, const CacheSettingView& setting) override;
    void AddOrUpdateCore(int cacheKey, const std::any& data, const CacheSettingView& setting) override;
    bool RemoveCore(int cacheKey, const CacheValueType& type) override;
};

/// Small values kept as preferences named by the decimal key: numbers and texts as themselves, anything else as
/// the JSON text of its wrapper.
class KeyValueCacheServiceLite : public BaseCacheService, public ILitePersistentCacheService {
public:
    static constexpr const char* ClassName = "KeyValueCacheServiceLite";

    /// Throws for engine assets and shared results, which no preference can hold.
    template <class T>
    static CacheTypeCode GetTypeCode() {
        if constexpr (!PersistentlyStorable<T>)
            throw std::runtime_error(std::string(ClassName) + " 不支持原生类型缓存");
        else if constexpr (std::is_same_v<T, std::int32_t>)
            return CacheTypeCode::Int32;
        else if constexpr (std::is_same_v<T, float>)
            return CacheTypeCode::Single;
        else if constexpr (std::is_same_v<T, std::string>)
            return CacheTypeCode::String;
        else
            return CacheTypeCode::Object;
    }

    void ClearCache() override {}

protected:
    bool TryGetCacheCore(int cacheKey, std::any& result, const CacheSettingView& setting) override;
    void AddOrUpdateCore(int cacheKey, const std::any& data, const CacheSettingView& setting) override;
    bool RemoveCore(int cacheKey, const CacheValueType& type) override;
};

template <class T>
const CacheValueType& CacheValueTypeOf() {
    static const CacheValueType type{
        .type = typeid(T),
        .makeBucket = []() -> std::unique_ptr<ICacheBucket> { return std::make_unique<CacheBucket<T>>(); },
        .loadRecord = [](std::string_view record, std::any& value) -> bool {
            if constexpr (!PersistentlyStorable<T>) {
                throw std::runtime_error(std::string(FileSystemCacheService::ClassName) + " 不支持原生类型缓存");
            } else {
                T loaded{};
                if (!LocalFileStorage::TryLoadDataFromLocal<T>(record, loaded))
                    return false;
                value = std::move(loaded);
                return true;
            }
        },
        .saveRecord =
            [](const std::any& value, std::string_view record) {
                if constexpr (!PersistentlyStorable<T>)
                    throw std::runtime_error(std::string(FileSystemCacheService::ClassName) + " 不支持原生类型缓存");
                else
                    LocalFileStorage::SaveDataToLocal(std::any_cast<const T&>(value), record);
            },
        .typeCode = &KeyValueCacheServiceLite::GetTypeCode<T>,
        .toWrapperJson = [](const std::any& value) -> std::string {
            if constexpr (!PersistentlyStorable<T>) {
                KeyValueCacheServiceLite::GetTypeCode<T>();
                return {};
            } else {
                return Utils::ToJson(SerializationWrapper<T>{std::any_cast<const T&>(value)});
            }
        },
        .fromWrapperJson = [](const std::string& text) -> std::any {
            if constexpr (!PersistentlyStorable<T>) {
                KeyValueCacheServiceLite::GetTypeCode<T>();
                return {};
            } else {
                return Utils::FromJson<SerializationWrapper<T>>(text).content;
            }
        },
    };
    return type;
}

} // namespace QKNetwork
