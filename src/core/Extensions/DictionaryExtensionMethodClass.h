#pragma once

/// Dictionary updates that answer the dictionary, so calls can be chained.
namespace DictionaryExtensionMethodClass {

/// Adds the pair only when `key` is absent.
template <class Map, class Key, class Value>
Map& TryAdd(Map& dict, const Key& key, const Value& value) {
    dict.try_emplace(key, value);
    return dict;
}

/// Stores `value` under `key`, replacing any earlier one.
template <class Map, class Key, class Value>
Map& AddOrPeplace(Map& dict, const Key& key, const Value& value) {
    dict.insert_or_assign(key, value);
    return dict;
}

template <class Map, class Key>
typename Map::mapped_type GetValue(const Map& dict, const Key& key, typename Map::mapped_type defaultValue = {}) {
    const auto found = dict.find(key);
    return found == dict.end() ? defaultValue : found->second;
}

/// Adds each pair of `values` in order: always when its key is absent, and over an existing value only when
/// `replaceExisted`.
template <class Map, class Pairs>
Map& AddRange(Map& dict, const Pairs& values, bool replaceExisted) {
    for (const auto& [key, value] : values) {
        if (replaceExisted)
            dict.insert_or_assign(key, value);
        else
            dict.try_emplace(key, value);
    }
    return dict;
}

} // namespace DictionaryExtensionMethodClass
