#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

/// A map that keeps its keys in the order they were first added, as saved and walked maps must. A look-up of a
/// missing key throws; nothing inserts behind the caller's back.
template <class Key, class Value, class Hash = std::hash<Key>>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> pairs) {
        for (const auto& [key, value] : pairs)
            insert_or_assign(key, value);
    }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    void clear() {
        entries.clear();
        index.clear();
    }

    bool contains(const Key& key) const { return index.contains(key); }
    iterator find(const Key& key) {
        const auto found = index.find(key);
        return found == index.end() ? end() : begin() + static_cast<std::ptrdiff_t>(found->second);
    }
    const_iterator find(const Key& key) const {
        const auto found = index.find(key);
        return found == index.end() ? end() : begin() + static_cast<std::ptrdiff_t>(found->second);
    }
    Value& at(const Key& key) { return entries[position(key)].second; }
    const Value& at(const Key& key) const { return entries[position(key)].second; }

    /// Adds the pair at the end, or replaces the value of a key already present where it stands.
    std::pair<iterator, bool> insert_or_assign(Key key, Value value) {
        if (const auto found = index.find(key); found != index.end()) {
            entries[found->second].second = std::move(value);
            return {begin() + static_cast<std::ptrdiff_t>(found->second), false};
        }
        index.emplace(key, entries.size());
        entries.emplace_back(std::move(key), std::move(value));
        return {std::prev(end()), true};
    }
    /// Adds the pair only when the key is absent.
    std::pair<iterator, bool> try_emplace(Key key, Value value) {
        if (const auto found = index.find(key); found != index.end())
            return {begin() + static_cast<std::ptrdiff_t>(found->second), false};
        return insert_or_assign(std::move(key), std::move(value));
    }
    bool erase(const Key& key) {
        const auto found = index.find(key);
        if (found == index.end())
            return false;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(found->second));
        index.erase(found);
        for (std::size_t i = 0; i < entries.size(); ++i)
            index[entries[i].first] = i;
        return true;
    }

    bool operator==(const OrderedMap& other) const { return entries == other.entries; }

private:
    std::vector<value_type> entries;
    std::unordered_map<Key, std::size_t, Hash> index;

    std::size_t position(const Key& key) const {
        const auto found = index.find(key);
        if (found == index.end()) {
            if constexpr (std::is_convertible_v<const Key&, std::string>)
                throw std::out_of_range("no key '" + std::string(key) + "' in the map");
            else
                throw std::out_of_range("no such key in the map");
        }
        return found->second;
    }
};
