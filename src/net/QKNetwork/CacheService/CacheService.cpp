/*
 * Applies the read and write rules of a request's options, then passes the type-erased value to
 * one of three stores: memory buckets, local records or preferences. The base class decides
 * whether a store is asked at all, and the stores only fetch, keep and remove. Only the memory
 * store tracks expiry, sweeping old items as a side effect of ordinary calls.
 */
#include "net/QKNetwork/CacheService/CacheService.h"

#include "engine/Clock.h"

namespace QKNetwork {

bool BaseCacheService::TryGetCacheErased(int cacheKey, std::any& result, const CacheSettingView& setting) {
    BeforeTryGetCache();
    result.reset();
    const auto behaviour = ToView(setting.Options().cacheBehaviour);
    if (!behaviour.readAllow || behaviour.forceRefresh)
        return false;
    const bool found = TryGetCacheCore(cacheKey, result, setting);
    // A cache-only lookup reports a hit even when nothing was found; `result` is then empty and
    // the typed caller receives a default value.
    if (!found || behaviour.readCacheOnly)
        return found || behaviour.readCacheOnly;
    return setting.ReadAccepts(result);
}

bool BaseCacheService::AddOrUpdateErased(int cacheKey, const std::any& result, const CacheSettingView& setting) {
    BeforeAddOrUpdate();
    if (NotHas(setting.Options().cacheBehaviour, CacheBehaviour::WriteAllow))
        return false;
    if (!setting.WriteAccepts(result))
        return false;
    AddOrUpdateCore(cacheKey, result, setting);
    return true;
}

// Buckets are separate per type, so the same key can hold one value of each type.
ICacheBucket& CacheStore::GetOrCreateBucket(const CacheValueType& type) {
    auto& bucket = buckets[type.type];
    if (!bucket)
        bucket = type.makeBucket();
    return *bucket;
}

void CacheStore::SweepExpiredCache(std::int64_t now) {
    for (auto& [type, bucket] : buckets)
        bucket->SweepExpired(now);
}

void CacheStore::ClearCache() {
    for (auto& [type, bucket] : buckets)
        bucket->ClearCache();
}

MemoryCacheService::MemoryCacheService() : nextSweepUnixSec(UnixNow() + DefaultSweepIntervalSec) {}

std::int64_t MemoryCacheService::UnixNow() {
    return engine::Clocks::Device().UtcNow().ToUnixSeconds();
}

void MemoryCacheService::SweepExpiredCache() {
    const auto now = UnixNow();
    if (now < nextSweepUnixSec)
        return;
    // The next sweep counts from this one, not from the planned time: due at 1000 but run at 1040,
    // it comes next at 1340 with the default interval.
    nextSweepUnixSec = now + sweepIntervalSec;
    cacheStore.SweepExpiredCache(now);
}

void MemoryCacheService::ClearCache() {
    cacheStore.ClearCache();
}

bool MemoryCacheService::TryGetCacheCore(int cacheKey, std::any& result, const CacheSettingView& setting) {
    return cacheStore.GetOrCreateBucket(setting.Type()).TryGet(cacheKey, result, UnixNow());
}

void MemoryCacheService::AddOrUpdateCore(int cacheKey, const std::any& data, const CacheSettingView& setting) {
    // Only an absent ttl takes the default; an explicit 0 is passed on and means no expiry.
    cacheStore.GetOrCreateBucket(setting.Type())
        .Put(cacheKey, data, setting.Options().ttlSeconads.value_or(timeToLiveSec), UnixNow());
}

bool MemoryCacheService::RemoveCore(int cacheKey, const CacheValueType& type) {
    // Removal does not pass through the hooks that sweep before reads and writes, so it sweeps
    // here.
    SweepExpiredCache();
    return cacheStore.GetOrCreateBucket(type).Remove(cacheKey);
}

bool FileSystemCacheService::TryGetCacheCore(int cacheKey, std::any& result, const CacheSettingView& setting) {
    return setting.Type().loadRecord(RecordName(cacheKey), result);
}

void FileSystemCacheService::AddOrUpdateCore(int cacheKey, const std::any& data, const CacheSettingView& setting) {
    setting.Type().saveRecord(data, RecordName(cacheKey));
}

bool FileSystemCacheService::RemoveCore(int cacheKey, const CacheValueType&) {
    LocalFileStorage::Delete(RecordName(cacheKey));
    // Reports success whether or not a record existed.
    return true;
}

bool KeyValueCacheServiceLite::TryGetCacheCore(int cacheKey, std::any& result, const CacheSettingView& setting) {
    const auto& type = setting.Type();
    // Classifying comes before the key check, so a refused type throws even when nothing is stored
    // under the key.
    const auto code = type.typeCode();
    const auto key = std::to_string(cacheKey);
    auto& prefs = engine::Preferences::Instance();
    if (!prefs.HasKey(key))
        return false;
    switch (code) {
    // The casts fix the exact type held in `result`, because `std::any_cast` accepts no other when
    // the typed caller unpacks it.
    case CacheTypeCode::Int32: result = static_cast<std::int32_t>(prefs.GetInt(key)); break;
    case CacheTypeCode::Single: result = static_cast<float>(prefs.GetFloat(key)); break;
    case CacheTypeCode::String: result = prefs.GetString(key); break;
    case CacheTypeCode::Object: result = type.fromWrapperJson(prefs.GetString(key)); break;
    }
    return true;
}

void KeyValueCacheServiceLite::AddOrUpdateCore(int cacheKey, const std::any& data, const CacheSettingView& setting) {
    const auto& type = setting.Type();
    // The name carries no type, so unlike in memory, one key holds a single value and a later
    // write replaces it.
    const auto key = std::to_string(cacheKey);
    auto& prefs = engine::Preferences::Instance();
    switch (type.typeCode()) {
    case CacheTypeCode::Int32: prefs.SetInt(key, std::any_cast<std::int32_t>(data)); break;
    case CacheTypeCode::Single: prefs.SetFloat(key, std::any_cast<float>(data)); break;
    case CacheTypeCode::String: prefs.SetString(key, std::any_cast<const std::string&>(data)); break;
    case CacheTypeCode::Object: prefs.SetString(key, type.toWrapperJson(data)); break;
    }
}

bool KeyValueCacheServiceLite::RemoveCore(int cacheKey, const CacheValueType&) {
    engine::Preferences::Instance().DeleteKey(std::to_string(cacheKey));
    return true;
}

} // namespace QKNetwork
