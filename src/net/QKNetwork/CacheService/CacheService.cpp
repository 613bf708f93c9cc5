#include "net/QKNetwork/CacheService/CacheService.h"

#include "engine/Clock.h"

#include <vector>

namespace QKNetwork {

MemoryCacheService::MemoryCacheService() : nextSweepUnixSec(UnixNow() + DefaultSweepIntervalSec) {}

std::int64_t MemoryCacheService::UnixNow() {
    return engine::Clocks::Device().UtcNow().ToUnixSeconds();
}

void MemoryCacheService::SweepExpiredCache() {
    const auto now = UnixNow();
    if (now < nextSweepUnixSec)
        return;
    nextSweepUnixSec = now + sweepIntervalSec;
    for (auto& [type, bucket] : cacheStore) {
        std::vector<int> expired;
        for (const auto& [key, item] : bucket)
            if (!item.AliveAt(now))
                expired.push_back(key);
        for (int key : expired)
            bucket.erase(key);
    }
}

void MemoryCacheService::ClearCache() {
    for (auto& [type, bucket] : cacheStore)
        bucket.clear();
}

bool MemoryCacheService::TryGetCacheCore(int cacheKey, std::any& result, const CacheValueType& type) {
    auto& bucket = cacheStore[type.type];
    const auto found = bucket.find(cacheKey);
    if (found == bucket.end())
        return false;
    result = found->second.response;
    return found->second.AliveAt(UnixNow());
}

void MemoryCacheService::AddOrUpdateCore(int cacheKey, const std::any& data, const CacheValueType& type,
                                         const CacheOptions& options) {
    cacheStore[type.type][cacheKey] = MemoryCacheItem{UnixNow(), options.ttlSeconads.value_or(timeToLiveSec), data};
}

bool MemoryCacheService::RemoveCore(int cacheKey, const CacheValueType& type) {
    SweepExpiredCache();
    return cacheStore[type.type].erase(cacheKey) > 0;
}

bool FileSystemCacheService::TryGetCacheCore(int cacheKey, std::any& result, const CacheValueType& type) {
    return type.loadRecord(RecordName(cacheKey), result);
}

void FileSystemCacheService::AddOrUpdateCore(int cacheKey, const std::any& data, const CacheValueType& type,
                                             const CacheOptions&) {
    type.saveRecord(data, RecordName(cacheKey));
}

bool FileSystemCacheService::RemoveCore(int cacheKey, const CacheValueType&) {
    LocalFileStorage::Delete(RecordName(cacheKey));
    return true;
}

bool KeyValueCacheServiceLite::TryGetCacheCore(int cacheKey, std::any& result, const CacheValueType& type) {
    return type.getPreference(std::to_string(cacheKey), result);
}

void KeyValueCacheServiceLite::AddOrUpdateCore(int cacheKey, const std::any& data, const CacheValueType& type,
                                               const CacheOptions&) {
    type.setPreference(data, std::to_string(cacheKey));
}

bool KeyValueCacheServiceLite::RemoveCore(int cacheKey, const CacheValueType&) {
    engine::Preferences::Instance().DeleteKey(std::to_string(cacheKey));
    return true;
}

} // namespace QKNetwork
