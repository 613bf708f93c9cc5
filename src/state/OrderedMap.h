#pragma once

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

/// A map that walks in insertion order and keeps references to its values valid while it grows. A missing key
/// throws, it never inserts.
template <typename K, typename V>
class OrderedMap {
public:
    using value_type = std::pair<const K, V>;

    V& at(const K& key) {
        if (V* value = find(key))
            return *value;
        throw std::out_of_range("missing key '" + describe(key) + "'");
    }
    const V& at(const K& key) const { return const_cast<OrderedMap*>(this)->at(key); }
    V* find(const K& key) {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &items[found->second].second;
    }
    const V* find(const K& key) const { return const_cast<OrderedMap*>(this)->find(key); }
    bool contains(const K& key) const { return index.contains(key); }

    /// Stores the value when the key is new; answers the value under the key either way.
    V& emplace(const K& key, V value) {
        if (V* stored = find(key))
            return *stored;
        index.emplace(key, items.size());
        return items.emplace_back(key, std::move(value)).second;
    }
    /// Stores the value, replacing the one under the same key in its place.
    V& set(const K& key, V value) {
        if (V* stored = find(key))
            return *stored = std::move(value);
        return emplace(key, std::move(value));
    }

    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    void clear() {
        items.clear();
        index.clear();
    }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

private:
    static std::string describe(const K& key) {
        if constexpr (std::is_same_v<K, std::string>)
            return key;
        else
            return std::to_string(key);
    }

    std::deque<value_type> items;
    std::map<K, std::size_t> index;
};
